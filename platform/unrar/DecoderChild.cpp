// The helper process's side: unarr for the RAR 1.5-4.x format, libarchive (its RAR5 reader
// alone, so that a stored archive inside is never taken for the archive) for RAR5.
#include <archive.h>
#include <archive_entry.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <signal.h>
#include <unarr.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unrar/DecodingLibraries.h"
#include "unrar/Decoder.h"
#include "unrar/Unrar.h"
#include "unrar/Wire.h"

namespace w9x::unrar {

namespace {

// One frame: the length, then that many bytes. n must be 1 to kChunkSize, because Decoder::Receive
// gives up the child on anything else.
bool SendChunk(int socket, const char* data, std::size_t n) {
  auto length = static_cast<std::uint32_t>(n);
  return SendAll(socket, &length, sizeof length) && SendAll(socket, data, n);
}

// One backend serves the child for its whole life and keeps its place in the archive between
// calls. Decode sends only the data frames and returns the status; the caller sends the end mark.
class Backend {
 public:
  explicit Backend(const DecodingLibraries& libraries) : lib(libraries) {}
  virtual ~Backend() = default;
  virtual int Decode(const Entry& e, int socket) = 0;

 protected:
  const DecodingLibraries& lib;
  std::vector<char> buffer_ = std::vector<char>(kChunkSize);
};

class UnarrBackend : public Backend {
 public:
  UnarrBackend(const DecodingLibraries& libraries, const std::string& path) : Backend(libraries) {
    stream_ = lib.ar_open_file(path.c_str());
    if (stream_) archive_ = lib.ar_open_rar_archive(stream_);
  }
  int Decode(const Entry& e, int socket) override {
    if (!archive_) return ERAR_BAD_ARCHIVE;
    auto wanted = static_cast<off64_t>(e.blockOffset);
    // unarr passes over folder entries, so its entries are found by their header offset.
    while (!positioned_ || lib.ar_entry_get_offset(archive_) < wanted) {
      // A failed parse, at the end of the archive or at a bad header, leaves the walk to the
      // direct attempt below.
      positioned_ = lib.ar_parse_entry(archive_);
      if (!positioned_) break;
    }
    // The walk ran out or went past the wanted header, so one parse straight at its offset is
    // tried before giving up.
    if (!positioned_ || lib.ar_entry_get_offset(archive_) != wanted) {
      positioned_ = lib.ar_parse_entry_at(archive_, wanted);
      if (!positioned_ || lib.ar_entry_get_offset(archive_) != wanted) return ERAR_BAD_DATA;
    }
    // Counts down the bytes still to decode: a size of two and a half buffers goes out as two full
    // chunks and a half one.
    std::size_t left = lib.ar_entry_get_size(archive_);
    if (e.unpSizeKnown && left != e.unpSize) return ERAR_BAD_DATA;
    std::vector<char>& buffer = buffer_;
    while (left > 0) {
      std::size_t n = std::min(left, buffer.size());
      if (!lib.ar_entry_uncompress(archive_, buffer.data(), n)) return ERAR_BAD_DATA;
      if (!SendChunk(socket, buffer.data(), n)) return ERAR_EWRITE;
      left -= n;
    }
    return 0;
  }

