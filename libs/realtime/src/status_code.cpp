/*
 * Turns status codes, debug levels and socket states into text. The first two get their cases from
 * the X-macro lists, so a new entry there needs no edit here, while a new socket state does.
 */
#include "ostrin/status_code.h"

#include "ostrin/socket.h"

namespace ostrin {

std::string ToString(StatusCode code) {
  switch (code) {
#define OSTRIN_X(name, value) \
  case StatusCode::name:      \
    return #name;
    OSTRIN_STATUS_CODES(OSTRIN_X)
#undef OSTRIN_X
  }
  // Reached only by a number with no enumerator, which prints as decimal.
  return std::to_string(static_cast<std::int32_t>(code));
}

std::string ToString(DebugLevel level) {
  switch (level) {
#define OSTRIN_X(name, value) \
  case DebugLevel::name:      \
    return #name;
    OSTRIN_DEBUG_LEVELS(OSTRIN_X)
#undef OSTRIN_X
  }
  return std::to_string(static_cast<int>(level));
}

std::string ToString(SocketState state) {
  switch (state) {
    case SocketState::Disconnected:
      return "Disconnected";
    case SocketState::Connecting:
      return "Connecting";
    case SocketState::Connected:
      return "Connected";
    case SocketState::Disconnecting:
      return "Disconnecting";
  }
  return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace ostrin
