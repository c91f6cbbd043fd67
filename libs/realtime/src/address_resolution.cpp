/*
 * Turns a host and port into socket addresses ready to connect to. A numeric literal is converted
 * directly; other hosts go through the system resolver, restricted to TCP and to the two IP
 * families. Callers can then reorder the result to put IPv6 first.
 */
#include "ostrin/address_resolution.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ostrin {

// A family other than the two IP ones leaves the buffer zeroed and gives an empty string.
std::string ResolvedAddress::Text() const {
  char buf[INET6_ADDRSTRLEN] = {};
  if (Family() == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr, buf,
              sizeof buf);
  } else if (Family() == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr, buf, sizeof buf);
  }
  return buf;
}

std::string ResolvedAddress::Describe() const {
  return Text() + " (" + (Family() == AF_INET6 ? "IPv6" : "IPv4") + ")";
}

// Both pointers view the same storage, and only the form that parses sets family, port and length.
// A length of 0 therefore means the text was not a literal.
ResolvedAddress ResolvedAddress::FromText(const std::string& literal, int port) {
  ResolvedAddress a;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
  if (inet_pton(AF_INET, literal.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    a.length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, literal.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    a.length = sizeof(sockaddr_in6);
  }
  return a;
}

bool ResolveAddresses(const std::string& host, int port, std::vector<ResolvedAddress>& out,
                      std::string& error) {
  out.clear();
  ResolvedAddress literal = ResolvedAddress::FromText(host, port);
  if (literal.length != 0) {
    out.push_back(literal);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver may return each address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (rc != 0) {
    error = gai_strerror(rc);
    return false;
  }
  // Frees the resolver's list on both returns below; the addresses are copied out first.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(found, &freeaddrinfo);
  for (const addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
    if ((ai->ai_family != AF_INET && ai->ai_family != AF_INET6) ||
        ai->ai_addrlen > sizeof(sockaddr_storage)) {
      continue;
    }
    ResolvedAddress a;
    std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
    a.length = ai->ai_addrlen;
    out.push_back(a);
  }
  if (out.empty()) {
    error = "no address for the host";
    return false;
  }
  return true;
}

void SortIpv6First(std::vector<ResolvedAddress>& addresses) {
  // Stable, so the resolver's order holds within each family: v4 a, v6 b, v4 c, v6 d becomes b, d,
  // a, c.
  std::stable_partition(addresses.begin(), addresses.end(),
                        [](const ResolvedAddress& a) { return a.Family() == AF_INET6; });
}

}  // namespace ostrin
