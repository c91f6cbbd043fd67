/*
 * Wraps the Linux calls that open, tune, measure and close the server's TCP sockets. OpenListener
 * returns a descriptor the caller then owns, or closes it itself on failure. The two closing
 * functions end that ownership, so the descriptor must not be used afterwards.
 */
#include "socket_io.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace stand_in {

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  // The current flags are read first so that setting O_NONBLOCK keeps the others.
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void SetNoDelay(int fd) {
  // Turns off Nagle's algorithm, so small writes are not held back to be merged.
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int OpenListener(const std::string& host, std::uint16_t port, std::uint16_t* bound_port,
                 std::string* error) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    if (error) *error = "not an IPv4 address: " + host;
    return -1;
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  int one = 1;
  // Lets a restart bind the same port while old connections still linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0 ||
      !SetNonBlocking(fd)) {
    // The message is built before close, which may overwrite errno.
    if (error) {
      *error =
          "cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
    }
    close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  // With port 0 the kernel picks the port, and only this call reveals which.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (bound_port) *bound_port = ntohs(address.sin_port);
  return fd;
}

void CloseWithReset(int fd) {
  // Lingering switched on with zero seconds makes close drop unsent data and reset the connection.
  linger option{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
  close(fd);
}

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

std::size_t UnsentBytes(int fd) {
  int pending = 0;
  if (ioctl(fd, SIOCOUTQ, &pending) != 0 || pending < 0) return 0;
  return static_cast<std::size_t>(pending);
}

}  // namespace stand_in
