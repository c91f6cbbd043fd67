#pragma once
// Where the client signs in and how often the connection manager tries again. Plain values,
// read once when the connection manager is made; tests shrink the timings through the same
// struct.

#include <chrono>
#include <string>

namespace core::connection {

using Seconds = std::chrono::duration<double>;

// The build's own version, as the project's CMake version gives it ("0.1.0"). Any thread.
const char* BuildVersion();

// The master server and what the client tells it about itself.
struct MasterServerSettings {
  std::string host = "127.0.0.1";
  int port = 4530;
  // Sent as the "version" sign-in parameter; the server may refuse old versions.
  std::string app_version = BuildVersion();
};

struct ConnectionTimings {
  // Period of the strategies' retries while disconnected, outside and during a game.
  Seconds seconds_between_actions{3.0};
  Seconds seconds_between_actions_in_game{3.0};
  // Period of the re-application of the target while connected.
  Seconds state_persistence_period{3.0};
  // The connection watcher reports a loss when no connected state is seen this long after it
  // starts.
  Seconds connection_deadline{10.0};
  // How long the loss handler waits for the connection to come back outside a game before it
  // sends the user to the login screen.
  Seconds reconnect_timeout{10.0};
  // A client stuck this long in a passing state (joining, switching servers, leaving) is
  // disconnected so that the retries can start over. Zero or less turns the check off.
  Seconds max_intermediate_time{15.0};
};

}  // namespace core::connection
