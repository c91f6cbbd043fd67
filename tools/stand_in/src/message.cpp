/*
 * Translates between generic map values and typed requests, replies and answers. An incoming
 * message goes through ParseRequest to become a Request, while an OperationAnswer turns into a
 * Reply by ToReply and then into an integer-keyed map by ToValue. Key 0 carries the code in both
 * directions.
 */
#include "stand_in/message.h"

#include "stand_in/protocol.h"

namespace stand_in {

const char* RoleName(Role role) {
  return role == Role::kMaster ? "master" : "game";
}

// Absent parameters leave request.params at its default, while an explicit nil is copied in. A
// failure returns nullopt, and `error` may be null.
std::optional<Request> ParseRequest(const Value& message, std::string* error) {
  auto fail = [&](const char* text) -> std::optional<Request> {
    if (error != nullptr) *error = text;
    return std::nullopt;
  };
  const Map* map = message.AsMap();
  if (map == nullptr) return fail("message is not a map");
  const Value* code = map->Find(0);
  if (code == nullptr) return fail("message has no operation code");
  const std::optional<std::int64_t> number = code->AsInt();
  if (!number || *number < 0 || *number > 255) return fail("operation code is not 0 to 255");
  Request request;
  request.op = static_cast<std::uint8_t>(*number);
  if (const Value* params = map->Find(1)) {
    if (!params->IsMap() && !params->IsNil()) return fail("parameters are neither map nor nil");
    request.params = *params;
  }
  return request;
}

// Keys 1, 2 and 4 are left out when there is nothing to carry, but key 3 is written even for a
// plain success.
Value Reply::ToValue() const {
  Map message;
  message.Set(0, op);
  if (params) message.Set(1, *params);
  if (!debug_message.empty()) message.Set(2, debug_message);
  message.Set(3, return_code);
  if (additional) message.Set(4, *additional);
  return message;
}

Reply Reply::Ok(std::uint8_t op, std::optional<Map> params) {
  Reply reply;
  reply.op = op;
  reply.params = std::move(params);
  return reply;
}

Reply Reply::Error(std::uint8_t op, std::int16_t return_code, std::string debug_message) {
  Reply reply;
  reply.op = op;
  reply.return_code = return_code;
  reply.debug_message = std::move(debug_message);
  return reply;
}

Reply OperationAnswer::ToReply(std::uint8_t code) const {
  Reply reply;
  reply.op = code;
  reply.params = payload;
  reply.return_code = return_code;
  reply.debug_message = debug_message;
  return reply;
}

Value PongMessage() {
  return Map{{0, op::kPing}};
}

// Keys and code get explicit integer types here, whereas ToValue leaves that choice to the
// conversion into Value.
Value ClientRequest(std::uint8_t op, Value params) {
  Map message;
  message.Set(Value::I32(0), Value::U8(op));
  message.Set(Value::I32(1), std::move(params));
  return message;
}

}  // namespace stand_in
