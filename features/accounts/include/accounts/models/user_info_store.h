#pragma once
// The account record in the preferences: read once at start-up, written after every successful
// sign-in and at every sign-out. Frame loop only.
//
// The preference "User_Info" holds {"AccId", "Name", "AvatarUrl", "AccType"} in that order. A
// missing or unreadable text, or one that is not such an object, gives the guest record. Null
// strings read as empty.

#include "core/records/user_info.h"
#include "engine/preferences.h"

namespace accounts {

inline constexpr const char* kUserInfoKey = "User_Info";

core::UserInfo GuestUserInfo();
core::UserInfo LoadUserInfo(const engine::Preferences& preferences);
// Sets the preference and saves the preferences file.
void SaveUserInfo(engine::Preferences& preferences, const core::UserInfo& info);

}  // namespace accounts
