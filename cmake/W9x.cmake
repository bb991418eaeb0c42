# Helpers shared by every folder's CMakeLists.txt.

# w9x_wanted(folder outvar): whether W9X_COMPONENTS asks for this folder.
function(w9x_wanted dir out)
  if(W9X_COMPONENTS STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  list(FIND W9X_COMPONENTS ${dir} idx)
  if(idx GREATER -1)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# w9x_test(NAME name SOURCES ... LIBS ... [LABELS ...] [PREFIX prefix])
# One GoogleTest executable; every test case becomes a CTest test. Each test runs with a
# prefix of its own (W9X_PREFIX set per case by the fixture helpers) and headless. PREFIX
# goes before the CTest names, for one test source built into two programs.
function(w9x_test)
  cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT W9X_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/LsanSuppressions.cpp
                 ${PROJECT_SOURCE_DIR}/cmake/TestLocale.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(_prefix)
  if(T_PREFIX)
    set(_prefix TEST_PREFIX ${T_PREFIX})
  endif()
  # A parameterised case goes by the name its suite gives it (GoogleTest's own name, which
  # --gtest_filter takes), never with the printed parameter appended.
  gtest_discover_tests(${T_NAME} ${_prefix} NO_PRETTY_VALUES
    # One variable per property: a list here would be split into separate properties.
    PROPERTIES ENVIRONMENT "W9X_DISPLAY=headless"
               ENVIRONMENT_MODIFICATION "W9X_SHARED=set:${W9X_SHARED_DIR}"
               LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# w9x_host_test(NAME name SOURCES ... LIBS ... [PREFIX prefix])
# A GoogleTest program whose tests start a real X display of their own, or use the one
# W9X_TEST_DISPLAY names (testing/host/HostDisplay.h); every test case runs twice, on a bare
# display (bare.) and under openbox (openbox.). A case skips where a program the display
# needs is not installed.
function(w9x_host_test)
  cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;LIBS" ${ARGN})
  if(NOT W9X_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/HostTestSanitizers.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} w9x_testing_host GTest::gtest GTest::gtest_main)
  foreach(_wm bare openbox)
    set(_choice "")
    if(_wm STREQUAL openbox)
      set(_choice openbox)
    endif()
    gtest_discover_tests(${T_NAME} TEST_PREFIX "${_wm}.${T_PREFIX}" NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "W9X_TEST_WM=${_choice}"
                 ENVIRONMENT_MODIFICATION "W9X_SHARED=set:${W9X_SHARED_DIR}"
                 LABELS host
                 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
                 TIMEOUT 120
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# w9x_smoke_test(NAME name COMMAND command args...)
# A real program driven under Xvfb (or on W9X_TEST_DISPLAY) by a script that sources
# tests/smoke/session.sh; it runs twice, on a bare display (NAME) and under openbox
# (NAME.openbox), as users have both. Exit code 77 means a tool the script needs is missing.
function(w9x_smoke_test)
  cmake_parse_arguments(S "" "NAME" "COMMAND" ${ARGN})
  if(NOT W9X_TESTS)
    return()
  endif()
  set(_lsan "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/smoke/lsan.supp:print_suppressions=0")
  foreach(_wm "" openbox)
    set(_name ${S_NAME})
    if(_wm)
      set(_name ${S_NAME}.${_wm})
    endif()
    add_test(NAME ${_name} COMMAND ${S_COMMAND})
    set_tests_properties(${_name} PROPERTIES LABELS smoke SKIP_RETURN_CODE 77 TIMEOUT 180
      ENVIRONMENT "${_lsan};W9X_SMOKE_WM=${_wm}")
  endforeach()
endfunction()

# w9x_program(target): marks a program that users start. The C++ run-time library is linked
# into it: only the part the program uses is then brought in, where the shared library is
# mapped and relocated whole at every start (over a megabyte and a few thousand symbol
# look-ups before main). Builds with sanitizers keep the shared library, whose allocation
# functions the sanitizers replace.
function(w9x_program target)
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND NOT W9X_FUZZ_ACTIVE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# w9x_add_resources: embeds resource files into a program (tools/rescomp).
include(${CMAKE_CURRENT_LIST_DIR}/../tools/rescomp/Rescomp.cmake OPTIONAL)

# Fuzz builds: with W9X_FUZZ on a clang build, every library is built with the fuzzer's
# coverage and the sanitizers, so that the parsers the targets reach are both guided and
# checked; undefined behaviour stops the run like a crash. Included from the top level, so
# the options reach every folder.
if(W9X_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(W9X_FUZZ_ACTIVE TRUE)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(W9X_FUZZ)
  message(WARNING "W9X_FUZZ needs clang; no fuzz targets are built")
endif()

# w9x_fuzz(NAME name SOURCES ... LIBS ... [CORPUS folder ...] [SEEDS folder GLOB pattern])
# One libFuzzer executable, in fuzz builds only (see above). CORPUS names the folders of seed
# inputs kept beside the target's sources. SEEDS copies the files of a folder outside the
# tree that match GLOB, where that folder exists at configure time, into a seed folder of
# the build. Every target and its seed folders are listed in the build's fuzz-targets.txt,
# which scripts/fuzz runs from.
function(w9x_fuzz)
  cmake_parse_arguments(F "" "NAME;SEEDS;GLOB" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(NOT W9X_FUZZ_ACTIVE)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set(_seeds)
  foreach(dir IN LISTS F_CORPUS)
    list(APPEND _seeds ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endforeach()
  if(F_SEEDS AND EXISTS ${F_SEEDS})
    set(_copy ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-seeds)
    file(REMOVE_RECURSE ${_copy})
    file(GLOB _files ${F_SEEDS}/${F_GLOB})
    file(COPY ${_files} DESTINATION ${_copy})
    list(APPEND _seeds ${_copy})
  endif()
  list(JOIN _seeds "\t" _seeds)
  set_property(GLOBAL APPEND PROPERTY W9X_FUZZ_TARGETS "${F_NAME}\t$<TARGET_FILE:${F_NAME}>\t${_seeds}")
endfunction()

# Writes fuzz-targets.txt: one line per target, its name, its program and its seed folders,
# separated by tabs.
function(w9x_fuzz_list)
  if(NOT W9X_FUZZ_ACTIVE)
    return()
  endif()
  get_property(_targets GLOBAL PROPERTY W9X_FUZZ_TARGETS)
  list(JOIN _targets "\n" _lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${_lines}\n")
endfunction()

# w9x_soname(OUT PREFIX): the soname of the first library pkg_check_modules found for PREFIX,
# the name under which the linker would have recorded it, for a library loaded on demand.
function(w9x_soname out prefix)
  list(GET ${prefix}_LINK_LIBRARIES 0 library)
  execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic ERROR_QUIET)
  if(NOT dynamic MATCHES "soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "cannot read the soname of ${library}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
