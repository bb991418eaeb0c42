#pragma once
// Decoding in a helper process. The decoding libraries run in a fork()ed child that holds
// the archive open and walks forward through its entries on request; the bytes come back
// over a socket and are checked here against the header's size and CRC. A child that
// crashes, hangs past the time limit or sends more than the header promises costs the
// request an error code, never the calling process. What the child writes to its standard
// error (the libraries' complaints, a crash report) comes out on the caller's, each line
// after "unrar helper: ", the first few dozen lines of each child.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unrar/Catalogue.h"

namespace w9x::unrar {

class Decoder {
 public:
  // Returns false to stop the transfer (the request then fails with ERAR_EWRITE).
  using Sink = std::function<bool(const char* data, std::size_t n)>;

  // fd: the archive, open for reading; it stays owned by the caller and open while this lives.
  Decoder(int fd, std::shared_ptr<const Catalogue> catalogue);
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder();

  // Streams the bytes of entry `index` to sink. 0 when every byte came and size and CRC
  // match, else an ERAR code. Entries before the last one asked for start a new child.
  int Read(std::size_t index, const Sink& sink);

  // Streams every entry that has data, in order and without waiting for requests: the
  // bytes of each to sink, then its result to done. Stops early if the child breaks down.
  using EntrySink = std::function<bool(std::size_t index, const char* data, std::size_t n)>;
  using EntryDone = std::function<void(std::size_t index, int result)>;
  void ReadAll(const EntrySink& sink, const EntryDone& done);

  // Whether a child is running, and the first entry it can give without starting over.
  bool Running() const { return pid_ > 0; }
  std::size_t Next() const { return next_; }
  pid_t ChildPid() const { return pid_; }

 private:
  bool Start();
  void Stop();
  int Request(std::size_t from, std::uint32_t flags);
  int Receive(std::size_t index, const Sink& sink);
  // Passes on what the child has written to its standard error; `last` when it has ended.
  void ForwardErrors(bool last);
  void ForwardLine(std::string_view line);

  int fd_;
  std::shared_ptr<const Catalogue> catalogue_;
  pid_t pid_ = -1;
  int socket_ = -1;
  std::size_t next_ = 0;
  std::vector<char> buffer_;
  int errors_ = -1;         // the read end of the child's standard error
  std::string errorText_;   // the start of a line not ended yet
  unsigned errorLines_ = 0;
};

// Runs in the child: answers requests on `socket` until it is closed. Never returns.
[[noreturn]] void DecoderChildMain(int socket, int archiveFd, const Catalogue& catalogue);

// Milliseconds that a child may stay silent before it is given up (default 30 s).
void SetDecodeSilenceLimit(int milliseconds);

// Helper processes started so far in this process.
std::size_t HelperProcessCount();

}  // namespace w9x::unrar
