#pragma once
// What the two ends of a conversation share: where a service's socket lives, the packets that
// travel on it, and the check that the program at the other end belongs to our own user.
// Internal to the DDE library.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

namespace w9x::dde::internal {

// Packets on the SOCK_SEQPACKET connection; each begins with its kind.
inline constexpr char kHello = 'H';    // client: service, zero, topic, zero
inline constexpr char kAccept = 'A';   // server: the hello is answered, the conversation is open
inline constexpr char kExecute = 'X';  // client: the command bytes with their terminating zero

// The longest packet a server reads; an execute of more is dropped, not cut.
inline constexpr std::size_t kMaxPacket = 64 * 1024;

// $W9X_PREFIX/dde, created with mode 0700 when missing and put back to 0700 when it is
// looser. Empty when it cannot be made, is not a folder, or belongs to another user, so that
// no socket is ever offered or looked for in a place others control.
std::optional<std::filesystem::path> ServiceFolder();

// The socket of a service, named from the service by escaping.
std::filesystem::path SocketPath(const std::filesystem::path& folder, std::string_view service);

// Whether a connection's peer (as the kernel recorded it at connect or listen) runs as our
// own effective user.
bool PeerIsOwnUser(int fd);
bool IsOwnUser(uid_t peerUid);

// A socket address for a path. Paths longer than sun_path are reached through the folder's
// descriptor (/proc/self/fd/N/name), which *folderFd keeps open; the caller closes it.
bool MakeAddress(const std::filesystem::path& path, struct sockaddr_un* address,
                 socklen_t* length, int* folderFd);

// A non-blocking, close-on-exec SOCK_SEQPACKET socket, or -1.
int NewSocket();

// The hello's two names.
std::string HelloPacket(std::string_view service, std::string_view topic);
bool ParseHello(std::string_view packet, std::string* service, std::string* topic);

}  // namespace w9x::dde::internal
