#pragma once
// The two message shapes of the real-time wire, seen from the server.
//
// A request (client to server) is {0: operation code, 1: parameters}; the client writes the two
// top-level keys as 32-bit ints, the server reads them by number. A reply (server to client)
// is {0: code, 1: parameters, 2: debug message, 3: return code, 4: additional}, every key and
// number in its shortest form; a ping answer is {0: 101}. Plain value types; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "stand_in/value.h"

namespace stand_in {

struct Request {
  std::uint8_t op = 0;
  Value params;  // a map, or nil when the client sent none

  const Map* ParamsMap() const { return params.AsMap(); }
};

// Reads a decoded client message. Empty, with error set, when it is not a map, has no
// integer code 0 to 255 under key 0, or holds something other than a map or nil under key 1.
std::optional<Request> ParseRequest(const Value& message, std::string* error = nullptr);

struct Reply {
  std::uint8_t op = 0;
  std::optional<Map> params;        // key 1, left out when empty-handed
  std::string debug_message;        // key 2, left out when empty
  std::int16_t return_code = 200;   // key 3, always written
  std::optional<Value> additional;  // key 4

  Value ToValue() const;

  static Reply Ok(std::uint8_t op, std::optional<Map> params = std::nullopt);
  static Reply Error(std::uint8_t op, std::int16_t return_code, std::string debug_message = {});
};

// The answer of a custom operation: payload out, with a return code and debug text.
struct OperationAnswer {
  Map payload;
  std::int16_t return_code = 200;
  std::string debug_message;

  Reply ToReply(std::uint8_t code) const;
};

// {0: 101} in the shortest form, 81 00 65.
Value PongMessage();

// The request a client writes: {i32 0: u8 op, i32 1: params}.
Value ClientRequest(std::uint8_t op, Value params);

}  // namespace stand_in
