#pragma once
// The settings popup's scene installer. The scene's root view binds views::ISettingsView
// before it runs; the project container binds the application settings, the player, the
// sign-in record, the URL opener, the external-auth cooldown and its request command, and
// IMoveToLoginScreen. Frame loop only.
//
// Binds the presenter and the external-auth presenter over the view's code button; the close
// command for context Popup_Settings, run by HardwareBackPressSignal (it gives the lobby its
// context back unless a game runs); LoginSignal to SocialLoginCommand; and the popup's mode
// signal to the presenter's form. Signing out (LogoutSignal) is bound project-wide, so a
// deletion the web service accepts after the popup closed still signs out.

#include <memory>

#include "accounts/api/auth_social_signals.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/settings/settings_presenter.h"

namespace lobby {

// Opens the social sign-in popup without waiting for it; a linked account goes back to the
// login screen (which signs in with it), a cancelled one changes nothing.
class SocialLoginCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus, IMoveToLoginScreen>;
  SocialLoginCommand(std::shared_ptr<engine::SignalBus> bus,
                     std::shared_ptr<IMoveToLoginScreen> move)
      : bus_(std::move(bus)), move_(std::move(move)) {}
  void Execute();

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<IMoveToLoginScreen> move_;
};

struct SettingsPopupInstaller {
  SettingsPopupConfig config;
  void InstallBindings(engine::Container& container) const;
};

}  // namespace lobby
