#pragma once
// The authentication parameters sent on every connect. Only `Params()` travels; the type and
// user id stay on the client. Values are secrets: never log them.
// Frame loop (read on the connect thread too, once set before connecting).

#include <optional>
#include <string>
#include <string_view>

#include "ostrin/codes.h"
#include "ostrin/hashtable.h"

namespace ostrin {

class AuthenticationValues {
 public:
  CustomAuthenticationType AuthType() const { return auth_type_; }
  void SetAuthType(CustomAuthenticationType type) { auth_type_ = type; }
  const std::optional<std::string>& UserId() const { return user_id_; }
  void SetUserId(std::optional<std::string> user_id) { user_id_ = std::move(user_id); }
  const OstrinHashtable& Params() const { return params_; }
  OstrinHashtable& Params() { return params_; }

  // Adds a string parameter; a key that is present is refused (false, an error line naming the
  // key, the first value kept).
  bool AddAuthParameter(std::string_view key, std::string_view value);

 private:
  CustomAuthenticationType auth_type_ = CustomAuthenticationType::None;
  std::optional<std::string> user_id_;
  OstrinHashtable params_;
};

}  // namespace ostrin
