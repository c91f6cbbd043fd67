#pragma once
// The scene "Login": its model, presenter, commands and chains in the scene's container, and
// the wiring below, in this order (two handlers of one trigger run in this order):
//
//   this scene activated     ConnectToLobbyAfterCheckIfUserLoggedInChain, TryReconnectingCommand,
//                            the presenter's BindCustomAuthFailed
//   this scene deactivated   the presenter's UnbindCustomAuthFailed
//   LoginCompletedSignal     ConnectToLobbyAfterLoginCommand
//   LoginAsGuestSignal       ConnectToLobbyAfterLoginCommand, the analytics login ("Guest", true)
//   LoginWith... (four)      LoginScreenAuthenticationCommand(true)
//   GetUserInfoFailedSignal  LoginScreenAuthenticationCommand(false)
//   a ForceUpdate message    IConnectionTasks::Disconnect
//   TryReconnectingAgain     TryReconnectingCommand
//   player info (130)        MoveToLobbyChain
//   settings (145)           SetupRemoteAssetsServerCommand
//   LostConnectionSignal     LostConnection = true, TryReconnectingCommand
//   RestoredConnectionSignal LostConnection = false
//
// The container (or a parent) must bind ICustomAuthFailures, IAdvertisingConsent,
// core::IAnalyticEvents, the account record and the project-wide services. Frame loop.

#include <memory>

#include "accounts/login/login_commands.h"
#include "accounts/login/move_to_lobby.h"
#include "accounts/views/login_screen_view.h"
#include "engine/container.h"

namespace accounts {

struct LoginSceneTimings {
  LoginTimings login;
  MoveToLobbyTimings move_to_lobby;
};

class LoginScreenInstaller {
 public:
  LoginScreenInstaller(std::shared_ptr<views::ILoginScreenView> view,
                       LoginSceneTimings timings = {})
      : view_(std::move(view)), timings_(timings) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ILoginScreenView> view_;
  LoginSceneTimings timings_;
};

}  // namespace accounts
