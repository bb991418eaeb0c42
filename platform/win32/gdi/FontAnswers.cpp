/*
 * Keeps font matches in a tab-separated text file under the prefix, so that a later run can answer
 * the same question without loading fontconfig. A lookup reads that file once per prefix
 * generation and accepts it whole or not at all: its first line must equal the present header and
 * its stamped paths must be unchanged. Storing an answer first takes fresh stamps from the running
 * fontconfig, once per load, and then rewrites the file. Both entry points hold one mutex around
 * one shared Store, whose methods take no lock themselves.
 */
#include "win32/gdi/FontAnswers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "base/Prefix.h"
#include "display/Driver.h"
#include "win32/gdi/FontconfigLibrary.h"

namespace w9x::win32::gdi {
namespace {

namespace fs = std::filesystem;

using Key = std::tuple<std::string, int, bool, bool>;
using Stamps = std::map<std::string, std::int64_t>;

Key KeyOf(const FontQuery& q) { return {q.family, q.weight, q.italic, q.exact}; }

// Modification time in nanoseconds; -1 for a path that is not there.
std::int64_t Stamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Fields are split at tabs and records at newlines, with no escaping, so text holding either
// cannot be written.
bool Storable(const std::string& text) { return text.find_first_of("\t\n\r") == std::string::npos; }

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The store's first line: its format and everything in the environment that changes what
// fontconfig reads or prefers; empty when that cannot be written down. (Which fontconfig
// answered is one of the stamps: asking the library its version would load it.)
std::string Header() {
  std::string h = "w9x font answers 2";
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                           "XDG_DATA_HOME", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"}) {
    const std::string value = Env(name);
    // The empty header makes Load leave the store disabled.
    if (!Storable(value)) return "";
    h += std::string("\t") + name + "=" + value;
  }
  return h;
}

// The places where a user's own fonts and settings would appear, stamped also while absent.
std::vector<std::string> UserPlaces() {
  const std::string home = Env("HOME");
  std::string config = Env("XDG_CONFIG_HOME");
  std::string data = Env("XDG_DATA_HOME");
  // With HOME empty too, the place is left out rather than becoming a path such as /.config.
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (data.empty() && !home.empty()) data = home + "/.local/share";
  std::vector<std::string> places;
  if (!config.empty()) {
    places.push_back(config + "/fontconfig");
    places.push_back(config + "/fontconfig/fonts.conf");
    places.push_back(config + "/fontconfig/conf.d");
  }
  if (!data.empty()) places.push_back(data + "/fonts");
  if (!home.empty()) {
    places.push_back(home + "/.fonts");
    places.push_back(home + "/.fonts.conf");
    places.push_back(home + "/.fonts.conf.d");
  }
  return places;
}

// Every file and folder the running fontconfig read, its own file, and the user's places.
Stamps CurrentStamps() {
  Stamps stamps;
  const FontconfigLibrary* fc = Fontconfig();
  if (!fc) return stamps;
  auto take = [&](FcStrList* list, bool withParent) {
    if (!list) return;
    while (FcChar8* s = fc->StrListNext(list)) {
      std::string path = reinterpret_cast<const char*>(s);
      stamps.emplace(path, Stamp(path));
      if (withParent) {
        // A file added beside a configuration file changes the folder's time, not that file's, so
        // /etc/fonts/fonts.conf also stamps /etc/fonts.
        std::string parent = fs::path(path).parent_path().string();
        stamps.emplace(parent, Stamp(parent));
      }
    }
    fc->StrListDone(list);
  };
  take(fc->ConfigGetConfigFiles(nullptr), true);
  take(fc->ConfigGetConfigDirs(nullptr), false);
  take(fc->ConfigGetFontDirs(nullptr), false);
  if (!fc->file.empty()) stamps.emplace(fc->file, Stamp(fc->file));
  for (const std::string& place : UserPlaces()) stamps.emplace(place, Stamp(place));
  return stamps;
}

// Any difference counts, an older time too; a path stamped -1 fails once something appears there.
bool StillGood(const Stamps& stamps) {
  for (const auto& [path, stamp] : stamps)
    if (Stamp(path) != stamp) return false;
  return true;
}

// The whole text must be the number: "12x" stops early, and empty or overflowing text gives an
// error.
template <class Int>
bool Number(const std::string& text, Int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Empty fields are kept, so a line has one more field than it has tabs, and an answer with an
// empty family and file still counts 11.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

struct Store {
  unsigned generation = 0;
  bool loaded = false;
  bool enabled = false;
  fs::path file;
  std::string header;
  Stamps stamps;  // what the answers rest on
  // False while the stamps come from the file or are empty; StoreFontAnswer then takes them anew
  // before it adds anything.
  bool stampsFromFontconfig = false;
  std::map<Key, FontMatch> answers;

  void Load() {
    unsigned now = rtl::PrefixGeneration();
    if (loaded && generation == now) return;
    *this = Store{};
    // Set before the file is read, so a missing or rejected file is not tried again until the
    // generation changes.
    loaded = true;
    generation = now;
    header = Header();
    enabled = display::WantedDriverName() == "sdl" && !header.empty();
    if (!enabled) return;
    file = rtl::PrefixDir() / "cache" / "fonts";
    // Plain stdio: the first stream a program opens would bring in the locale machinery of
    // the C++ library, half a megabyte that nothing else at start-up needs.
    std::string text;
    // A missing file leaves the text empty and the store enabled, so the first stored answer
    // creates it.
    if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
      std::fclose(in);
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
    }
    if (lines.empty() || lines[0] != header) return;
    // Collected apart from the members, so that each early return below leaves the store empty
    // rather than half filled.
    Stamps read;
    std::map<Key, FontMatch> found;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> f = Fields(lines[i]);
      std::int64_t stamp = 0;
      if (f.size() == 3 && f[0] == "stamp" && Number(f[1], stamp)) {
        read[f[2]] = stamp;
        continue;
      }
      FontQuery q;
      FontMatch m;
      int italic = 0, exact = 0, isFound = 0, outItalic = 0;
      // After the tag come four fields of the query (weight, italic, exact, family), then six of
      // the match. Write must keep this order.
      if (f.size() == 11 && f[0] == "answer" && Number(f[1], q.weight) && Number(f[2], italic) &&
          Number(f[3], exact) && Number(f[5], isFound) && Number(f[6], m.index) && Number(f[7], m.weight) &&
          Number(f[8], outItalic)) {
        q.family = f[4];
        q.italic = italic != 0;
        q.exact = exact != 0;
        m.found = isFound != 0;
        m.italic = outItalic != 0;
        m.family = f[9];
        m.file = f[10];
        found[KeyOf(q)] = m;
        continue;
      }
      return;  // not written by us: none of it is trusted
    }
    // Without stamps nothing could show that the answers are out of date, so such a file is
    // refused.
    if (read.empty() || !StillGood(read)) return;
    stamps = std::move(read);
    answers = std::move(found);
  }

