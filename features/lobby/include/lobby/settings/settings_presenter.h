#pragma once
// The settings popup's presenter: the four switches bound both ways to the shared application
// settings (a tap flips the setting, which stores it at once; the setting moves the knob), the
// account button by account type (a social account signs out, a guest signs in), account
// deletion after the confirmation message, the policy and terms pages, the sign-in code button
// (through the external-auth presenter), the version, and the form and player id of the last
// mode signal. Frame loop only.

#include <memory>
#include <string>

#include "core/commands/open_url_command.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/user_info.h"
#include "core/settings/application_settings.h"
#include "core/settings/persistent_storage_url.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "lobby/views/settings_view.h"
#include "wire/auth/external_auth_presenter.h"

namespace lobby {

// What the build gives the popup: its version text and the hosts of the two pages.
struct SettingsPopupConfig {
  std::string version;
  core::PersistentStorageURLConfig pages;
};

// The sign-in code button of the settings view as the external-auth presenter sees it.
class SettingsAuthCodeView final : public core::auth::IGenerateAuthCodeView {
 public:
  using Inject = engine::Inject<views::ISettingsView>;
  explicit SettingsAuthCodeView(std::shared_ptr<views::ISettingsView> view)
      : view_(std::move(view)) {}
  void SetDelegate(core::auth::IGenerateAuthCodeViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void SetButtonInteractable(bool interactable) override;
  void SetButtonCaption(const std::string& caption) override;
  // The view's press of the button.
  void Press() {
    if (delegate_ != nullptr) delegate_->OnRequestCodePressed();
  }

 private:
  std::shared_ptr<views::ISettingsView> view_;
  core::auth::IGenerateAuthCodeViewDelegate* delegate_ = nullptr;
  bool interactable_ = true;
  std::string caption_;
};

class SettingsPresenter final : public core::DisposablePresenter,
                                public engine::IInitializable,
                                public views::ISettingsViewDelegate {
 public:
  using Inject = engine::Inject<views::ISettingsView, engine::SignalBus, core::ApplicationSettings,
                                core::IReactivePlayerGlobalData, core::UserInfo, core::IUrlOpener,
                                SettingsAuthCodeView, SettingsPopupConfig>;
  SettingsPresenter(std::shared_ptr<views::ISettingsView> view,
                    std::shared_ptr<engine::SignalBus> bus,
                    std::shared_ptr<core::ApplicationSettings> settings,
                    std::shared_ptr<core::IReactivePlayerGlobalData> player,
                    std::shared_ptr<core::UserInfo> user_info,
                    std::shared_ptr<core::IUrlOpener> url_opener,
                    std::shared_ptr<SettingsAuthCodeView> auth_code,
                    std::shared_ptr<SettingsPopupConfig> config);

  void Initialize() override;
  void Dispose() override;
  // Lobby form (everything) when the account and pages are to show, else the game form.
  void UpdateViewMode(const core::SettingsPopupModeSignal& signal);

  void OnSwitchTapped(views::SettingsSwitch which) override;
  void OnAccountPressed() override;
  void OnDeleteAccountPressed() override;
  void OnPrivacyPolicyPressed() override;
  void OnTermsPressed() override;
  void OnAuthCodePressed() override { auth_code_->Press(); }
  void OnClosePressed() override;

 private:
  void BindSwitch(views::SettingsSwitch which,
                  const engine::IReadOnlyReactiveProperty<bool>& value);

  std::shared_ptr<views::ISettingsView> view_;
  std::shared_ptr<core::ApplicationSettings> settings_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<core::UserInfo> user_info_;
  std::shared_ptr<core::IUrlOpener> url_opener_;
  std::shared_ptr<SettingsAuthCodeView> auth_code_;
  std::shared_ptr<SettingsPopupConfig> config_;
};

// The settings popup's texts in the current language.
views::SettingsTexts SettingsTextsInLanguage();

}  // namespace lobby
