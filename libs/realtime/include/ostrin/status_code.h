#pragma once
// The statuses the core reports to its listener, and the debug levels of its log lines.
// One append-only table per enum; names come from the same table. Any thread.

#include <cstdint>
#include <string>

namespace ostrin {

// X(name, value), in value order. Append only.
//   Connect                    the socket connected (raised on the connect thread)
//   Disconnect                 the peer closed the connection; always the last status of one
//   SendError                  writing a frame failed; Disconnect follows
//   ExceptionOnReceive         read error, read time-out or a protocol violation; Disconnect
//                              follows
//   ExceptionOnConnect         name lookup failed or no address connected; Disconnect follows
//   DisconnectByServerTimeout  the server reset, aborted or closed the connection; Disconnect
//                              follows
#define OSTRIN_STATUS_CODES(X) \
  X(Connect, 1024)             \
  X(Disconnect, 1025)          \
  X(SendError, 1030)           \
  X(ExceptionOnReceive, 1039)  \
  X(ExceptionOnConnect, 1040)  \
  X(DisconnectByServerTimeout, 1041)

enum class StatusCode : std::int32_t {
#define OSTRIN_X(name, value) name = value,
  OSTRIN_STATUS_CODES(OSTRIN_X)
#undef OSTRIN_X
};

// X(name, value), in value order. There is no level 4.
#define OSTRIN_DEBUG_LEVELS(X) \
  X(OFF, 0)                    \
  X(ERROR, 1)                  \
  X(WARNING, 2)                \
  X(INFO, 3)                   \
  X(ALL, 5)

enum class DebugLevel : std::uint8_t {
#define OSTRIN_X(name, value) name = value,
  OSTRIN_DEBUG_LEVELS(OSTRIN_X)
#undef OSTRIN_X
};

// The enumerator's name; the decimal value for a value outside the table.
std::string ToString(StatusCode code);
std::string ToString(DebugLevel level);

}  // namespace ostrin
