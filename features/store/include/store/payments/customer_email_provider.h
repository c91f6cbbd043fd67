#pragma once
// Where the payment relay's customer e-mail comes from: the preference "Email_" + the device
// user id, which the sign-in writes when a social profile brings an e-mail. The client never
// asks the player for one. Frame loop only.

#include <memory>
#include <string>

#include "engine/preferences.h"

namespace store {

class ICustomerEmailProvider {
 public:
  virtual ~ICustomerEmailProvider() = default;
  virtual bool IsDefined() const = 0;
  // The stored text and true, or an empty text and false.
  virtual bool TryGet(std::string& email) const = 0;
  // The stored text, or an empty text.
  virtual std::string Get() const = 0;
};

class PreferencesCustomerEmailProvider final : public ICustomerEmailProvider {
 public:
  PreferencesCustomerEmailProvider(std::shared_ptr<engine::Preferences> preferences,
                                   const std::string& user_id)
      : preferences_(std::move(preferences)), key_("Email_" + user_id) {}

  bool IsDefined() const override { return preferences_->HasKey(key_); }
  bool TryGet(std::string& email) const override {
    email = Get();
    return IsDefined();
  }
  std::string Get() const override { return preferences_->GetString(key_); }

 private:
  std::shared_ptr<engine::Preferences> preferences_;
  std::string key_;
};

}  // namespace store
