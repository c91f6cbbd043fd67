/*
 * Connects the settings view to the stored settings, the player's data and the signal bus.
 * Initialize fills in the texts and ties each switch to its setting before it registers the
 * presenter as the view's delegate. A tap only flips the stored setting; the knob follows through
 * the subscription made in BindSwitch. Account, deletion and close presses leave as signals, and
 * the two legal pages go to the URL opener. UpdateViewMode picks the form and shows the player id,
 * and Dispose detaches the view first.
 */
#include "lobby/settings/settings_presenter.h"

#include <array>

#include "core/feature_signals/account_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"
#include "kit/system_message/system_message_presets.h"

namespace lobby {
namespace {

using views::SettingsSwitch;

std::string Term(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

// Falls back to the bare argument when the translated pattern can't be formatted, so the version
// or the player id still shows.
std::string FormatTerm(std::string_view term, const std::string& argument) {
  const std::array<std::string, 1> args{argument};
  return core::TryFormatComposite(Term(term), args).value_or(argument);
}

}  // namespace

views::SettingsTexts SettingsTextsInLanguage() {
  // Filled by position: the order must match SettingsTexts, and two swapped strings would still
  // compile.
  return {Term("settings/title"),
          Term("settings/music"),
          Term("settings/sounds"),
          Term("settings/chat"),
          Term("settings/dark_theme"),
          Term("settings/on"),
          Term("settings/off"),
          Term("settings/sign_in"),
          Term("settings/sign_out"),
          Term("settings/delete_account"),
          Term("settings/privacy_policy"),
          Term("settings/terms"),
          Term("settings/close")};
}

// The view takes the button's state and caption together, but they arrive in separate calls, so
// each setter stores its half and resends the other as last set.
void SettingsAuthCodeView::SetButtonInteractable(bool interactable) {
  interactable_ = interactable;
  view_->SetAuthCodeButton(interactable_, caption_);
}

void SettingsAuthCodeView::SetButtonCaption(const std::string& caption) {
  caption_ = caption;
  view_->SetAuthCodeButton(interactable_, caption_);
}

SettingsPresenter::SettingsPresenter(std::shared_ptr<views::ISettingsView> view,
                                     std::shared_ptr<engine::SignalBus> bus,
                                     std::shared_ptr<core::ApplicationSettings> settings,
                                     std::shared_ptr<core::IReactivePlayerGlobalData> player,
                                     std::shared_ptr<core::UserInfo> user_info,
                                     std::shared_ptr<core::IUrlOpener> url_opener,
                                     std::shared_ptr<SettingsAuthCodeView> auth_code,
                                     std::shared_ptr<SettingsPopupConfig> config)
    : core::DisposablePresenter(std::move(bus)),
      view_(std::move(view)),
      settings_(std::move(settings)),
      player_(std::move(player)),
      user_info_(std::move(user_info)),
      url_opener_(std::move(url_opener)),
      auth_code_(std::move(auth_code)),
      config_(std::move(config)) {}

void SettingsPresenter::Initialize() {
  view_->SetTexts(SettingsTextsInLanguage());
  BindSwitch(SettingsSwitch::Music, settings_->MusicReactive());
  BindSwitch(SettingsSwitch::Sounds, settings_->SoundsReactive());
  BindSwitch(SettingsSwitch::Chat, settings_->ChatReactive());
  BindSwitch(SettingsSwitch::DarkTheme, settings_->ThemeReactive());
  // Any non-zero account type counts as logged in, the same test OnAccountPressed makes on the
  // stored record.
  disposables_.Add(player_->AccTypeReactive().Value().Subscribe(
      [this](const int& acc_type) { view_->SetLoggedIn(acc_type != 0); }));
  view_->SetVersion(FormatTerm("settings/version", config_->version));
  // Set last, so taps arrive only once texts and switches are filled in.
  view_->SetDelegate(this);
}

void SettingsPresenter::Dispose() {
  // The view holds a pointer to this presenter; clearing it first keeps taps out while the base
  // class disposes.
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

// The current state at once; each later change moves the knob with its animation.
void SettingsPresenter::BindSwitch(SettingsSwitch which,
                                   const engine::IReadOnlyReactiveProperty<bool>& value) {
  view_->SetSwitch(which, value.Get(), false);
  // The lambda uses this, so the subscription goes into disposables_ and must not outlive the
  // presenter.
  disposables_.Add(value.Changes().Subscribe(
      [this, which](const bool& on) { view_->SetSwitch(which, on, true); }));
}

void SettingsPresenter::UpdateViewMode(const core::SettingsPopupModeSignal& signal) {
  view_->SetForm(signal.tos_and_account_visible ? views::SettingsForm::Lobby
                                                : views::SettingsForm::Game);
  // The id is read once here, not observed: a later change shows only at the next mode signal.
  view_->SetPlayerId(
      FormatTerm("settings/player_id", std::to_string(player_->PlayerIdReactive().Get())));
}

void SettingsPresenter::OnSwitchTapped(SettingsSwitch which) {
  switch (which) {
    case SettingsSwitch::Music:
      settings_->SetMusicOn(!settings_->MusicOn());
      break;
    case SettingsSwitch::Sounds:
      settings_->SetSoundsOn(!settings_->SoundsOn());
      break;
    case SettingsSwitch::Chat:
      settings_->SetChatOn(!settings_->ChatOn());
      break;
    case SettingsSwitch::DarkTheme:
      settings_->SetIsThemeBlack(!settings_->IsThemeBlack());
      break;
  }
}

// By the stored sign-in record: a social account signs out, a guest signs in.
void SettingsPresenter::OnAccountPressed() {
  if (user_info_->acc_type != 0) {
    signal_bus_->Fire(core::LogoutSignal{});
  } else {
    // The installer binds this signal to SocialLoginCommand, which opens the sign-in popup.
    signal_bus_->Fire(core::LoginSignal{});
  }
}

// The red button of the confirmation deletes (AccountDeletionConfirmedSignal); green cancels.
void SettingsPresenter::OnDeleteAccountPressed() {
  core::SystemMessageConfigurationSignal request =
      core::system_message::SystemMessagePresets::AccountDeletionConfirmation();
  signal_bus_->Fire(request);
}

void SettingsPresenter::OnPrivacyPolicyPressed() {
  url_opener_->OpenUrl(core::PersistentStorageURL::PrivacyPolicyURL(config_->pages));
}

void SettingsPresenter::OnTermsPressed() {
  url_opener_->OpenUrl(core::PersistentStorageURL::TermsAndConditionsURL(config_->pages));
}

void SettingsPresenter::OnClosePressed() {
  // Takes the same way out as the hardware back button: the installer runs ClosePopupCommand for
  // this signal.
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

}  // namespace lobby
