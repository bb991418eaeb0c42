// Linked into every test program. Host libraries keep caches for the life of the process
// (fontconfig's configuration, the session bus that SDL opens); the leak checker of the
// sanitizer builds reports them at exit, though they are not this code's.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libdbus-1\n";
}
