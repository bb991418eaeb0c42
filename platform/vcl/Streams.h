/*
 * Declares a byte stream with three primitive operations, Read, Write and Seek, and builds exact
 * transfers, position and size on top of them. The derived streams supply only the primitives and
 * keep their own position. Read and Write may handle fewer bytes than asked and return the number
 * they did.
 */
#pragma once
// Byte streams for the component stream: memory and embedded resources.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Classes.h"

enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

class TStream : public TObject {
  W9X_CLASS(TStream, TObject)
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  // Exactly `count` bytes or EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);
  std::int64_t Position() { return Seek(0, soFromCurrent); }
  void SetPosition(std::int64_t p) { Seek(p, soFromBeginning); }
  std::int64_t Size();
};

class TMemoryStream : public TStream {
  W9X_CLASS(TMemoryStream, TStream)
  TMemoryStream() = default;
  // The position starts at 0, so writing overwrites the given bytes instead of appending.
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  // A later Write may move the buffer, so pointers taken from it do not last.
  const std::vector<std::uint8_t>& Bytes() const { return data_; }
  void Clear();

 private:
  std::vector<std::uint8_t> data_;
  // May lie beyond the end of data_; reads there give 0 bytes and a write fills the gap.
  std::int64_t pos_ = 0;
};

// A read-only view of an embedded resource; EResNotFound when the program lacks it.
class TResourceStream : public TStream {
  W9X_CLASS(TResourceStream, TStream)
  TResourceStream(HINSTANCE instance, const std::string& name, LPCSTR type);
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  static bool Exists(HINSTANCE instance, const std::string& name, LPCSTR type);

 private:
  // Not owned: nothing here frees it.
  const std::uint8_t* data_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t pos_ = 0;
};
