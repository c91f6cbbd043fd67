#include "accounts/models/user_info_store.h"

#include <nlohmann/json.hpp>

namespace accounts {

core::UserInfo GuestUserInfo() {
  return core::UserInfo{};
}

core::UserInfo LoadUserInfo(const engine::Preferences& preferences) {
  const std::string text = preferences.GetString(kUserInfoKey, "");
  if (text.empty()) return GuestUserInfo();
  try {
    const auto json = nlohmann::json::parse(text);
    if (!json.is_object()) return GuestUserInfo();
    core::UserInfo info;
    from_json(json, info);
    return info;
  } catch (const nlohmann::json::exception&) {
    // A damaged record keeps the guest path open rather than locking the player out.
    return GuestUserInfo();
  }
}

void SaveUserInfo(engine::Preferences& preferences, const core::UserInfo& info) {
  // ordered_json keeps the record's own key order.
  nlohmann::ordered_json json;
  json["AccId"] = info.acc_id;
  json["Name"] = info.name;
  json["AvatarUrl"] = info.avatar_url;
  json["AccType"] = info.acc_type;
  preferences.SetString(kUserInfoKey, json.dump());
  preferences.Save();
}

}  // namespace accounts
