#pragma once
// One received message of the real-time server, as the peer hands it to its listener.
// A plain value; made on the receive thread, consumed on the frame loop.
//
// Wire form: a map with byte keys 0 operation code (byte), 1 parameters (map), 2 debug
// message (string or nil), 3 return code (any integer kind within 16 bits), 4 additional
// value (any).

#include <cstdint>
#include <memory>
#include <string>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace ostrin {

// The keys of a received message (written by the server as bytes).
namespace ResponseKeys {
inline constexpr std::uint8_t OperationCode = 0;
inline constexpr std::uint8_t Parameters = 1;
inline constexpr std::uint8_t DebugMessage = 2;
inline constexpr std::uint8_t ReturnCode = 3;
inline constexpr std::uint8_t Additional = 4;
}  // namespace ResponseKeys

struct OperationResponse {
  std::string debug_message;                    // empty when absent or nil
  std::uint8_t operation_code = 0;              // 0 when absent
  std::shared_ptr<OstrinHashtable> parameters;  // null when absent or not a map
  std::int16_t return_code = 0;                 // 0 when absent or nil
  Value additional;                             // as received; Null when absent

  // "Code: 39; DebugMessage: ; ReturnCode: 0"
  std::string ToString() const;
};

}  // namespace ostrin
