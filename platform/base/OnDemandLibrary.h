#pragma once
// A shared library loaded when it is first needed rather than with the program, under the
// soname the linker would have recorded for it; only its header is used at build time. A
// program that starts on it pays for mapping and relocating it only if and when it calls it.

#include <string>

namespace w9x::rtl {

class OnDemandLibrary {
 public:
  // Loads it; `user` names who needs it in the message on standard error when it cannot be.
  OnDemandLibrary(const char* soname, const char* user);
  OnDemandLibrary(const OnDemandLibrary&) = delete;
  OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // The library's own file as the loader found it (empty when not loaded).
  const std::string& File() const { return file_; }

  // Sets `out` to the function `name`; false (with a message, once) when the library is not
  // loaded or lacks it.
  template <class F>
  bool Take(const char* name, F& out) {
    out = reinterpret_cast<F>(Symbol(name));
    return out != nullptr;
  }

 private:
  void* Symbol(const char* name);
  void* handle_ = nullptr;
  std::string soname_;
  std::string user_;
  std::string file_;
  bool reported_ = false;
};

// The table of functions that `Load` fills from its libraries, filled on the first call (from
// any thread, once); null when it could not be filled.
template <class Table, bool (*Load)(Table&)>
const Table* LoadedOnce() {
  static Table table{};
  static const bool loaded = Load(table);
  return loaded ? &table : nullptr;
}

}  // namespace w9x::rtl
