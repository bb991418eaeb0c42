// Linked into the test programs that open real host windows (w9x_host_test). Their leak
// check is left to the headless tests of the same code: at exit the sanitizer's leak checker
// stops every thread, and its tracer crashes reading the dynamic TLS of the software GL
// driver (and its dozens of threads) that SDL loads for a real window's surface.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
