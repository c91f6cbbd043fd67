#pragma once
// The signed-in account as the sign-in flow keeps it (the "User_Info" preference). Plain data.
//
// JSON form: {"AccId": string, "Name": string, "AvatarUrl": string, "AccType": int}.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Preferences;
}

namespace core {

struct UserInfo {
  std::string acc_id;  // the account id at the sign-in provider
  std::string name;
  std::string avatar_url;
  int acc_type = 0;  // the sign-in provider's account type

  friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

// The push service's user id as the push integration stored it; "" before any registration.
std::string GetOneSignalId(const engine::Preferences& preferences);

void to_json(nlohmann::json& j, const UserInfo& info);
void from_json(const nlohmann::json& j, UserInfo& info);

}  // namespace core
