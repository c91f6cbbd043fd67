/*
 * Runs the social sign-in popup from loading its scene to unloading it, and wires it into the
 * container. ShowAuthSocialPopupCommand loads the scene, fetches the popup command and awaits it;
 * that command activates the scene, then loops over a choice and its outcome. The presenter turns
 * button presses into results of the action source the loop awaits. A provider choice leaves as a
 * signal bound to SocialManager::Login, and the answer returns over the signal bus. Both commands
 * clean up before they rethrow an error.
 */
#include "accounts/auth_social/auth_social_popup.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "accounts/models/auth_type.h"
#include "accounts/social/social_manager.h"
#include "core/composition/container_extensions.h"
#include "core/feature_signals/account_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "engine/completion_source.h"
#include "engine/disposable.h"
#include "engine/task_delays.h"

namespace accounts {

engine::Task<std::optional<bool>> WaitForAuthorizationProcessCommand::Execute() {
  // Shared with both handlers by value, so the source outlives whichever of them runs last. The
  // first answer wins; TrySetResult lets a second one pass without effect.
  auto outcome = std::make_shared<engine::TaskCompletionSource<bool>>();
  // Subscribed before the caller fires the sign-in, so an answer given at once is not missed.
  engine::CompositeDisposable subscriptions;
  subscriptions.Add(bus_->Subscribe<core::LoginCompletedSignal>(
      [outcome](core::LoginCompletedSignal&) { outcome->TrySetResult(true); }));
  subscriptions.Add(bus_->Subscribe<core::GetUserInfoFailedSignal>(
      [outcome](core::GetUserInfoFailedSignal&) { outcome->TrySetResult(false); }));
  // Three results: true for a completed sign-in, false for a reported failure, nullopt when
  // neither signal came within outcome_timeout. The popup's loop treats each differently.
  std::optional<bool> result;
  try {
    result = co_await engine::WithTimeout(*loop_, outcome->Task(),
                                          engine::Seconds(timings_->outcome_timeout.count()));
  } catch (const engine::TaskTimedOut&) {
    result = std::nullopt;
  }
  // Dropped as soon as the wait ends, so every round of the popup's loop listens through
  // subscriptions of its own.
  subscriptions.Dispose();
  co_return result;
}

void AuthSocialPresenter::Initialize() {
  // Set before the view is shown, so that the first press already finds its receiver.
  view_->SetDelegate(this);
  using L = core::LocalizationManager;
  views::AuthSocialViewData data;
  data.title = L::GetTranslation("auth_social/title");
  data.close_text = L::GetTranslation("auth_social/close");
  // This client offers no Sign in with Apple: its button stays hidden.
  data.google_text = L::GetTranslation("auth_social/google_play");
  data.vk_text = L::GetTranslation("auth_social/vk");
  data.facebook_text = L::GetTranslation("auth_social/facebook");
  view_->Show(data);
}

void AuthSocialPresenter::Dispose() {
  // The view was given a plain pointer to this presenter, so it must let go of it before the
  // presenter is torn down.
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

void AuthSocialPresenter::OnClosePressed() {
  // A Try call, because a double tap, or a tap while a sign-in is still running, can find the
  // round's choice already made.
  actions_->TrySetResult(AuthSocialActionType::Close);
}

void AuthSocialPresenter::OnProviderPressed(views::SocialProvider provider) {
  switch (provider) {
    case views::SocialProvider::Facebook:
      actions_->TrySetResult(AuthSocialActionType::Facebook);
      return;
    case views::SocialProvider::Vk:
      actions_->TrySetResult(AuthSocialActionType::Vk);
      return;
    case views::SocialProvider::GooglePlay:
      actions_->TrySetResult(AuthSocialActionType::GooglePlay);
      return;
    case views::SocialProvider::Apple:
      return;  // hidden on this client
  }
}

// Sends the choice to the handlers installed by AuthSocialSceneInstaller. Close has no signal; the
// loop leaves before it gets here with that choice.
void AuthSocialPopupCommand::FireSignIn(AuthSocialActionType choice) {
  switch (choice) {
    case AuthSocialActionType::Apple:
      bus_->Fire(apple_);
      return;
    case AuthSocialActionType::Facebook:
      bus_->Fire(facebook_);
      return;
    case AuthSocialActionType::Vk:
      bus_->Fire(vk_);
      return;
    case AuthSocialActionType::GooglePlay:
      bus_->Fire(play_games_);
      return;
    case AuthSocialActionType::Close:
      return;
  }
}

// on_failed can run once per failed attempt, on_success at most once, and Close calls neither. A
// failed VK attempt followed by a good Facebook one gives on_failed, then on_success. Cancelling
// while a choice is awaited calls on_failed; cancelling during the activation calls nothing.
engine::Task<void> AuthSocialPopupCommand::Execute(std::function<void()> on_failed,
                                                   std::function<void()> on_success,
                                                   engine::CancellationToken token) {
  const std::string scene(core::SceneNames::AuthSocial);
  // Either callback may be empty, and calling an empty std::function would throw.
  const auto call = [](const std::function<void()>& callback) {
    if (callback) callback();
  };
  // C++ forbids co_await inside a catch block, so the error is kept here and rethrown once the
  // scene has been hidden.
  std::exception_ptr failure;
  try {
    co_await activate_->Execute(scene, token);
    for (;;) {
      // Prepared anew for each round, since after a failed attempt the source still holds the
      // previous choice.
      actions_->Initialize(token);
      AuthSocialActionType choice;
      try {
        choice = co_await actions_->Task();
      } catch (const engine::TaskCancelled&) {
        call(on_failed);
        break;
      }
      if (choice == AuthSocialActionType::Close) break;
      auto outcome = wait_->Execute();
      FireSignIn(choice);
      // The wait takes no token: if the caller cancels during a sign-in, the popup still stays
      // until an answer or the timeout.
      const std::optional<bool> signed_in = co_await std::move(outcome);
      // Comparing the optional with true fails for both false and nullopt, so a failure and a
      // silence both go on to on_failed.
      if (signed_in == true) {
        call(on_success);
        break;
      }
      call(on_failed);
      // No answer at all: leave, as a cancellation does; a failure offers the choice again.
      if (!signed_in) break;
    }
  } catch (const engine::TaskCancelled&) {
    // A cancelled caller is not an error of the popup.
  } catch (...) {
    failure = std::current_exception();
  }
  actions_->Dispose();
  // Hidden in every case; a cancelled caller's token would skip the hide.
  co_await deactivate_->Execute(scene, engine::CancellationToken());
  if (failure) std::rethrow_exception(failure);
}

engine::Task<void> ShowAuthSocialPopupCommand::Execute(std::function<void()> on_failed,
                                                       std::function<void()> on_success,
                                                       engine::CancellationToken token) {
  const std::string scene(core::SceneNames::AuthSocial);
  std::exception_ptr failure;
  try {
    co_await load_->Execute(scene, token);
    // Fetched only after the load, because the scene's own installer binds the popup command.
    auto popup = popup_->Get();
    if (!popup) throw std::logic_error("The social sign-in scene provides no popup command");
    co_await popup->Execute(std::move(on_failed), std::move(on_success), token);
  } catch (...) {
    // Cancellation is kept here as well: a cancelled load reaches the caller as an exception after
    // the unload, whereas the popup command swallows a cancellation of its own.
    failure = std::current_exception();
  }
  // Unloaded in every case, to its end: a cancelled token would leave the scene loaded.
  co_await unload_->Execute(scene, engine::CancellationToken());
  // The transition object is optional, and is told to unload only if it still counts this scene as
  // active.
  if (scene_transition_ && scene_transition_->IsActive(scene)) scene_transition_->Unload(scene);
  if (failure) std::rethrow_exception(failure);
}

void AuthSocialInstaller::InstallBindings(engine::Container& container) {
  container.Bind<ShowAuthSocialPopupCommand>().AsSingle();
  container.BindSignal<AuthSocialPopupSignal>()
      .ToMethod<ShowAuthSocialPopupCommand>(
          [](ShowAuthSocialPopupCommand& command, AuthSocialPopupSignal& signal) {
            // The signal's sender is not kept waiting; it learns the outcome through the two
            // callbacks. No token is passed, so the sender cannot cancel the popup.
            engine::FireAndForget(command.Execute(signal.on_failed, signal.on_success),
                                  "the social sign-in popup");
          })
      .FromResolve();
}

namespace {

// Captures the type by value because the handler runs long after this function has returned.
template <class Signal>
void SignInOn(engine::Container& container, AuthType type) {
  container.BindSignal<Signal>()
      .template ToMethod<SocialManager>(
          [type](SocialManager& manager, Signal&) { manager.Login(type); })
      .FromResolve();
}

}  // namespace

void AuthSocialSceneInstaller::InstallBindings(engine::Container& container) const {
  container.BindInstance(std::make_shared<AuthSocialTimings>(timings));
  container.Bind<core::IAuthSocialPopupCommand, AuthSocialPopupCommand>().AsSingle();
  core::ContainerExtensions::RegisterSingletonResourceProvider<core::IAuthSocialPopupCommand>(
      container);
  container.Bind<AuthSocialActionSource>().AsSingle();
  container.Bind<WaitForAuthorizationProcessCommand>().AsSingle();
  container.BindInterfacesTo<AuthSocialPresenter>().AsSingle();
  // These close the circle for FireSignIn: the signal starts the adapter's login, a failure comes
  // back as GetUserInfoFailedSignal, and a profile becomes LoginCompletedSignal once
  // HandleGotUserInfoCommand has stored it.
  SignInOn<core::LoginWithFacebookSignal>(container, AuthType::FB);
  SignInOn<core::LoginWithVkSignal>(container, AuthType::VK);
  SignInOn<core::LoginWithAppleSignal>(container, AuthType::Apple);
  SignInOn<core::LoginWithGooglePlayGamesSignal>(container, AuthType::GPGS);
}

}  // namespace accounts
