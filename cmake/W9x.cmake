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

# w9x_test(NAME name SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable; every test case becomes a CTest test. Each test runs with a
# prefix of its own (W9X_PREFIX set per case by the fixture helpers) and headless.
function(w9x_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT W9X_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${T_NAME}
    # One variable per property: a list here would be split into separate properties.
    PROPERTIES ENVIRONMENT "W9X_DISPLAY=headless"
               ENVIRONMENT_MODIFICATION "W9X_SHARED=set:${W9X_SHARED_DIR}"
               LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
