# The pictures and data the resource tests load, embedded as a program embeds its own.
w9x_add_resources(win32_gdi_test_resources ENTRIES
  BITMAP GRID8      ${CMAKE_CURRENT_LIST_DIR}/res/grid8.bmp
  BITMAP RGB24      ${CMAKE_CURRENT_LIST_DIR}/res/rgb24.bmp
  BITMAP ALPHA_PNG  ${CMAKE_CURRENT_LIST_DIR}/res/alpha.png
  ICON   GREEN      ${CMAKE_CURRENT_LIST_DIR}/res/green.ico
  RCDATA TFORM1     ${CMAKE_CURRENT_LIST_DIR}/res/form.txt
  VERSION "#1"      ${CMAKE_CURRENT_LIST_DIR}/res/form.txt)
target_link_libraries(win32_gdi_tests PRIVATE win32_gdi_test_resources)
# The font answers kept in a prefix.
target_link_libraries(win32_gdi_tests PRIVATE w9x_base_testing)
# The font file reader is checked against FreeType's own.
target_link_libraries(win32_gdi_tests PRIVATE PkgConfig::FREETYPE)
