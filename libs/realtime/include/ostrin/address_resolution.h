#pragma once
// Name resolution for the socket's connect thread (POSIX). A literal IPv4 or IPv6 address is
// taken as it is, without a lookup; anything else goes to the system resolver. Blocking;
// any thread.

#include <sys/socket.h>

#include <string>
#include <vector>

namespace ostrin {

struct ResolvedAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  int Family() const { return storage.ss_family; }
  // "127.0.0.1", "::1".
  std::string Text() const;
  // "127.0.0.1 (IPv4)", as the resolution log line lists it.
  std::string Describe() const;

  static ResolvedAddress FromText(const std::string& literal, int port);  // for tests
};

// The addresses of host with port set. False with the resolver's error text on failure (or
// when the lookup gives no address).
bool ResolveAddresses(const std::string& host, int port, std::vector<ResolvedAddress>& out,
                      std::string& error);

// Every IPv6 address before every IPv4 address; the order within a family is kept.
void SortIpv6First(std::vector<ResolvedAddress>& addresses);

}  // namespace ostrin
