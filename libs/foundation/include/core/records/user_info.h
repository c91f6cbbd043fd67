#pragma once
// The signed-in account as the sign-in flow keeps it (the "User_Info" preference). Plain data.
//
// JSON form: {"AccId": string, "Name": string, "AvatarUrl": string, "AccType": int}.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace core {

struct UserInfo {
  std::string acc_id;  // the account id at the sign-in provider
  std::string name;
  std::string avatar_url;
  int acc_type = 0;  // the sign-in provider's account type

  friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

void to_json(nlohmann::json& j, const UserInfo& info);
void from_json(const nlohmann::json& j, UserInfo& info);

}  // namespace core
