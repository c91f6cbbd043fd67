#pragma once
// Asking the game server for a one-time code to sign in to the same account elsewhere, and
// showing the code once it has come. Frame loop only.
//
// The request starts a 59-second cooldown and sends custom operation 67 with an empty payload;
// no reply is awaited (the code comes by push notification). A request during the cooldown
// does nothing. The code is shown in the shared system-message popup, which the popup's scene
// provides through a resource locator while it is loaded; without it the code cannot be shown
// and a warning is logged.

#include <memory>
#include <string>

#include "core/commands/next_commands.h"
#include "core/composition/resource_locator.h"
#include "core/signals/system_message_signal.h"
#include "engine/container.h"
#include "wire/auth/external_auth_model.h"
#include "wire/messaging/sender.h"

namespace core::auth {

// Starts the shared system-message popup with a request, without awaiting its button.
class ISystemMessageLauncher {
 public:
  virtual ~ISystemMessageLauncher() = default;
  virtual void Launch(SystemMessageConfigurationSignal request) = 0;
};

// The popup request that shows a sign-in code: title "system/auth_code_title", the code drawn
// large, one green button "system/auth_code_ok_btn"; icon, close button and blur on.
SystemMessageConfigurationSignal AuthCodeRequest(const std::string& code);

class SendRequestForExternalAuthCodeCommand final : public next::IActionCommand<> {
 public:
  static constexpr int kCooldownTime = 59;

  using Inject = engine::Inject<ISender, IExternalAuthModel>;
  SendRequestForExternalAuthCodeCommand(std::shared_ptr<ISender> sender,
                                        std::shared_ptr<IExternalAuthModel> auth_model)
      : sender_(std::move(sender)), auth_model_(std::move(auth_model)) {}

  void Execute() override;

 private:
  std::shared_ptr<ISender> sender_;
  std::shared_ptr<IExternalAuthModel> auth_model_;
};

class ShowAuthCodeSystemMessageCommand final : public next::IActionCommand<std::string> {
 public:
  using Inject = engine::Inject<IResourceProvider<ISystemMessageLauncher>>;
  explicit ShowAuthCodeSystemMessageCommand(
      std::shared_ptr<IResourceProvider<ISystemMessageLauncher>> system_message)
      : system_message_(std::move(system_message)) {}

  void Execute(std::string code) override;

 private:
  std::shared_ptr<IResourceProvider<ISystemMessageLauncher>> system_message_;
};

}  // namespace core::auth
