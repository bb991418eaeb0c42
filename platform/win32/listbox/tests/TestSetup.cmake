# The drop-down list on a real display: a program of its own, as it picks the SDL driver
# for an Xvfb display it starts, where the other tests stay headless.
w9x_host_test(NAME win32_listbox_x11_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/x11/ComboOnX11Test.cpp LIBS w9x_win32)
