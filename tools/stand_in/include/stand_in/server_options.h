#pragma once
// Settings of the stand-in real-time server, with units and defaults. Tests shrink the timings
// through the same struct.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "stand_in/frame.h"

namespace stand_in {

struct RealtimeServerOptions {
  // Where both listeners bind. Loopback unless told otherwise.
  std::string host = "127.0.0.1";
  // 0 lets the system pick; the bound ports are reported by the server.
  std::uint16_t master_port = 0;
  std::uint16_t game_port = 0;
  // The host named in the master's room replies; empty means `host` (and 127.0.0.1 when the
  // listeners bind every address).
  std::string advertised_host;

  // A suspended actor (its connection dropped without leaving) may rejoin for this long; then
  // it is removed and the others are told it left.
  std::chrono::milliseconds player_ttl{30000};
  // A slot handed out by the master (create or join) is held this long for the client's
  // arrival on the game server; a room nobody reaches in that time is dropped.
  std::chrono::milliseconds reservation_ttl{10000};
  // After a leave, the reply is flushed before the connection is reset; at most this long.
  std::chrono::milliseconds leave_flush_limit{1000};

  // Incoming frames above this are a protocol error (the connection is reset).
  std::size_t max_frame_payload = kDefaultMaxPayload;
  // Nesting limit of incoming MessagePack.
  std::size_t max_depth = 64;

  // Rooms whose plugin name is not registered fall back to the relay plugin (with a warning)
  // when true; when false such a create fails with 507 (plugin error).
  bool unknown_plugin_falls_back_to_relay = true;
};

}  // namespace stand_in
