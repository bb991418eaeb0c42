/*
 * Implements byte streams over a growing memory buffer and over a resource embedded in a module.
 * Both share SeekIn for moving and clamp reads to what is left, so a short count, not an error,
 * marks the end. ReadBuffer and WriteBuffer turn a short count into an exception, and Size works
 * through Seek alone.
 */
#include "vcl/Streams.h"

#include <algorithm>
#include <cstring>

#include "vcl/Consts.h"
#include "vcl/TypInfo.h"
#include "win32/Resources.h"

W9X_IMPLEMENT_CLASS(TStream)
W9X_IMPLEMENT_CLASS(TMemoryStream)
W9X_IMPLEMENT_CLASS(TResourceStream)

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError(w9x::vcl::SReadError);
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError(w9x::vcl::SWriteError);
}

std::int64_t TStream::Size() {
  std::int64_t pos = Seek(0, soFromCurrent);
  std::int64_t size = Seek(0, soFromEnd);
  // Puts the position back, since finding the end moved it.
  Seek(pos, soFromBeginning);
  return size;
}

namespace {
std::int64_t SeekIn(std::int64_t& pos, std::int64_t size, std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = origin == soFromBeginning ? 0 : origin == soFromCurrent ? pos : size;
  // Only the lower side is limited: from position 5, an offset of -8 gives 0, while 4 past the end
  // of 10 bytes gives 14.
  pos = std::max<std::int64_t>(0, base + offset);
  return pos;
}
}  // namespace

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  // Past the end the remainder is negative and becomes 0, as does a negative count.
  std::int64_t n = std::clamp<std::int64_t>(static_cast<std::int64_t>(data_.size()) - pos_, 0, std::max<std::int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, data_.data() + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  std::size_t end = static_cast<std::size_t>(pos_ + count);
  // Writing 2 bytes at position 14 into 10 bytes grows the buffer to 16, and resize fills bytes 10
  // to 13 with zeros.
  if (end > data_.size()) data_.resize(end);
  std::memcpy(data_.data() + pos_, buffer, static_cast<std::size_t>(count));
  pos_ += count;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekIn(pos_, static_cast<std::int64_t>(data_.size()), offset, origin);
}

void TMemoryStream::Clear() {
  data_.clear();
  pos_ = 0;
}

bool TResourceStream::Exists(HINSTANCE instance, const std::string& name, LPCSTR type) {
  return FindResourceA(instance, name.c_str(), type) != nullptr;
}

TResourceStream::TResourceStream(HINSTANCE instance, const std::string& name, LPCSTR type) {
  HANDLE res = FindResourceA(instance, name.c_str(), type);
  if (!res) throw EResNotFound(w9x::vcl::SResNotFound, {name});
  // Points into the loaded module, with nothing copied, so the module must stay loaded while the
  // stream is used.
  data_ = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, res)));
  size_ = SizeofResource(instance, res);
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count) {
  std::int64_t n = std::clamp<std::int64_t>(size_ - pos_, 0, std::max<std::int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, data_ + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n;
}

// Returning 0 makes WriteBuffer throw for any count but 0.
std::int64_t TResourceStream::Write(const void*, std::int64_t) { return 0; }

std::int64_t TResourceStream::Seek(std::int64_t offset, TSeekOrigin origin) { return SeekIn(pos_, size_, offset, origin); }
