/*
 * The ground shared by DDE client and server: where a service's socket lies, how its address is
 * built, who is at the other end, and the hello packet. Both sides go from ServiceFolder through
 * SocketPath to MakeAddress, so they must agree on the prefix to meet. PeerIsOwnUser is checked by
 * the client after connecting and by the server after accepting, before either exchanges data.
 */
#include "dde/DdeSocket.h"

#include "base/Prefix.h"
#include "dde/SafeName.h"

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace w9x::dde::internal {

std::optional<fs::path> ServiceFolder() {
  const fs::path folder = rtl::PrefixDir() / "dde";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  // lstat does not follow links, so a symbolic link in the folder's place is refused even when it
  // leads to a folder.
  if (::lstat(folder.c_str(), &st) != 0) return std::nullopt;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
  if ((st.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
  return folder;
}

fs::path SocketPath(const fs::path& folder, std::string_view service) {
  return folder / SafeFileName(service);
}

bool IsOwnUser(uid_t peerUid) { return peerUid == ::geteuid(); }

bool PeerIsOwnUser(int fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
    return false;
  return IsOwnUser(cred.uid);
}

bool MakeAddress(const fs::path& path, sockaddr_un* address, socklen_t* length, int* folderFd) {
  *folderFd = -1;
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  std::string where = path.string();
  // The >= keeps room for the closing zero: with Linux's 108-byte sun_path, 107 characters fit and
  // 108 take the detour through /proc/self/fd. That path works while the folder descriptor is
  // open, so the caller closes it after bind or connect.
  if (where.size() >= sizeof address->sun_path) {
    *folderFd = ::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (*folderFd < 0) return false;
    where = "/proc/self/fd/" + std::to_string(*folderFd) + "/" + path.filename().string();
    if (where.size() >= sizeof address->sun_path) {
      ::close(*folderFd);
      *folderFd = -1;
      return false;
    }
  }
  std::memcpy(address->sun_path, where.c_str(), where.size() + 1);
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + where.size() + 1);
  return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

std::string HelloPacket(std::string_view service, std::string_view topic) {
  std::string packet(1, kHello);
  packet += service;
  packet += '\0';
  packet += topic;
  packet += '\0';
  return packet;
}

bool ParseHello(std::string_view packet, std::string* service, std::string* topic) {
  if (packet.empty() || packet.front() != kHello || packet.back() != '\0') return false;
  packet.remove_prefix(1);
  packet.remove_suffix(1);
  const auto zero = packet.find('\0');
  // Just one zero may remain once the last is trimmed, so "A\0B" splits into A and B, "A\0" gives
  // an empty topic, and a third part is refused.
  if (zero == std::string_view::npos || packet.find('\0', zero + 1) != std::string_view::npos)
    return false;
  *service = std::string(packet.substr(0, zero));
  *topic = std::string(packet.substr(zero + 1));
  return true;
}

}  // namespace w9x::dde::internal
