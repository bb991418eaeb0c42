#pragma once
// The framing between the decoder and its child: a request is the entry index (4 bytes);
// an answer is chunks of [length (4 bytes)][bytes], then kEndOfEntry and a status.

#include <cstddef>
#include <cstdint>

namespace w9x::unrar {

inline constexpr std::uint32_t kEndOfEntry = 0xFFFFFFFFu;
// Set in a request: every entry with data from the index on, one answer after the other.
inline constexpr std::uint32_t kStreamRequest = 0x80000000u;
inline constexpr std::size_t kChunkSize = 256 * 1024;

// Sends all n bytes, never raising SIGPIPE. False when the peer is gone.
bool SendAll(int socket, const void* data, std::size_t n);
// Receives exactly n bytes; waits at most timeoutMs between arrivals (-1: forever).
bool RecvAll(int socket, void* data, std::size_t n, int timeoutMs);

}  // namespace w9x::unrar
