#pragma once
// The login screen's presenter. Frame loop only.
//
// Initialize: the view shows the model's state (now and on every change) and plays the logo's
// intro while the first logo pause runs; the guest button fires LoginAsGuestSignal (this
// scene's), the social button AuthSocialPopupSignal without callbacks. While the scene is
// active (BindCustomAuthFailed to UnbindCustomAuthFailed) a custom-authentication refusal with
// exactly "Version not allowed" shows the force-update message; any other text is ignored.

#include <memory>
#include <string>
#include <tuple>

#include "accounts/api/auth_social_signals.h"
#include "accounts/login/login_screen_model.h"
#include "accounts/services/custom_auth_failures.h"
#include "accounts/views/login_screen_view.h"
#include "core/feature_signals/account_signals.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace accounts {

struct LoginAsGuestSignal {};

class LoginScreenPresenter final : public core::DisposablePresenter,
                                   public engine::IInitializable,
                                   public views::ILoginScreenViewDelegate {
 public:
  static constexpr const char* FORCE_UPDATE_KEY = "Version not allowed";

  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::ILoginScreenView,
                                IReactiveLoginScreenModel, ICustomAuthFailures>;
  LoginScreenPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                       std::shared_ptr<views::ILoginScreenView> view,
                       std::shared_ptr<IReactiveLoginScreenModel> model,
                       std::shared_ptr<ICustomAuthFailures> auth_failures);
  ~LoginScreenPresenter() override;

  void Initialize() override;
  void Dispose() override;
  void BindCustomAuthFailed();
  void UnbindCustomAuthFailed() { auth_failed_.Dispose(); }
  void HandleCustomAuthFailed(const std::string& debug_message);

  void OnGuestPressed() override { signal_bus_->Fire(login_as_guest_); }
  void OnSocialPressed() override { signal_bus_->Fire(auth_social_popup_); }

 private:
  std::shared_ptr<views::ILoginScreenView> view_;
  std::shared_ptr<IReactiveLoginScreenModel> model_;
  std::shared_ptr<ICustomAuthFailures> auth_failures_;
  LoginAsGuestSignal login_as_guest_;
  AuthSocialPopupSignal auth_social_popup_;
  engine::Disposable auth_failed_;
};

}  // namespace accounts
