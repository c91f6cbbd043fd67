#pragma once
// The social sign-in popup ("AuthSocial", an additive scene loaded for one opening): the
// player's choice as an awaitable action, the wait for a sign-in's outcome, the presenter,
// the popup's own sequence inside the loaded scene and the project-wide command that loads,
// runs and unloads it. Frame loop only.
//
// AuthSocialPopupCommand: show the popup, then loop: wait for a choice; Close leaves without a
// callback; a provider starts the outcome wait, then fires the provider's sign-in signal, then
// waits: true calls on_success and leaves, false calls on_failed and waits for a new choice.
// A cancelled token calls on_failed and leaves. A sign-in that reports nothing within
// `outcome_timeout` is treated like a cancellation (on_failed, popup closed), so the popup
// never sits with inert buttons. The popup is hidden in every case; errors other than the
// cancellation reach the caller.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "accounts/api/auth_social_signals.h"
#include "accounts/views/auth_social_view.h"
#include "core/commands/completion_sources.h"
#include "core/composition/resource_locator.h"
#include "core/feature_signals/account_signals.h"
#include "core/presenters/disposable_presenter.h"
#include "core/scenes/async_scene_commands.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace accounts {

enum class AuthSocialActionType : std::int32_t {
  Close = 0,
  Apple = 1,
  Facebook = 2,
  Vk = 3,
  GooglePlay = 4
};

class AuthSocialActionSource final : public core::ScopedCompletionSource<AuthSocialActionType> {};

struct AuthSocialTimings {
  // A sign-in may pass through another app (a browser, the provider's own): two minutes.
  std::chrono::duration<double> outcome_timeout = std::chrono::seconds(120);
};

// Gives true on LoginCompletedSignal and false on GetUserInfoFailedSignal, whichever comes
// first after the call; nothing (std::nullopt) when neither comes within the time-out. The
// subscriptions are made at the call, before the task is first awaited.
class WaitForAuthorizationProcessCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus, engine::FrameLoop, AuthSocialTimings>;
  WaitForAuthorizationProcessCommand(std::shared_ptr<engine::SignalBus> bus,
                                     std::shared_ptr<engine::FrameLoop> loop,
                                     std::shared_ptr<AuthSocialTimings> timings)
      : bus_(std::move(bus)), loop_(std::move(loop)), timings_(std::move(timings)) {}

  engine::Task<std::optional<bool>> Execute();

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<AuthSocialTimings> timings_;
};

// Presses become choices; the Apple button is hidden, the other three shown.
class AuthSocialPresenter final : public core::DisposablePresenter,
                                  public engine::IInitializable,
                                  public views::IAuthSocialViewDelegate {
 public:
  using Inject = engine::Inject<views::IAuthSocialView, AuthSocialActionSource>;
  AuthSocialPresenter(std::shared_ptr<views::IAuthSocialView> view,
                      std::shared_ptr<AuthSocialActionSource> actions)
      : view_(std::move(view)), actions_(std::move(actions)) {}
  void Initialize() override;
  void Dispose() override;
  void OnClosePressed() override;
  void OnProviderPressed(views::SocialProvider provider) override;

 private:
  std::shared_ptr<views::IAuthSocialView> view_;
  std::shared_ptr<AuthSocialActionSource> actions_;
};

class AuthSocialPopupCommand final : public core::IAuthSocialPopupCommand {
 public:
  using Inject = engine::Inject<core::next::ActivateLoadedSceneAsyncChain,
                                core::next::DeactivateLoadedSceneAsyncChain, AuthSocialActionSource,
                                WaitForAuthorizationProcessCommand, engine::SignalBus>;
  AuthSocialPopupCommand(std::shared_ptr<core::next::ActivateLoadedSceneAsyncChain> activate,
                         std::shared_ptr<core::next::DeactivateLoadedSceneAsyncChain> deactivate,
                         std::shared_ptr<AuthSocialActionSource> actions,
                         std::shared_ptr<WaitForAuthorizationProcessCommand> wait,
                         std::shared_ptr<engine::SignalBus> bus)
      : activate_(std::move(activate)),
        deactivate_(std::move(deactivate)),
        actions_(std::move(actions)),
        wait_(std::move(wait)),
        bus_(std::move(bus)) {}

  engine::Task<void> Execute(std::function<void()> on_failed, std::function<void()> on_success,
                             engine::CancellationToken token) override;

 private:
  void FireSignIn(AuthSocialActionType choice);

  std::shared_ptr<core::next::ActivateLoadedSceneAsyncChain> activate_;
  std::shared_ptr<core::next::DeactivateLoadedSceneAsyncChain> deactivate_;
  std::shared_ptr<AuthSocialActionSource> actions_;
  std::shared_ptr<WaitForAuthorizationProcessCommand> wait_;
  std::shared_ptr<engine::SignalBus> bus_;
  // One object of each signal, fired again on every attempt.
  core::LoginWithAppleSignal apple_;
  core::LoginWithFacebookSignal facebook_;
  core::LoginWithVkSignal vk_;
  core::LoginWithGooglePlayGamesSignal play_games_;
};

// Loads "AuthSocial", runs its popup command (through the resource locator) and unloads the
// scene again in every case; an earlier failure then reaches the caller unchanged.
class ShowAuthSocialPopupCommand {
 public:
  using Inject = engine::Inject<core::next::LoadSceneCommand, core::next::UnloadSceneCommand,
                                core::IResourceProvider<core::IAuthSocialPopupCommand>,
                                engine::Optional<core::SceneTransitionController>>;
  ShowAuthSocialPopupCommand(
      std::shared_ptr<core::next::LoadSceneCommand> load,
      std::shared_ptr<core::next::UnloadSceneCommand> unload,
      std::shared_ptr<core::IResourceProvider<core::IAuthSocialPopupCommand>> popup,
      std::shared_ptr<core::SceneTransitionController> scene_transition = nullptr)
      : load_(std::move(load)),
        unload_(std::move(unload)),
        popup_(std::move(popup)),
        scene_transition_(std::move(scene_transition)) {}

  engine::Task<void> Execute(std::function<void()> on_failed, std::function<void()> on_success,
                             engine::CancellationToken token = {});

 private:
  std::shared_ptr<core::next::LoadSceneCommand> load_;
  std::shared_ptr<core::next::UnloadSceneCommand> unload_;
  std::shared_ptr<core::IResourceProvider<core::IAuthSocialPopupCommand>> popup_;
  std::shared_ptr<core::SceneTransitionController> scene_transition_;
};

// Project-wide: binds ShowAuthSocialPopupCommand and runs it, without waiting, on every
// AuthSocialPopupSignal with the signal's callbacks (a failure is only logged).
struct AuthSocialInstaller {
  static void InstallBindings(engine::Container& container);
};

// The popup scene's installer; the scene's root view binds views::IAuthSocialView before it
// runs. Binds the popup command (provided project-wide while the scene lives), the action
// source, the outcome wait, the presenter and the four provider bindings (LoginWith... runs
// SocialManager::Login with its provider). The container (or a parent) must bind SocialManager.
struct AuthSocialSceneInstaller {
  AuthSocialTimings timings;
  void InstallBindings(engine::Container& container) const;
};

}  // namespace accounts
