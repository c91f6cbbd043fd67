#include "rewards/chest_opening/chest_opening.h"

#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"
#include "rewards/protocol/open_chest_protocol.h"

namespace rewards::chest_opening {
namespace {

using core::ExecutionResult;
using core::FailureReason;

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

}  // namespace

core::cards::CardOpeningAreaSettings ChestCardOpeningSettings() {
  core::cards::CardOpeningAreaSettings settings;
  auto& t = settings.timings;
  t.pause = engine::Seconds(0.2);
  t.start_scale = {0.55f, 0.55f, 1};
  t.show_scale = {1, 1, 1};
  t.to_first_stop = engine::Seconds(0.4);
  t.first_stop_ease = engine::Ease::OutCubic;
  t.to_show_place = engine::Seconds(0.4);
  t.show_place_ease = engine::Ease::InCubic;
  t.hold = engine::Seconds(0.4);
  t.to_slot = engine::Seconds(0.4);
  t.slot_move_ease = engine::Ease::OutCubic;
  t.slot_scale_ease = engine::Ease::OutCirc;
  t.grow_at = engine::Seconds(0.4);
  t.grow_for = engine::Seconds(0.4);
  t.grow_ease = engine::Ease::InCubic;
  t.additional_animation_at = std::nullopt;
  t.final_parent_at = engine::Seconds(0.1);
  settings.slots.large_threshold = 15;
  settings.slots.extra_every = 6;
  return settings;
}

void ChestOpening::AddPrize(std::shared_ptr<core::cards::ICardFromPack> card) {
  prizes_.push_back(card);
  added_.OnNext(std::move(card));
}

void ChestOpening::ClearPrizes() {
  prizes_.clear();
  cleared_.OnNext(engine::Unit{});
}

ExecutionResult HandleOpenChestCommand::Execute() {
  const auto cached = responses_->GetEventResponse(core::ResponseKey::OpenChest());
  if (!cached || !cached->IsSuccessful())
    return ExecutionResult::Failure(FailureReason::Unspecified);
  auto answer = protocol::ReadOpenedChest(cached->Value().get());
  if (!answer) return ExecutionResult::Failure(FailureReason::Unspecified);
  model_->CurrentPrizeIndex().Set(-1);
  model_->OpeningState().Set(ChestOpeningState::Start);
  model_->ClearPrizes();
  // The cards first: the chest shows at once and its drop counts them.
  for (auto& card : answer->cards) model_->AddPrize(std::move(card));
  // Set even when it equals the last one, so the same look twice loads again.
  model_->ChestAssetAddress().Set(std::string());
  model_->ChestAssetAddress().Set(answer->look + "_p");
  return ExecutionResult::Success();
}

ExecutionResult PressWhenChestIsOpeningCommand::Execute() {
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

ExecutionResult SetOpeningStateCommand::Execute() {
  model_->OpeningState().Set(state);
  return ExecutionResult::Success();
}

ExecutionResult ShowPrizeCardCommand::Execute() {
  const int count = static_cast<int>(model_->Prizes().size());
  auto& index = model_->CurrentPrizeIndex();
  if (index.Get() < count - 1) {
    index.Set(index.Get() + 1);
  } else {
    model_->OpeningState().Set(ChestOpeningState::End);
  }
  return ExecutionResult::Success();
}

ExecutionResult CloseChestOpeningSceneCommand::Execute() {
  model_->ChestAssetAddress().Set(std::string());
  model_->ClearPrizes();
  if (scenes_) scenes_->MakeTransition(core::SceneNames::Inventory, core::SceneNames::ChestOpening);
  return ExecutionResult::Success();
}

void ChestOpeningPresenter::Initialize() {
  view_->SetDelegate(this);
  for (const auto& card : model_->Prizes()) cards_->AddCard(card);
  disposables_.Add(model_->PrizeAdded().Subscribe(
      [this](const std::shared_ptr<core::cards::ICardFromPack>& card) { cards_->AddCard(card); }));
  disposables_.Add(model_->PrizesCleared().Subscribe([this](engine::Unit) { cards_->Reset(); }));
  disposables_.Add(model_->ChestAssetAddress().Changes().Subscribe(
      [this](const std::string& address) { SetChest(address); }));
  disposables_.Add(model_->OpeningState().Changes().Subscribe(
      [this](ChestOpeningState state) { OnState(state); }));
  disposables_.Add(model_->CurrentPrizeIndex().Changes().Subscribe([this](int index) {
    if (index >= 0) cards_->Animate(index);
    SetCounter(static_cast<int>(model_->Prizes().size()) - index);
  }));
  disposables_.Add(cards_->OnCardShown().Subscribe(
      [this](engine::Unit) { signals_->Fire<NextPrizeCardSignal>(); }));
  SetChest(model_->ChestAssetAddress().Get());
}

void ChestOpeningPresenter::Dispose() {
  DisposablePresenter::Dispose();
  view_->SetDelegate(nullptr);
}

void ChestOpeningPresenter::SetChest(const std::string& address) {
  if (address.empty()) return;
  view_->ShowLoader(true);
  view_->SetBottomText({});
  // A missing chest falls back to the default once; without it the loader keeps spinning.
  if (!view_->SetChest(address) &&
      (address == kDefaultChestAddress || !view_->SetChest(kDefaultChestAddress))) {
    return;
  }
  view_->ShowLoader(false);
  // The drop plays while the model stays at Start: a tap meanwhile is refused.
  OnState(ChestOpeningState::Dropping);
}

void ChestOpeningPresenter::OnState(ChestOpeningState state) {
  switch (state) {
    case ChestOpeningState::Dropping:
      view_->StartChestDropAnimation();
      SetCounter(static_cast<int>(model_->Prizes().size()));
      break;
    case ChestOpeningState::WaitingForTap:
      view_->SkipDropAnimation();
      view_->SetBottomText(T("openings/t_open"));
      view_->ShowCounter(true);
      break;
    case ChestOpeningState::Opening:
      view_->SetBottomText({});
      cards_->SetupSlots();
      view_->StartChestOpenAnimation();
      break;
    case ChestOpeningState::End:
      view_->SetBottomText(T("openings/t_continue"));
      view_->ShowCounter(false);
      view_->HideGlow();
      break;
    case ChestOpeningState::Start:
    case ChestOpeningState::ShowingPrizes:
      break;
  }
}

void ChestOpeningPresenter::SetCounter(int n) {
  view_->SetCounter(std::to_string(n));
}

void ChestOpeningPresenter::OnPressed() {
  const ChestOpeningState state = model_->OpeningState().Get();
  if (state == ChestOpeningState::ShowingPrizes) {
    cards_->CompleteCurrent();
  } else if (state == ChestOpeningState::End) {
    signals_->Fire<core::CloseChestOpeningSignal>();
    view_->ResetView();
  } else {
    signals_->Fire<PressWhenChestOpeningSignal>();
  }
}

namespace {

template <class Signal, class Command>
void RunOn(engine::Container& container) {
  container.BindSignal<Signal>().ToFunction(
      [&container](Signal&) { container.Resolve<Command>()->Run(); });
}

}  // namespace

void ChestOpeningInstaller::InstallBindings(engine::Container& container) {
  container.Bind<ChestOpening>().AsSingle();
  container.BindInterfacesAndSelfTo<ChestOpeningPresenter>().AsSingle();
  container.Bind<HandleOpenChestCommand>().AsSingle();
  container.Bind<PressWhenChestIsOpeningCommand>().AsSingle();
  container.Bind<SetOpeningStateCommand>().AsSingle();
  container.Bind<ShowPrizeCardCommand>().AsSingle();
  container.Bind<CloseChestOpeningSceneCommand>().AsSingle();
  container.DeclareSignal<PressWhenChestOpeningSignal>();
  container.DeclareSignal<ChestDroppedSignal>();
  container.DeclareSignal<ChestOpenedSignal>();
  container.DeclareSignal<NextPrizeCardSignal>();
  container.BindSignal<core::SceneActivatedSignal>()
      .When([](const core::SceneActivatedSignal& signal) {
        return signal.SceneName() == core::SceneNames::ChestOpening;
      })
      .ToFunction([&container](core::SceneActivatedSignal&) {
        container.Resolve<HandleOpenChestCommand>()->Run();
      });
  RunOn<PressWhenChestOpeningSignal, PressWhenChestIsOpeningCommand>(container);
  container.BindSignal<ChestDroppedSignal>().ToFunction([&container](ChestDroppedSignal&) {
    auto set = container.Resolve<SetOpeningStateCommand>();
    set->state = ChestOpeningState::WaitingForTap;
    set->Run();
  });
  container.BindSignal<ChestOpenedSignal>().ToFunction([&container](ChestOpenedSignal&) {
    auto set = container.Resolve<SetOpeningStateCommand>();
    set->state = ChestOpeningState::ShowingPrizes;
    set->Run();
    container.Resolve<ShowPrizeCardCommand>()->Run();
  });
  RunOn<NextPrizeCardSignal, ShowPrizeCardCommand>(container);
  RunOn<core::CloseChestOpeningSignal, CloseChestOpeningSceneCommand>(container);
}

}  // namespace rewards::chest_opening
