# The drop-down list on a real display: a program of its own, as it picks the SDL driver
# for an Xvfb display it starts, where the other tests stay headless.
add_executable(win32_listbox_x11_tests ${CMAKE_CURRENT_LIST_DIR}/x11/ComboOnX11Test.cpp
                                       ${PROJECT_SOURCE_DIR}/cmake/LsanSuppressions.cpp)
target_link_libraries(win32_listbox_x11_tests PRIVATE w9x_win32 GTest::gtest GTest::gtest_main)
add_test(NAME ComboOnX11.TheDroppedListStaysOpenAndTakesAClick COMMAND win32_listbox_x11_tests)
set_tests_properties(ComboOnX11.TheDroppedListStaysOpenAndTakesAClick PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
