/*
 * Runs a chest opening from reply to exit: the cached open-chest reply fills the model, presses
 * move its state forward, and closing empties the model and asks for the inventory scene. The
 * presenter only fires the close signal; the installer ties that signal to the close command.
 */
#include "rewards/chest_opening/chest_opening.h"

#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "rewards/protocol/open_chest_protocol.h"

namespace rewards::chest_opening {
namespace {

using core::ExecutionResult;
using core::FailureReason;

}  // namespace

ExecutionResult HandleOpenChestCommand::Execute() {
  const auto cached = responses_->GetEventResponse(core::ResponseKey::OpenChest());
  if (!cached || !cached->IsSuccessful())
    return ExecutionResult::Failure(FailureReason::Unspecified);
  // A missing, unsuccessful or unreadable reply fails before the model is touched.
  auto answer = protocol::ReadOpenedChest(cached->Value().get());
  if (!answer) return ExecutionResult::Failure(FailureReason::Unspecified);
  // The second argument is the reply's look plus a suffix: a look of "gold" gives "gold_p".
  model_->Begin(std::move(answer->cards), answer->look + "_p");
  return ExecutionResult::Success();
}

ExecutionResult PressWhenChestIsOpeningCommand::Execute() {
  // Two presses are needed from Dropping: the first gives WaitingForTap, the second Opening. In
  // any other state the press fails and changes nothing.
  auto& state = model_->OpeningState();
  if (state.Get() == ChestOpeningState::Dropping) {
    state.Set(ChestOpeningState::WaitingForTap);
  } else if (state.Get() == ChestOpeningState::WaitingForTap) {
    state.Set(ChestOpeningState::Opening);
  } else {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  return ExecutionResult::Success();
}

ExecutionResult CloseChestOpeningSceneCommand::Execute() {
  model_->AssetAddress().Set(std::string());
  model_->ClearCards();
  // Without a transition controller the model is still cleared and the command still succeeds.
  if (scenes_) scenes_->MakeTransition(core::SceneNames::Inventory, core::SceneNames::ChestOpening);
  return ExecutionResult::Success();
}

void ChestOpeningPresenter::FireClose() {
  signal_bus_->Fire<core::CloseChestOpeningSignal>();
}

void ChestOpeningPresenter::OnState(ChestOpeningState state) {
  // The base handles every state first; the glow is an addition for End alone.
  BoxOpeningPresenter::OnState(state);
  if (state == ChestOpeningState::End) view_->HideGlow();
}

void ChestOpeningInstaller::InstallBindings(engine::Container& container) {
  container.Bind<ChestOpening>().AsSingle();
  container.BindInterfacesAndSelfTo<ChestOpeningPresenter>().AsSingle();
  container.Bind<HandleOpenChestCommand>().AsSingle();
  container.Bind<PressWhenChestIsOpeningCommand>().AsSingle();
  container.Bind<CloseChestOpeningSceneCommand>().AsSingle();
  core::cards::InstallBoxOpeningFlow<HandleOpenChestCommand, PressWhenChestIsOpeningCommand>(
      container, core::SceneNames::ChestOpening);
  core::cards::RunOnSignal<core::CloseChestOpeningSignal, CloseChestOpeningSceneCommand>(container);
}

}  // namespace rewards::chest_opening
