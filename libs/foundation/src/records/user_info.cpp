/*
 * Reads a stored push identifier from preferences and converts user records to and from JSON under
 * matching keys.
 */
#include "core/records/user_info.h"

#include <nlohmann/json.hpp>

#include "core/records/json_fields.h"
#include "core/storage/persistent_storage_keys.h"
#include "engine/preferences.h"

namespace core {

std::string GetOneSignalId(const engine::Preferences& preferences) {
  // The empty string is the fallback handed to the preferences, so callers should expect an empty
  // result.
  return preferences.GetString(PersistentStorageKeys::OneSignal_UserId, "");
}

void to_json(nlohmann::json& j, const UserInfo& info) {
  j = nlohmann::json{{"AccId", info.acc_id},
                     {"Name", info.name},
                     {"AvatarUrl", info.avatar_url},
                     {"AccType", info.acc_type}};
}

// Fields are assigned one by one, so a throwing Read leaves the earlier ones changed.
void from_json(const nlohmann::json& j, UserInfo& info) {
  json_fields::Read(j, "AccId", info.acc_id);
  json_fields::Read(j, "Name", info.name);
  json_fields::Read(j, "AvatarUrl", info.avatar_url);
  json_fields::Read(j, "AccType", info.acc_type);
}

}  // namespace core
