# w9x_add_forms(<library> FORMS <a.dfm> <b.dfm> ...)
#
# Compiles each form description (UTF-8 text, "object Name: TClass ... end") with formc
# into the binary component stream, embedded as an RCDATA resource named after the form's
# class, in every program that links <library> (the generated sources are interface
# sources of the library, so that no linker drops them). Then builds a checker linked with
# <library> that loads every description headless; an unknown class, property or handler
# fails the build.
set(W9X_VCL_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

function(w9x_add_forms target)
  cmake_parse_arguments(F "" "" "FORMS" ${ARGN})
  get_target_property(_type ${target} TYPE)
  set(_outdir ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms)
  set(_sources)
  foreach(_dfm IN LISTS F_FORMS)
    get_filename_component(_abs ${_dfm} ABSOLUTE)
    get_filename_component(_name ${_dfm} NAME)
    set(_cpp ${_outdir}/${_name}.cpp)
    add_custom_command(OUTPUT ${_cpp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_outdir}
      COMMAND w9x_formc --cpp ${_cpp} ${_abs}
      DEPENDS w9x_formc ${_abs}
      COMMENT "Compiling form description ${_name}"
      VERBATIM)
    list(APPEND _sources ${_cpp})
  endforeach()
  if(_type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE ${_sources})
    target_link_libraries(${target} PRIVATE w9x_vcl_core)
    return()
  endif()
  target_sources(${target} INTERFACE ${_sources})
  target_link_libraries(${target} PUBLIC w9x_vcl_core)

  set(_checker ${target}_formcheck)
  add_executable(${_checker} ${W9X_VCL_DIR}/FormCheckMain.cpp)
  target_link_libraries(${_checker} PRIVATE ${target})
  set(_stamp ${_outdir}/checked.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_outdir}/prefix
    COMMAND ${CMAKE_COMMAND} -E env W9X_DISPLAY=headless W9X_PREFIX=${_outdir}/prefix $<TARGET_FILE:${_checker}>
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_checker}
    COMMENT "Checking the form descriptions of ${target}"
    VERBATIM)
  add_custom_target(${target}_forms_checked ALL DEPENDS ${_stamp})
endfunction()
