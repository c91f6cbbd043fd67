/*
 * Wires the opponent search screen into its container and ties its life to the scene signals.
 * Activation stops the lobby music, initializes the presenter and starts the task that tracks the
 * search animations; deactivation disposes the presenter and stops the task. Finished animations
 * lead on to the game, while a failed network task or a back press leaves the search.
 */
#include "matchmaking/search/find_opponent_installer.h"

#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/timers/task_tracker.h"
#include "core/utils/signal_binding.h"
#include "kit/sound/sound_player.h"
#include "matchmaking/search/search_commands.h"
#include "matchmaking/search/search_opponents_presenter.h"
#include "matchmaking/search/search_signals.h"
#include "wire/connection/connection_signals.h"

namespace matchmaking {

void FindOpponentInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<views::ISearchOpponentsView>().FromInstance(view_);

  // Copied so that the filter owns its string and does not depend on the installer staying alive.
  const std::string scene = scene_name_;
  // Takes the common base signal, so one filter serves both activation and deactivation. Without
  // it, other scenes' signals would start or end this search.
  const auto of_scene = [scene](const core::SceneRelatedSignal& s) {
    return s.SceneName() == scene;
  };
  // The handlers keep this bare pointer, so the container has to outlive its signal bindings.
  auto* owner = &container;

  core::utils::DeclareAndBind<SearchAnimationsDoneSignal>(container)
      .ToMethod<MoveToGameCommand>(
          [](MoveToGameCommand& c, SearchAnimationsDoneSignal&) { c.Run(); })
      .FromResolve();

  container.BindSignal<core::SceneActivatedSignal>().When(of_scene).ToFunction(
      [owner](core::SceneActivatedSignal&) {
        owner->Resolve<core::ISoundPlayer>()->Stop(core::Sounds::MusicLobby);
      });
  container.BindSignal<core::SceneActivatedSignal>()
      .When(of_scene)
      .ToMethod<SearchOpponentsPresenter>(
          [](SearchOpponentsPresenter& p, core::SceneActivatedSignal&) { p.Initialize(); })
      .FromResolve();
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When(of_scene)
      .ToMethod<SearchOpponentsPresenter>(
          [](SearchOpponentsPresenter& p, core::SceneDeactivatedSignal&) { p.Dispose(); })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>().When(of_scene).ToFunction(
      [owner](core::SceneActivatedSignal&) {
        owner->Resolve<core::ITaskTracker>()->StartTask(kSearchingAnimationsTask);
      });
  container.BindSignal<core::SceneDeactivatedSignal>().When(of_scene).ToFunction(
      [owner](core::SceneDeactivatedSignal&) {
        owner->Resolve<core::ITaskTracker>()->StopTask(kSearchingAnimationsTask);
      });

  // Not NonLazy: the activation signal is what first asks for the presenter here. AsSingle lets
  // deactivation dispose the same object that was initialized.
  container.Bind<SearchOpponentsPresenter>().AsSingle();
  container.Bind<MoveToGameCommand>().AsSingle();
  container.Bind<LeaveSearchCommand>().AsSingle();

  // Failures and back presses carry no scene filter, unlike the scene signals above.
  container.BindSignal<core::FailedNetworkTaskSignal>()
      .ToMethod<LeaveSearchCommand>(
          [](LeaveSearchCommand& c, core::FailedNetworkTaskSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<LeaveSearchCommand>(
          [](LeaveSearchCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace matchmaking
