/*
 * Checks server addresses given as text and puts them into a copy of the current ones. Each
 * function returns nothing on bad input, so the caller's addresses stay as they were.
 */
#include "root/client_options.h"

#include <charconv>

namespace app::root {

std::optional<ClientAddresses> WithServer(ClientAddresses addresses, std::string_view server) {
  std::string_view host = server;
  int port = addresses.server_port;
  if (const auto colon = server.rfind(':'); colon != std::string_view::npos) {
    host = server.substr(0, colon);
    const std::string_view digits = server.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The number must fill the rest of the text: "4530x" stops early, an empty port does not
    // parse, and 70000 parses but is out of range.
    if (error != std::errc{} || end != digits.data() + digits.size() || port < 1 || port > 65535) {
      return std::nullopt;
    }
  }
  if (host.empty() || host.find_first_of(" /") != std::string_view::npos) return std::nullopt;
  addresses.server_host = std::string(host);
  addresses.server_port = port;
  return addresses;
}

std::optional<ClientAddresses> WithWebService(ClientAddresses addresses, std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return std::nullopt;
  }
  // Both views shrink together, because rest is what gets checked and url is what gets stored:
  // "host//" ends as "host" in each.
  while (!rest.empty() && rest.back() == '/') {
    rest.remove_suffix(1);
    url.remove_suffix(1);
  }
  if (rest.empty() || rest.find_first_of("/?# ") != std::string_view::npos) return std::nullopt;
  addresses.web_service = std::string(url);
  return addresses;
}

}  // namespace app::root
