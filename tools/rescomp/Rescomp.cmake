# w9x_add_resources(<name> ENTRIES <type> <name> <file> [<type> <name> <file> ...])
#
# Embeds the files as resources of a program: makes an OBJECT library <name> whose one
# source registers them (w9x::win32::RegisterResources) before main runs. Link it into the
# program and into its tests: object files are always linked, so the registration is never
# dropped the way an unreferenced member of a static library would be.
#   w9x_add_resources(checklist_resources ENTRIES
#     BITMAP MYCHECK_IMAGES res/check.bmp
#     RCDATA TMAINFORM      ${CMAKE_CURRENT_BINARY_DIR}/MainForm.dfm.bin)
#   target_link_libraries(checklist_tests PRIVATE checklist_resources)
# Types: BITMAP, ICON, RCDATA, VERSION or #n; names are found without regard to letter case.
# Relative file names are taken from the calling folder. A PNG given as a BITMAP or ICON is
# embedded as the BMP or icon file that holds the same pixels, where one can.
set(W9X_RESCOMP_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

function(w9x_rescomp_tool)
  if(NOT TARGET w9x_rescomp)
    add_executable(w9x_rescomp ${W9X_RESCOMP_DIR}/rescomp.cpp ${W9X_RESCOMP_DIR}/PictureFiles.cpp)
    pkg_check_modules(RESCOMP_PNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
    target_link_libraries(w9x_rescomp PRIVATE PkgConfig::RESCOMP_PNG)
  endif()
endfunction()

function(w9x_add_resources name)
  cmake_parse_arguments(R "" "" "ENTRIES" ${ARGN})
  w9x_rescomp_tool()
  list(LENGTH R_ENTRIES count)
  math(EXPR rest "${count} % 3")
  if(count EQUAL 0 OR NOT rest EQUAL 0)
    message(FATAL_ERROR "w9x_add_resources(${name}): ENTRIES takes triples of type, name and file")
  endif()
  set(args)
  set(files)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR n "${i} + 1")
    math(EXPR f "${i} + 2")
    list(GET R_ENTRIES ${i} type)
    list(GET R_ENTRIES ${n} resname)
    list(GET R_ENTRIES ${f} file)
    if(NOT IS_ABSOLUTE "${file}")
      set(file "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endif()
    list(APPEND args "${type}" "${resname}" "${file}")
    list(APPEND files "${file}")
  endforeach()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND w9x_rescomp "${out}" ${args}
    DEPENDS w9x_rescomp ${files}
    COMMENT "Embedding resources of ${name}"
    VERBATIM)
  add_library(${name} OBJECT "${out}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform)
endfunction()
