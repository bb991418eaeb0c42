#include "unrar/Unrar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "unrar/Cache.h"
#include "unrar/Catalogue.h"
#include "unrar/Decoder.h"
#include "unrar/Names.h"
#include "unrar/Output.h"
#include "unrar/Wire.h"

namespace {

using namespace w9x::unrar;

// The programs call from one thread; the lock keeps the shared cache sound if not.
std::mutex callLock;

struct Archive {
  int fd = -1;
  std::string arcName;
  std::shared_ptr<Knowledge> knowledge;
  std::size_t next = 0;  // the next header to report
  long current = -1;     // the entry of the last header reported, while not processed
  std::unique_ptr<Decoder> decoder;

  ~Archive() {
    decoder.reset();
    if (fd >= 0) close(fd);
  }
  const Catalogue& catalogue() const { return *knowledge->catalogue; }
  const Entry& entry(std::size_t i) const { return catalogue().entries[i]; }
  Decoder& decoderNow() {
    if (!decoder) decoder = std::make_unique<Decoder>(fd, knowledge->catalogue);
    return *decoder;
  }
};

void CopyText(char (&to)[260], const std::string& from) {
  std::size_t n = from.size() < sizeof to - 1 ? from.size() : sizeof to - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Decodes every file of a kept solid archive into the cache, in one pass of one helper:
// the helper has to decode the files before the wanted one anyway, and the next opens
// want the others.
void Fill(Archive& a) {
  Knowledge& k = *a.knowledge;
  const std::vector<Entry>& entries = a.catalogue().entries;
  std::string bytes;
  a.decoderNow().ReadAll(
      [&](std::size_t i, const char* p, std::size_t n) {
        // Room grows with the bytes that came, up to what the header declares: a header
        // alone never decides how much is taken.
        std::size_t need = bytes.size() + n;
        if (need > bytes.capacity()) {
          std::uint64_t bound = DecodedSizeBound(entries[i], static_cast<std::uint64_t>(k.key.size));
          std::uint64_t doubled = 2 * static_cast<std::uint64_t>(bytes.capacity());
          bytes.reserve(std::max<std::size_t>(need, static_cast<std::size_t>(std::min(doubled, bound))));
        }
        bytes.append(p, n);
        return true;
      },
      [&](std::size_t i, int result) {
        if (result == 0) k.data[i] = std::make_shared<const std::string>(std::move(bytes));
        else k.failure[i] = result;
        bytes.clear();
      });
  k.filled = true;
}

// A stored entry's bytes are read straight from the archive and checked as the helper's
// bytes are (size and CRC): there is nothing to decode, so no helper is started and nothing
// is copied through it or kept in the cache.
int ReadInPlace(const Archive& a, const Entry& e, const Decoder::Sink& sink) {
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(e.unpSize, kChunkSize)));
  std::uint64_t at = e.dataOffset, left = e.unpSize;
  std::uint32_t crc = 0;
  while (left > 0) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
    if (!ReadAt(a.fd, at, buffer.data(), n)) return ERAR_BAD_DATA;
    crc = Crc32(buffer.data(), n, crc);
    if (!sink(buffer.data(), n)) return ERAR_EWRITE;
    at += n;
    left -= n;
  }
  return crc == e.crc ? 0 : ERAR_BAD_DATA;
}

int Decode(Archive& a, std::size_t i, const Decoder::Sink& sink) {
  if (StoredInPlace(a.entry(i))) return ReadInPlace(a, a.entry(i), sink);
  Knowledge& k = *a.knowledge;
  if (k.keepData && !k.filled) Fill(a);
  if (k.keepData && k.data[i]) return sink(k.data[i]->data(), k.data[i]->size()) ? 0 : ERAR_EWRITE;
  if (k.keepData && k.failure[i]) return k.failure[i];
  // Not kept, or not reached because the helper broke down before it.
  return a.decoderNow().Read(i, sink);
}

// Why an entry without decodable bytes cannot be given.
int Unavailable(const Entry& e) {
  if (e.flags & (kFlagSplitBefore | kFlagSplitAfter)) return ERAR_EOPEN;  // no other volumes
  if (e.flags & kFlagEncrypted) return ERAR_BAD_DATA;                     // no password
  return ERAR_ECREATE;
}

mode_t ModeFor(const Entry& e) {
  if (e.hostOS == kHostUnix) return static_cast<mode_t>((e.attr & 0777) | 0600);
  return (e.attr & 0x01) ? 0444 : 0666;  // the read-only attribute
}

// Decodes the entry into `name` of the folder `dirFd` (taken over).
int WriteEntry(Archive& a, std::size_t i, int dirFd, const std::string& name) {
  const Entry& e = a.entry(i);
  OutputFile out;
  if (!out.Open(dirFd, name)) return ERAR_ECREATE;
  bool writeFailed = false;
  int r = Decode(a, i, [&](const char* p, std::size_t n) {
    if (out.Write(p, n)) return true;
    writeFailed = true;
    return false;
  });
  if (r != 0) return writeFailed ? ERAR_EWRITE : r;
  return out.Commit(ModeFor(e), e.mtime);
}

