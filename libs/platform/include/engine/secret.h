#pragma once
// A secret as a log argument: it only ever formats masked, so a log line cannot show it in
// the clear whatever the call site does.
//
// Any thread. Wrap authentication values, tokens and receipts (Token), e-mail addresses
// (Email), user ids (UserId), and links whose query or path may carry tokens (Link):
//   log.Info("signed in as {}", engine::Secret::UserId(user_id));
// The clear value is kept for nobody: a Secret is for logging, never for sending.

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Secret {
 public:
  enum class Kind { kToken, kEmail, kUserId, kLink };

  static Secret Token(std::string_view value) { return Secret(Kind::kToken, value); }
  static Secret Email(std::string_view value) { return Secret(Kind::kEmail, value); }
  static Secret UserId(std::string_view value) { return Secret(Kind::kUserId, value); }
  static Secret Link(std::string_view value) { return Secret(Kind::kLink, value); }

  Kind GetKind() const { return kind_; }
  // The masked text (engine/log_mask.h by kind); the only text a Secret gives out.
  std::string Masked() const;

 private:
  Secret(Kind kind, std::string_view value) : kind_(kind), value_(value) {}
  Kind kind_;
  std::string value_;
};

inline std::ostream& operator<<(std::ostream& out, const Secret& secret) {
  return out << secret.Masked();
}

}  // namespace engine

template <>
struct fmt::formatter<engine::Secret> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const engine::Secret& secret, FormatContext& context) const {
    const std::string masked = secret.Masked();
    return fmt::formatter<std::string_view>::format(masked, context);
  }
};
