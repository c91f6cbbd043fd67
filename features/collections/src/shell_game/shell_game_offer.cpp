/*
 * Runs the shell game's offer on the collection scene, from showing the stars to moving into the
 * game. Activating the collection requests fresh progress, which the presenter shows. A click
 * loads the game scene in the background and asks for its assets, and the transition follows when
 * those are reported ready. The loading flag spans the wait and is cleared when the collection
 * scene is next activated.
 */
#include "collections/shell_game/shell_game_offer.h"

#include "collections/protocol/shell_game/shell_game_reply.h"
#include "core/feature_signals/effect_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/network_request_factory.h"

namespace collections {

using core::SceneNames;

// Progress has no request of its own: it comes under key 2 of the collections reply, which is why
// the whole collection data is asked for.
core::ExecutionResult RequestShellGameProgressCommand::Execute() {
  sender_->OpCustomCommand(core::MasterCode::GetCollections, core::NetworkRequestFactory::Empty());
  return core::ExecutionResult::Success();
}

// Uses the same reader as the mini game, but stores the values in the offer's own progress object.
void HandleOfferProgressCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  protocol::ApplyShellGameProgress(
      payload, {[this](std::string address) { progress_->SetRewardAddress(std::move(address)); },
                [this](int stars) { progress_->SetCurrent(stars); },
                [this](int stars) { progress_->SetTotal(stars); }});
}

engine::Task<core::ExecutionResult> PrepareShellGameCommand::Execute() {
  // A second click during preparation fails here, so the scene is not loaded twice.
  if (preparing_) co_return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  preparing_ = true;
  // Clears the flag however the coroutine ends, be it by return, exception or destruction of its
  // frame. It holds a reference to the member, so the command has to outlive the coroutine.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{preparing_};
  // Listen first: a scene loaded already reports at once.
  auto loaded = bus_->First<core::SceneLoadedSignal>(
      [](const core::SceneLoadedSignal& s) { return s.SceneName() == SceneNames::ShellGame; },
      scope_);
  // The scene is loaded without being shown; MoveToShellGameCommand makes the visible transition
  // later, once the assets are ready.
  scenes_->LoadAndDeactivate(SceneNames::ShellGame, false);
  co_await std::move(loaded);
  progress_->SetIsLoading(true);
  // The route from this signal to the data request is bound by the shell game's own installer, so
  // firing it before the scene has loaded could find no listener.
  bus_->Fire(core::PrepareShellGameAssetsSignal{});
  co_return core::ExecutionResult::Success();
}

// Runs on the assets-ready signal and not on the click, so the collection stays on screen during
// the wait.
core::ExecutionResult MoveToShellGameCommand::Execute() {
  scenes_->MakeTransition(SceneNames::ShellGame, SceneNames::Collection);
  return core::ExecutionResult::Success();
}

core::ExecutionResult ResetLoadingStateCommand::Execute() {
  progress_->SetIsLoading(false);
  return core::ExecutionResult::Success();
}

void ShellGameOfferPresenter::Initialize() {
  view_->SetDelegate(this);
  // Both numbers are read from the progress object, so either change redraws the pair. The call
  // with 0 below draws the present values, and its argument is unused.
  const auto stars = [this](int) { view_->SetStars(progress_->Current(), progress_->Total()); };
  disposables_.Add(progress_->CurrentReactive().Changes().Subscribe(stars));
  disposables_.Add(progress_->TotalReactive().Changes().Subscribe(stars));
  stars(0);
  disposables_.Add(progress_->WaitingForGameToLoad().Value().Subscribe(
      [this](bool waiting) { view_->SetRequesting(waiting); }));
}

void ShellGameOfferInstaller::InstallBindings(engine::Container& container) const {
  // Without a view binding the presenter is left out too, while the progress object, the commands
  // and the routes still work.
  if (bind_view_) {
    bind_view_(container);
    container.BindInterfacesAndSelfTo<ShellGameOfferPresenter>().AsSingle();
  }
  container.BindInterfacesAndSelfTo<ShellGameProgress>().AsSingle();
  container.Bind<MoveToShellGameCommand>().AsSingle();
  container.Bind<HandleOfferProgressCommand>().AsSingle();
  container.Bind<RequestShellGameProgressCommand>().AsSingle();
  container.Bind<PrepareShellGameCommand>().AsSingle();
  container.Bind<ResetLoadingStateCommand>().AsSingle();
  using ProgressRunner = core::OnNetworkEventRunnerOf<HandleOfferProgressCommand>;
  container.BindInterfacesTo<ProgressRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<ProgressRunner>(c.Resolve<core::INetworkEventsHub>(),
                                            c.Resolve<HandleOfferProgressCommand>());
  });
  const std::string scene(SceneNames::Collection);
  // A generic lambda, since two different signal types are filtered by the same scene name. The
  // name is captured by copy because the routes outlive this function.
  const auto is_collection = [scene](const auto& s) { return s.SceneName() == scene; };
  // Activating the collection uses two signals: ActivateSceneSignal asks for new progress, and
  // SceneActivatedSignal further down clears the loading flag.
  container.BindSignal<core::ActivateSceneSignal>()
      .When(is_collection)
      .ToMethod<RequestShellGameProgressCommand>(
          [](RequestShellGameProgressCommand& c, core::ActivateSceneSignal&) { c.Run(); })
      .FromResolve();
  core::utils::DeclareAndBind<ShellGameClickedSignal>(container)
      .ToMethod<PrepareShellGameCommand>(
          [](PrepareShellGameCommand& c, ShellGameClickedSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(is_collection)
      .ToMethod<ResetLoadingStateCommand>(
          [](ResetLoadingStateCommand& c, core::SceneActivatedSignal&) { c.Run(); })
      .FromResolve();
  // Closes the chain started by the click: the watcher in the shell game scene fires this signal
  // after its loads are done. If the watcher times out, no move takes place.
  container.BindSignal<core::ShellGameAssetsReadySignal>()
      .ToMethod<MoveToShellGameCommand>(
          [](MoveToShellGameCommand& c, core::ShellGameAssetsReadySignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace collections
