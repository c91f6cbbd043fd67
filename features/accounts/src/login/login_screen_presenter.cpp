/*
 * Connects the login screen's view to its model: the screen state and the start of the logo
 * animation flow to the view, which has the presenter as its delegate. Initialize sets this up and
 * Dispose undoes it. Custom authentication failures are a separate subscription, made by
 * BindCustomAuthFailed, and one particular message among them raises the forced-update system
 * message.
 */
#include "accounts/login/login_screen_presenter.h"

#include "core/localization/localization_manager.h"
#include "kit/system_message/system_message_presets.h"

namespace accounts {

LoginScreenPresenter::LoginScreenPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                           std::shared_ptr<views::ILoginScreenView> view,
                                           std::shared_ptr<IReactiveLoginScreenModel> model,
                                           std::shared_ptr<ICustomAuthFailures> auth_failures)
    : core::DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      model_(std::move(model)),
      auth_failures_(std::move(auth_failures)) {}

// The view is shared and can outlive the presenter, so its plain delegate pointer is cleared here
// even if Dispose was not called.
LoginScreenPresenter::~LoginScreenPresenter() {
  view_->SetDelegate(nullptr);
}

void LoginScreenPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->ResetView();
  view_->SetButtonTexts(core::LocalizationManager::GetTranslation("login/play_as_guest"),
                        core::LocalizationManager::GetTranslation("login/sign_in"));
  disposables_.Add(model_->LoginScreenStateValue().Value().Subscribe(
      [this](const LoginScreenState& state) { view_->SetState(state); }));
  disposables_.Add(model_->IsLogoAnimatingValue().Changes().Subscribe([this](const bool& on) {
    if (on) view_->StartLogoAnimation();
  }));
}

void LoginScreenPresenter::Dispose() {
  // Kept apart from disposables_, so it has to be released by hand.
  auth_failed_.Dispose();
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void LoginScreenPresenter::BindCustomAuthFailed() {
  auth_failed_ = auth_failures_->Subscribe(
      [this](const std::string& debug_message) { HandleCustomAuthFailed(debug_message); });
}

void LoginScreenPresenter::HandleCustomAuthFailed(const std::string& debug_message) {
  if (debug_message == FORCE_UPDATE_KEY) {
    signal_bus_->Fire(
        core::system_message::Request(core::system_message::SystemMessagePresets::ForceUpdate()));
  }
}

}  // namespace accounts
