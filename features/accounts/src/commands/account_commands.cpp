/*
 * Changes which account the client plays as, and returns it to the login screen. The first two
 * commands edit the shared UserInfo and save it to the preferences in the same run, so the copy in
 * memory and the stored one stay in step.
 */
#include "accounts/commands/account_commands.h"

#include "accounts/models/user_info_store.h"
#include "core/scenes/scene_names.h"

namespace accounts {

HandleGotUserInfoCommand::HandleGotUserInfoCommand(std::shared_ptr<core::UserInfo> user_info,
                                                   std::shared_ptr<engine::SignalBus> signal_bus,
                                                   std::shared_ptr<core::IAnalyticEvents> analytics,
                                                   std::shared_ptr<core::IClientInfo> client_info,
                                                   std::shared_ptr<engine::Preferences> preferences)
    : user_info_(std::move(user_info)),
      signal_bus_(std::move(signal_bus)),
      analytics_(std::move(analytics)),
      client_info_(std::move(client_info)),
      preferences_(std::move(preferences)) {}

core::ExecutionResult HandleGotUserInfoCommand::Execute() {
  // The account is filled in and saved before LoginCompletedSignal goes out, so its subscribers,
  // such as the lobby connection, already read the new one.
  user_info_->acc_id = arguments_.id;
  user_info_->name = arguments_.name;
  user_info_->avatar_url = arguments_.url;
  user_info_->acc_type = arguments_.acc_type;
  // An address the client already knows is kept; the provider's fills only an empty one.
  if (client_info_->GetUserEmail().empty() && !arguments_.email.empty()) {
    client_info_->SetUserEmail(arguments_.email);
  }
  SaveUserInfo(*preferences_, *user_info_);
  signal_bus_->Fire(completed_);
  analytics_->Login(AuthTypeName(arguments_.acc_type), true);
  return core::ExecutionResult::Success();
}

core::ExecutionResult UnbindUserInfoCommand::Execute() {
  // Must come before the reset: SocialManager picks the adapter by the stored account type, and a
  // guest has none, so the provider would stay signed in.
  if (user_info_->acc_type != static_cast<int>(AuthType::Custom)) social_manager_->Logout();
  *user_info_ = GuestUserInfo();
  SaveUserInfo(*preferences_, *user_info_);
  return core::ExecutionResult::Success();
}

core::ExecutionResult MoveToLoginScreenCommand::Execute() {
  connection_->Disconnect();
  scenes_->DeactivateAllActiveScenes();
  scenes_->LoadAndActivate(core::SceneNames::Lobby_Background);
  scenes_->LoadAndActivate(core::SceneNames::LoginScreen);
  return core::ExecutionResult::Success();
}

}  // namespace accounts
