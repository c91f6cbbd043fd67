#pragma once
// What a route decided, before faults and the HTTP layer: a status with a body, or one of the
// special answers the HTTP layer streams (a stalled or an oversized body, a late answer).

#include <nlohmann/json.hpp>
#include <string>

namespace stand_in::web {

struct WebReply {
  enum class Kind {
    kBody,       // status, content type and body as they stand
    kStall,      // half of `body`, then the connection is held (WebServiceOptions::stall)
    kOversized,  // a body of WebServiceOptions::oversized_bytes
    kSlow,       // `body`, after WebServiceOptions::slow
  };
  Kind kind = Kind::kBody;
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::string location;  // a redirect's target
};

inline WebReply JsonReply(int status, const nlohmann::json& json) {
  WebReply reply;
  reply.status = status;
  reply.body = json.dump();
  return reply;
}

// The request's body as a JSON object, or nullptr-valued json when it is not one.
inline nlohmann::json ParseObject(const std::string& body) {
  nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  return json.is_object() ? json : nlohmann::json();
}

// A member that must be a string; nullptr when missing or of another type.
inline const std::string* StringMember(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return nullptr;
  return found->get_ptr<const std::string*>();
}

}  // namespace stand_in::web
