# The frame on a real display: a program of its own, as it picks the SDL driver for an Xvfb
# display it starts, where the other tests stay headless.
pkg_check_modules(WM_TEST_X11 REQUIRED IMPORTED_TARGET x11)
w9x_host_test(NAME win32_wm_x11_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/x11/FrameOnX11Test.cpp ${CMAKE_CURRENT_LIST_DIR}/x11/HostErrorsOnX11Test.cpp
  LIBS w9x_win32 PkgConfig::WM_TEST_X11)
