/*
 * Wires the settings popup into its dependency container: it binds the config, the auth-code view,
 * the presenters and the commands, then routes three signals to them. A back press runs the close
 * command, a login signal opens the social sign-in popup, and a mode signal goes to the presenter.
 */
#include "lobby/settings/settings_popup_installer.h"

#include <string>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"

namespace lobby {

void SocialLoginCommand::Execute() {
  accounts::AuthSocialPopupSignal popup;
  // Captures a copy of move_ rather than this, so the callback doesn't rely on the command when
  // sign-in succeeds later.
  popup.on_success = [move = move_] { move->MoveToLoginScreen(); };
  bus_->Fire(popup);
}

void SettingsPopupInstaller::InstallBindings(engine::Container& container) const {
  container.BindInstance(std::make_shared<SettingsPopupConfig>(config));
  container.Bind<SettingsAuthCodeView>().AsSingle();
  // The interface resolves to the single SettingsAuthCodeView, the same object the presenter
  // receives, so caption and button state exist once.
  container.Bind<core::auth::IGenerateAuthCodeView>().FromMethod(
      [](engine::Container& c) -> std::shared_ptr<core::auth::IGenerateAuthCodeView> {
        return c.Resolve<SettingsAuthCodeView>();
      });
  container.BindInterfacesAndSelfTo<SettingsPresenter>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<core::auth::ExternalAuthPresenter>().AsSingle().NonLazy();
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_Settings, std::string(core::SceneNames::Popup_Settings));
  container.Bind<SocialLoginCommand>().AsSingle();
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupCommand>(
          [](core::ClosePopupCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::LoginSignal>()
      .ToMethod<SocialLoginCommand>([](SocialLoginCommand& c, core::LoginSignal&) { c.Execute(); })
      .FromResolve();
  container.BindSignal<core::SettingsPopupModeSignal>()
      .ToMethod<SettingsPresenter>(
          [](SettingsPresenter& p, core::SettingsPopupModeSignal& s) { p.UpdateViewMode(s); })
      .FromResolve();
}

}  // namespace lobby
