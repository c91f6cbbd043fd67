/*
 * Renders response keys as text for logs, for example "Kind = Event, GroupCode = 10, ActionCode =
 * 12"; a kind outside the enum prints as its number.
 */
#include "wire/messaging/response_key.h"

namespace core {

std::string ToString(ResponseKey::Kind kind) {
  switch (kind) {
    case ResponseKey::Kind::Event:
      return "Event";
    case ResponseKey::Kind::OpCustom:
      return "OpCustom";
    case ResponseKey::Kind::Ping:
      return "Ping";
  }
  return std::to_string(static_cast<int>(kind));
}

std::string ResponseKey::ToString() const {
  // Qualified because the member ToString hides the namespace function.
  return "Kind = " + ::core::ToString(kind_) + ", GroupCode = " + std::to_string(group_code_) +
         ", ActionCode = " + std::to_string(action_code_);
}

std::ostream& operator<<(std::ostream& out, const ResponseKey& key) {
  return out << key.ToString();
}

}  // namespace core
