#pragma once
// Thin POSIX socket helpers of the server loop. Any thread; each call works on the descriptor
// it is given.

#include <cstddef>
#include <cstdint>
#include <string>

namespace stand_in {

// A non-blocking listening TCP socket bound to host:port (IPv4 literal or "0.0.0.0"); -1 with
// *error set on failure. *bound_port receives the port actually bound.
int OpenListener(const std::string& host, std::uint16_t port, std::uint16_t* bound_port,
                 std::string* error);
bool SetNonBlocking(int fd);
void SetNoDelay(int fd);
// Closes with an RST instead of an orderly FIN.
void CloseWithReset(int fd);
void CloseQuietly(int fd);
// Bytes the kernel still holds in the send queue (not yet acknowledged by the peer).
std::size_t UnsentBytes(int fd);

}  // namespace stand_in