 private:
  ar_stream* stream_ = nullptr;
  ar_archive* archive_ = nullptr;
  bool positioned_ = false;
};

class LibarchiveBackend : public Backend {
 public:
  LibarchiveBackend(const DecodingLibraries& libraries, const std::string& path) : Backend(libraries) {
    archive_ = lib.archive_read_new();
    if (!archive_) return;
    lib.archive_read_support_format_rar5(archive_);
    if (lib.archive_read_open_filename(archive_, path.c_str(), kChunkSize) != ARCHIVE_OK) broken_ = true;
  }
  int Decode(const Entry& e, int socket) override {
    if (!archive_ || broken_) return ERAR_BAD_DATA;
    // Set only by the loop below, so a call needs an ordinal not consumed yet. Decoder::Request
    // sees to that by starting a new child for a repeated or earlier index.
    archive_entry* entry = nullptr;
    // consumed_ counts the headers read. For ordinal 2 with one consumed, two more are read and
    // consumed_ ends at 3, which is ordinal + 1.
    while (consumed_ <= e.ordinal) {
      int r = lib.archive_read_next_header(archive_, &entry);
      if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
        broken_ = true;  // the reader's count of entries can no longer be trusted
        return ERAR_BAD_DATA;
      }
      ++consumed_;
    }
    if (consumed_ != e.ordinal + 1) return ERAR_BAD_DATA;
    if (e.unpSizeKnown && lib.archive_entry_size_is_set(entry) &&
        static_cast<std::uint64_t>(lib.archive_entry_size(entry)) != e.unpSize)
      return ERAR_BAD_DATA;
    std::vector<char>& buffer = buffer_;
    for (;;) {
      la_ssize_t n = lib.archive_read_data(archive_, buffer.data(), buffer.size());
      if (n < 0) {
        // Only a fatal error ends the use of this reader; after a lesser one, later entries can
        // still be tried.
        if (n == ARCHIVE_FATAL) broken_ = true;
        return ERAR_BAD_DATA;
      }
      if (n == 0) return 0;
      if (!SendChunk(socket, buffer.data(), static_cast<std::size_t>(n))) return ERAR_EWRITE;
    }
  }

 private:
  archive* archive_ = nullptr;
  std::uint32_t consumed_ = 0;
  bool broken_ = false;
};

}  // namespace

void DecoderChildMain(int socket, int archiveFd, const Catalogue& catalogue) {
  // The kernel kills the child when the thread that forked it ends, so no helper outlives its
  // caller.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  int room = 4 * static_cast<int>(kChunkSize);
  setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
  // A fresh open of the same file, so that the child's reading position is its own.
  std::string path = "/proc/self/fd/" + std::to_string(archiveFd);
  // Loaded by the parent before it forked, so this finds them there.
  const DecodingLibraries* libraries = LoadDecodingLibraries();
  // Stays null when the libraries did not load; requests are then answered with ERAR_BAD_ARCHIVE,
  // which keeps the exchange in step.
  Backend* backend = nullptr;
  if (libraries && catalogue.format == Format::Rar4) backend = new UnarrBackend(*libraries, path);
  else if (libraries) backend = new LibarchiveBackend(*libraries, path);
  // The end mark and status follow even a failed decode, as the parent reads until it sees them.
  // _exit skips the exit handlers and stdio buffers copied from the parent.
  auto answer = [&](std::size_t i) {
    int status = backend ? backend->Decode(catalogue.entries[i], socket) : ERAR_BAD_ARCHIVE;
    std::uint32_t end = kEndOfEntry;
    if (!SendAll(socket, &end, sizeof end) || !SendAll(socket, &status, sizeof status)) _exit(0);
  };
  for (;;) {
    std::uint32_t request = 0;
    // No time limit here: the child may idle between requests for as long as the parent likes, and
    // a closed socket ends it.
    if (!RecvAll(socket, &request, sizeof request, -1)) _exit(0);
    // The request word holds the index with the stream flag in it: index 3 alone asks for entry 3,
    // with the flag for entry 3 and those after it.
    std::size_t index = request & ~kStreamRequest;
    if (index >= catalogue.entries.size()) _exit(0);
    if (!(request & kStreamRequest)) {
      answer(index);
      continue;
    }
    // Decoder::ReadAll skips by the same HasData test. The frames carry no index, so a different
    // choice here would credit bytes to the wrong entry.
    for (std::size_t i = index; i < catalogue.entries.size(); ++i)
      if (HasData(catalogue.entries[i])) answer(i);
  }
}

}  // namespace w9x::unrar
