#pragma once
// What the client is told on its command line: where the servers are, and the language to
// use instead of the system's. Main thread.

#include <optional>
#include <string>
#include <string_view>

namespace app::root {

struct ClientAddresses {
  // The real-time master server.
  std::string server_host = "127.0.0.1";
  int server_port = 4530;
  // The web service: scheme, host and optional port, without a path.
  std::string web_service = "https://web.tessoria.example";
};

// "host:port" or "host" (the default port). Nothing for an empty host, a port outside
// 1..65535 or text after the port.
std::optional<ClientAddresses> WithServer(ClientAddresses addresses, std::string_view server);
// An http or https address without a path; nothing otherwise.
std::optional<ClientAddresses> WithWebService(ClientAddresses addresses, std::string_view url);

}  // namespace app::root