int Extract(Archive& a, std::size_t i, const char* destPath, const char* destName) {
  const Entry& e = a.entry(i);
  MadeFolders made;
  if (e.isLink || e.isDevice) return ERAR_ECREATE;
  if (!e.isDir && !HasData(e)) return Unavailable(e);
  int dirFd = -1;
  std::string name;
  if (destName) {
    std::filesystem::path target(destName);
    if (e.isDir) {
      std::error_code ec;
      std::filesystem::create_directories(target, ec);
      return ec ? ERAR_ECREATE : 0;
    }
    name = target.filename().string();
    std::filesystem::path parent = target.parent_path();
    if (name.empty() || name == "." || name == "..") return ERAR_ECREATE;
    dirFd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else {
    std::vector<std::string> components;
    if (!SplitSafeName(e.name, components)) return ERAR_ECREATE;
    std::string root = destPath && *destPath ? destPath : ".";
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    int rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) return ERAR_ECREATE;
    if (!e.isDir) {
      name = components.back();
      components.pop_back();
    }
    dirFd = OpenFolderBelow(rootFd, components, e.isDir ? nullptr : &made);
    close(rootFd);
    if (e.isDir) {
      if (dirFd < 0) return ERAR_ECREATE;
      close(dirFd);
      return 0;
    }
  }
  const int r = WriteEntry(a, i, dirFd, name);
  // A file that did not come out leaves no folder that was made for it.
  if (r != 0) made.Remove();
  return r;
}

// Moves to the next header: false (and the code) at the end.
bool Advance(Archive& a, int& code) {
  a.current = -1;
  if (a.next >= a.catalogue().entries.size()) {
    code = a.catalogue().endCode;
    return false;
  }
  a.current = static_cast<long>(a.next++);
  return true;
}

}  // namespace

HANDLE RAROpenArchive(RAROpenArchiveData* data) {
  if (!data) return nullptr;
  std::lock_guard<std::mutex> lock(callLock);
  data->CmtSize = 0;
  data->CmtState = 0;
  if (data->CmtBuf && data->CmtBufSize > 0) data->CmtBuf[0] = '\0';
  data->OpenResult = ERAR_EOPEN;
  if (!data->ArcName) return nullptr;
  try {
    auto a = std::make_unique<Archive>();
    a->arcName = data->ArcName;
    // Not blocking: a named pipe nobody writes to must not hold the open forever. Only a
    // regular file is an archive, and it is read as usual once the flag is off again.
    a->fd = open(data->ArcName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (a->fd < 0 || fstat(a->fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    fcntl(a->fd, F_SETFL, fcntl(a->fd, F_GETFL) & ~O_NONBLOCK);
    ArchiveKey key{st.st_dev, st.st_ino, st.st_size,
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    a->knowledge = FindKnowledge(key);
    if (!a->knowledge) {
      auto catalogue = std::make_shared<Catalogue>();
      int r = ReadCatalogue(a->fd, static_cast<std::uint64_t>(st.st_size), *catalogue);
      if (r != 0) {
        data->OpenResult = static_cast<UINT>(r);
        return nullptr;
      }
      a->knowledge = RememberCatalogue(key, std::move(catalogue));
    }
    data->OpenResult = 0;
    return a.release();
  } catch (const std::bad_alloc&) {
    data->OpenResult = ERAR_NO_MEMORY;
    return nullptr;
  }
}

int RARReadHeader(HANDLE handle, RARHeaderData* header) {
  if (!handle || !header) return ERAR_UNKNOWN;
  std::lock_guard<std::mutex> lock(callLock);
  auto& a = *static_cast<Archive*>(handle);
  try {
    int code = 0;
    if (!Advance(a, code)) return code;
    const Entry& e = a.entry(static_cast<std::size_t>(a.current));
    CopyText(header->ArcName, a.arcName);
    CopyText(header->FileName, e.reported);
    header->Flags = e.flags;
    header->PackSize = static_cast<UINT>(e.packSize);
    header->UnpSize = static_cast<UINT>(e.unpSize);
    header->HostOS = e.hostOS;
    header->FileCRC = e.crc;
    header->FileTime = e.dosTime;
    header->UnpVer = e.unpVer;
    header->Method = e.method;
    header->FileAttr = e.attr;
    header->CmtSize = 0;
    header->CmtState = 0;
    return 0;
  } catch (const std::bad_alloc&) {
    return ERAR_NO_MEMORY;
  }
}

int RARProcessFile(HANDLE handle, int operation, char* DestPath, char* DestName) {
  if (!handle) return ERAR_UNKNOWN;
  std::lock_guard<std::mutex> lock(callLock);
  auto& a = *static_cast<Archive*>(handle);
  try {
    // Without a header read first, the next file is the one processed.
    int code = 0;
    if (a.current < 0 && !Advance(a, code)) return code;
    auto i = static_cast<std::size_t>(a.current);
    a.current = -1;
    const Entry& e = a.entry(i);
    switch (operation) {
      case RAR_SKIP:
        return 0;
      case RAR_TEST:
        if (e.isDir || e.isDevice) return 0;
        if (!HasData(e)) return Unavailable(e);
        return Decode(a, i, [](const char*, std::size_t) { return true; });
      case RAR_EXTRACT:
        return Extract(a, i, DestPath, DestName);
      default:
        return ERAR_UNKNOWN;
    }
  } catch (const std::bad_alloc&) {
    return ERAR_NO_MEMORY;
  }
}

int RARCloseArchive(HANDLE handle) {
  if (!handle) return ERAR_ECLOSE;
  std::lock_guard<std::mutex> lock(callLock);
  delete static_cast<Archive*>(handle);
  return 0;
}
