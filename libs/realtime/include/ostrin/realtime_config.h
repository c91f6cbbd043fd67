#pragma once
// Every timing and tunable of the client layer in one place, with the protocol's defaults.
// Tests shrink the timings through the same struct. Copied into a client at construction;
// read-only afterwards (so readable from any thread).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ostrin {

using Milliseconds = std::chrono::milliseconds;

// The time source of a client: a monotonic time since an arbitrary start, in milliseconds.
// Called from the frame loop and from the keep-alive thread, so it must be thread-safe.
using MonotonicClock = std::function<Milliseconds()>;

// The steady clock of the system, counted from the first call in the process.
MonotonicClock SystemMonotonicClock();

struct RealtimeConfig {
  // Per-frame handler: queued requests leave on the first frame after each send tick, and the
  // longer tick forces a send on its own frame.
  Milliseconds send_interval{50};
  Milliseconds send_interval_on_serialize{100};

  // Keep-alive: a ping every interval while connected; disconnect once more than
  // `max_unanswered_pings` pings wait for an answer, or after `background_timeout` paused.
  Milliseconds keep_alive_interval{3000};
  int max_unanswered_pings = 2;
  Milliseconds background_timeout{60000};
  // Whether the client runs its own keep-alive thread. Tests that drive the keep-alive by hand
  // (KeepAliveTick) turn it off.
  bool run_keep_alive_thread = true;

  // Socket send and receive time-out: no byte received, or queued bytes not written, for this
  // long ends the connection.
  Milliseconds disconnect_timeout{10000};
  // Bytes the socket may hold for writing while the server does not read; beyond it the
  // connection ends with SendError instead of holding more.
  std::size_t write_queue_limit = 1024 * 1024;

  // Join the lobby as soon as the master server accepts the authentication.
  bool auto_join_lobby = false;

  // Room events that only the server may send (sender actor 0); the same codes from another
  // actor are logged and dropped.
  std::vector<std::uint8_t> server_only_event_codes{10, 12, 138, 139};

  // The time source; empty means SystemMonotonicClock().
  MonotonicClock clock;
};

}  // namespace ostrin
