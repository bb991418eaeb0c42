#include "win32/gdi/FontFiles.h"

#include "win32/gdi/FreeTypeLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace w9x::win32::gdi {
namespace {

// FreeType asks for a few bytes at a time: a table directory entry, a glyph's two location
// entries, its header, then its outline. A few blocks of the file are kept, the one of the
// location table and those of the glyph data read lately, so that most of those asks are
// answered without a system call.
constexpr unsigned long kBlock = 4096;
constexpr int kBlocks = 4;

struct Block {
  unsigned long start = 0;
  unsigned long length = 0;  // 0: holds nothing
  unsigned char bytes[kBlock];
};

struct FontFile {
  int fd = -1;
  Block blocks[kBlocks];
  unsigned uses[kBlocks] = {};  // when each block was last used, to give up the oldest
  unsigned clock = 0;
};

unsigned long ReadFully(int fd, unsigned long offset, unsigned char* buffer, unsigned long count) {
  unsigned long done = 0;
  while (done < count) {
    ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

// The block that holds the byte at `offset`, read if none does; null past the file's end.
const Block* BlockAt(FontFile& f, unsigned long offset) {
  int oldest = 0;
  for (int i = 0; i < kBlocks; ++i) {
    const Block& b = f.blocks[i];
    if (b.length && offset >= b.start && offset < b.start + b.length) {
      f.uses[i] = ++f.clock;
      return &b;
    }
    if (f.uses[i] < f.uses[oldest]) oldest = i;
  }
  Block& b = f.blocks[oldest];
  b.start = offset / kBlock * kBlock;
  b.length = ReadFully(f.fd, b.start, b.bytes, kBlock);
  if (offset >= b.start + b.length) {
    b.length = 0;
    return nullptr;
  }
  f.uses[oldest] = ++f.clock;
  return &b;
}

// FreeType's read callback; a count of 0 is a seek, which any offset within the file passes.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  auto& f = *static_cast<FontFile*>(stream->descriptor.pointer);
  if (count >= kBlock) return ReadFully(f.fd, offset, buffer, count);
  unsigned long done = 0;
  while (done < count) {
    const Block* b = BlockAt(f, offset + done);
    if (!b) break;
    const unsigned long from = offset + done - b->start;
    const unsigned long n = std::min(count - done, b->length - from);
    std::memcpy(buffer + done, b->bytes + from, n);
    done += n;
  }
  return done;
}

// Called by FreeType when the face is done with; the stream is ours to free.
void CloseStream(FT_Stream stream) {
  auto* f = static_cast<FontFile*>(stream->descriptor.pointer);
  ::close(f->fd);
  delete f;
  delete stream;
}

}  // namespace

FT_Error OpenFontFace(FT_Library library, const std::string& file, int index, FT_Face* face) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    return FreeType()->New_Face(library, file.c_str(), index, face);  // FreeType's own error for it
  }
  auto* source = new FontFile;
  source->fd = fd;
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(st.st_size);
  stream->descriptor.pointer = source;
  stream->read = ReadAt;
  stream->close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // On failure FreeType has closed the stream already.
  return FreeType()->Open_Face(library, &args, index, face);
}

}  // namespace w9x::win32::gdi