  void Write() const {
    auto n = [](auto v) { return std::to_string(v); };
    std::string out = header + "\n";
    for (const auto& [path, stamp] : stamps) out += "stamp\t" + n(stamp) + "\t" + path + "\n";
    for (const auto& [key, m] : answers) {
      const auto& [family, weight, italic, exact] = key;
      out += "answer\t" + n(weight) + "\t" + n(int{italic}) + "\t" + n(int{exact}) + "\t" + family + "\t" +
             n(int{m.found}) + "\t" + n(m.index) + "\t" + n(m.weight) + "\t" + n(int{m.italic}) + "\t" + m.family +
             "\t" + m.file + "\n";
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temporary = file;
    // The process id keeps two programs that write at once from sharing a temporary file. It lies
    // in the same folder as the target, so the rename stays within one file system.
    temporary += ".new" + n(::getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return;
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose writes out what is still buffered, so its failure also means an incomplete file. It
    // is tested first so that the stream is closed after a short write too.
    if (std::fclose(f) != 0 || !written) {
      fs::remove(temporary, ec);
      return;
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
  }
};

// Never destroyed, so it can still be locked by code that runs while the program exits; TheStore
// does the same.
std::mutex& StoreMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

Store& TheStore() {
  static Store* s = new Store;
  return *s;
}

}  // namespace

// A stored match whose `found` is false is returned as well: fontconfig has already said no. Only
// nullopt means that it must be asked.
std::optional<FontMatch> StoredFontAnswer(const FontQuery& query) {
  std::lock_guard<std::mutex> lock(StoreMutex());
  Store& s = TheStore();
  s.Load();
  auto it = s.answers.find(KeyOf(query));
  if (it == s.answers.end()) return std::nullopt;
  return it->second;
}

void StoreFontAnswer(const FontQuery& query, const FontMatch& answer) {
  std::lock_guard<std::mutex> lock(StoreMutex());
  Store& s = TheStore();
  s.Load();
  if (!s.enabled || !Storable(query.family) || !Storable(answer.family) || !Storable(answer.file)) return;
  if (!s.stampsFromFontconfig) {
    // The answers kept so far rest on what fontconfig read then; if that has changed since,
    // they go.
    Stamps current = CurrentStamps();
    // Answered font files are not in fontconfig's lists, so their paths are carried over with
    // their present times. With {conf: 5, font: 7} stored and {conf: 5} current, the maps are
    // equal again if font still gives 7; a changed time or a newly listed path drops the answers.
    for (const auto& [path, stamp] : s.stamps) current.emplace(path, Stamp(path));
    if (current != s.stamps) s.answers.clear();
    s.stamps = std::move(current);
    s.stampsFromFontconfig = true;
  }
  // A path that cannot be written could change unnoticed by the next run, so the answer is not
  // kept at all.
  for (const auto& [path, stamp] : s.stamps)
    if (!Storable(path)) return;
  // A file already stamped keeps its earlier time; if it has changed since, the next run's check
  // fails and the store is rebuilt.
  if (!answer.file.empty()) s.stamps.emplace(answer.file, Stamp(answer.file));
  s.answers[KeyOf(query)] = answer;
  s.Write();
}

}  // namespace w9x::win32::gdi
