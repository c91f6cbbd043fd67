#include "collections/pack_opening/pack_opening.h"

#include "collections/protocol/pack_opening/open_pack_reply.h"
#include "core/feature_signals/advert_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"

namespace collections {
namespace {

using core::ExecutionResult;
using core::FailureReason;
using State = PackOpeningState;

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

}  // namespace

core::cards::CardOpeningAreaSettings PackCardOpeningSettings() {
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
  t.additional_animation_at = engine::Seconds(0.4);
  t.final_parent_at = engine::Seconds(0.1);
  settings.slots.large_threshold = 15;
  settings.slots.extra_every = 6;
  return settings;
}

void PackOpening::AddCard(PackCard card) {
  cards_.push_back(card);
  added_.OnNext(std::move(card));
}

void PackOpening::ClearCards() {
  cards_.clear();
  cleared_.OnNext(engine::Unit{});
}

ExecutionResult HandleOpenPackCommand::Execute() {
  const auto cached = responses_->GetEventResponse(core::ResponseKey::OpenPack());
  if (!cached || !cached->IsSuccessful())
    return ExecutionResult::Failure(FailureReason::Unspecified);
  auto answer = protocol::ReadOpenedPack(cached->Value().get());
  if (!answer) return ExecutionResult::Failure(FailureReason::Unspecified);
  model_->CurrentCardIndex().Set(-1);
  model_->OpeningState().Set(State::Start);
  model_->ExtraCard().Set(nullptr);
  model_->ClearCards();
  for (auto& card : answer->cards) model_->AddCard(std::move(card));
  // Without an id the default pack is shown, so the opening still leads on. Set even when it
  // equals the last one, so the same pack twice loads again.
  model_->PackAssetAddress().Set(std::string());
  model_->PackAssetAddress().Set(answer->pack_id ? *answer->pack_id + "_p"
                                                 : std::string(kDefaultPackAddress));
  return ExecutionResult::Success();
}

ExecutionResult SetPackOpeningStateCommand::Execute() {
  model_->OpeningState().Set(state);
  return ExecutionResult::Success();
}

ExecutionResult PressWhenPackIsOpeningCommand::Execute() {
  auto& state = model_->OpeningState();
  if (state.Get() != State::WaitingForTap)
    return ExecutionResult::Failure(FailureReason::Unspecified);
  state.Set(State::Opening);
  return ExecutionResult::Success();
}

ExecutionResult ShowBoneCommand::Execute() {
  auto& index = model_->CurrentCardIndex();
  if (index.Get() < static_cast<int>(model_->Cards().size())) {
    index.Set(index.Get() + 1);
  } else {
    model_->OpeningState().Set(State::End);
  }
  return ExecutionResult::Success();
}

ExecutionResult GetExtraCardCommand::Execute() {
  model_->IsRequestingExtraCard().Set(true);
  bus_->Fire(core::ShowRewardedAdType2Signal{kPacksAdvertPlacement});
  return ExecutionResult::Success();
}

ExecutionResult HandleExtraCardCommand::Execute() {
  const auto cached = responses_->GetEventResponse(core::ResponseKey::OpenPack());
  auto card = cached ? protocol::ReadExtraCard(cached->Value().get()) : nullptr;
  // A record that does not read sets nothing and reports nothing.
  if (card) model_->ExtraCard().Set(std::move(card));
  return ExecutionResult::Success();
}

ExecutionResult SkippedRewardedVideoCommand::Execute() {
  model_->IsRequestingExtraCard().Set(false);
  return ExecutionResult::Success();
}

ExecutionResult ClosePackOpeningSceneCommand::Execute() {
  model_->IsRequestingExtraCard().Set(false);
  model_->PackAssetAddress().Set(std::string());
  model_->ExtraCard().Set(nullptr);
  if (scenes_) scenes_->MakeTransition(core::SceneNames::Inventory, core::SceneNames::PackOpening);
  return ExecutionResult::Success();
}

void PackOpeningPresenter::Initialize() {
  view_->SetDelegate(this);
  for (const auto& card : model_->Cards()) cards_->AddCard(card);
  disposables_.Add(
      model_->CardAdded().Subscribe([this](const PackCard& card) { cards_->AddCard(card); }));
  disposables_.Add(model_->CardsCleared().Subscribe([this](engine::Unit) { cards_->Reset(); }));
  disposables_.Add(model_->PackAssetAddress().Changes().Subscribe(
      [this](const std::string& address) { SetPack(address); }));
  disposables_.Add(
      model_->OpeningState().Changes().Subscribe([this](State state) { OnState(state); }));
  disposables_.Add(model_->CurrentCardIndex().Changes().Subscribe([this](int i) { OnIndex(i); }));
  disposables_.Add(
      model_->ExtraCard().Changes().Subscribe([this](const PackCard& c) { OnExtraCard(c); }));
  // A skipped advert offers the extra card again (the request was cleared).
  disposables_.Add(model_->IsRequestingExtraCard().Changes().Subscribe([this](bool requesting) {
    if (!requesting && !model_->ExtraCard().Get() &&
        model_->CurrentCardIndex().Get() >= CardCount()) {
      cards_->SetExtraWaiting(false);
    }
  }));
  disposables_.Add(
      cards_->OnCardShown().Subscribe([this](engine::Unit) { signals_->Fire<NextBoneSignal>(); }));
  disposables_.Add(cards_->OnWatchExtraCard().Subscribe([this](engine::Unit) {
    cards_->SetExtraWaiting(true);
    signals_->Fire<GetExtraCardSignal>();
  }));
  SetPack(model_->PackAssetAddress().Get());
}

void PackOpeningPresenter::Dispose() {
  DisposablePresenter::Dispose();
  view_->SetDelegate(nullptr);
}

void PackOpeningPresenter::SetPack(const std::string& address) {
  if (address.empty()) return;
  view_->ShowLoader(true);
  // A missing pack falls back to the default once; without it the loader keeps spinning.
  if (!view_->SetPack(address) &&
      (address == kDefaultPackAddress || !view_->SetPack(kDefaultPackAddress))) {
    return;
  }
  view_->ShowLoader(false);
  cards_->SetExtraCard(nullptr);
  // The fall plays while the model stays at Start: a tap meanwhile is refused.
  OnState(State::Dropping);
}

void PackOpeningPresenter::OnState(State state) {
  switch (state) {
    case State::Dropping:
      view_->StartPackDropAnimation();
      SetCounter(CardCount() + 1);
      break;
    case State::WaitingForTap:
      view_->SkipDropAnimation();
      view_->SetBottomText(T("openings/t_open"));
      view_->ShowCounter(true);
      break;
    case State::Opening:
      view_->SetBottomText({});
      cards_->SetupSlots();
      view_->StartPackOpenAnimation();
      break;
    case State::End:
      view_->SetBottomText(T("openings/t_continue"));
      view_->ShowCounter(false);
      break;
    case State::Start:
    case State::ShowingCards:
      break;
  }
}

void PackOpeningPresenter::OnIndex(int index) {
  if (index < 0) return;
  cards_->Animate(index);
  SetCounter(CardCount() - index + 1);
}

void PackOpeningPresenter::OnExtraCard(const PackCard& card) {
  cards_->SetExtraCard(card.get());
  if (card) cards_->RevealExtraCard();
}

void PackOpeningPresenter::SetCounter(int n) {
  view_->SetCounter(std::to_string(n));
}

void PackOpeningPresenter::OnPressed() {
  const State state = model_->OpeningState().Get();
  if (state == State::ShowingCards) {
    cards_->CompleteCurrent();
  } else if (state == State::End) {
    signals_->Fire<ClosePackOpeningSignal>();
    view_->ResetView();
  } else {
    signals_->Fire<PressWhenPackIsOpeningSignal>();
  }
}

CardAreaPackCards::CardAreaPackCards(engine::TweenManager& tweens,
                                     core::cards::CardOpeningArea& area,
                                     core::cards::AdditionalCardView& extra,
                                     core::cards::IFlyingCardView& extra_flying,
                                     std::function<void()> hide_extra)
    : tweens_(tweens),
      area_(area),
      extra_(extra),
      extra_flying_(extra_flying),
      hide_extra_(std::move(hide_extra)) {}

CardAreaPackCards::~CardAreaPackCards() {
  swipe_.Kill();
}

void CardAreaPackCards::Reset() {
  swipe_.Kill();
  area_.Reset();
  area_.ClearCards();
  extra_.SetState(core::cards::AdditionalCardView::State::Complete);
  extra_.ResetView();
  if (hide_extra_) hide_extra_();
}

void CardAreaPackCards::Animate(int index) {
  if (index < static_cast<int>(area_.CardCount())) {
    area_.Animate(index);
    return;
  }
  core::cards::AdditionalCardView& extra = extra_;
  area_.AnimateOwn(extra_flying_, [&extra] {
    extra.ResetView();
    extra.SetState(core::cards::AdditionalCardView::State::WaitForInput);
  });
}

void CardAreaPackCards::RevealExtraCard() {
  extra_.SetState(core::cards::AdditionalCardView::State::Complete);
  swipe_.Kill();
  swipe_ = extra_.GetSwipeCardSequence();
  core::cards::AdditionalCardView& extra = extra_;
  swipe_.OnComplete([&extra] { extra.TryShowAdditionalAnimation(); });
}

void CardAreaPackCards::SetExtraWaiting(bool waiting) {
  extra_.SetState(waiting ? core::cards::AdditionalCardView::State::WaitForResult
                          : core::cards::AdditionalCardView::State::WaitForInput);
}

namespace {

template <class Signal, class Command>
void RunOn(engine::Container& container) {
  container.BindSignal<Signal>().ToFunction(
      [&container](Signal&) { container.Resolve<Command>()->Run(); });
}

void SetState(engine::Container& container, State state) {
  auto set = container.Resolve<SetPackOpeningStateCommand>();
  set->state = state;
  set->Run();
}

}  // namespace

void PackOpeningInstaller::InstallBindings(engine::Container& container) {
  container.Bind<PackOpening>().AsSingle();
  container.Bind<HandleOpenPackCommand>().AsSingle();
  container.Bind<SetPackOpeningStateCommand>().AsSingle();
  container.Bind<PressWhenPackIsOpeningCommand>().AsSingle();
  container.Bind<ShowBoneCommand>().AsSingle();
  container.Bind<GetExtraCardCommand>().AsSingle();
  container.Bind<HandleExtraCardCommand>().AsSingle();
  container.Bind<SkippedRewardedVideoCommand>().AsSingle();
  container.Bind<ClosePackOpeningSceneCommand>().AsSingle();
  container.BindInterfacesAndSelfTo<PackOpeningPresenter>().AsSingle();
  container.DeclareSignal<PressWhenPackIsOpeningSignal>();
  container.DeclareSignal<PackDroppedSignal>();
  container.DeclareSignal<PackOpenedSignal>();
  container.DeclareSignal<NextBoneSignal>();
  container.DeclareSignal<GetExtraCardSignal>();
  container.DeclareSignal<ClosePackOpeningSignal>();
  container.BindSignal<core::SceneActivatedSignal>()
      .When([](const core::SceneActivatedSignal& signal) {
        return signal.SceneName() == core::SceneNames::PackOpening;
      })
      .ToFunction([&container](core::SceneActivatedSignal&) {
        container.Resolve<HandleOpenPackCommand>()->Run();
      });
  RunOn<PressWhenPackIsOpeningSignal, PressWhenPackIsOpeningCommand>(container);
  container.BindSignal<PackDroppedSignal>().ToFunction(
      [&container](PackDroppedSignal&) { SetState(container, State::WaitingForTap); });
  container.BindSignal<PackOpenedSignal>().ToFunction([&container](PackOpenedSignal&) {
    SetState(container, State::ShowingCards);
    container.Resolve<ShowBoneCommand>()->Run();
  });
  RunOn<NextBoneSignal, ShowBoneCommand>(container);
  RunOn<GetExtraCardSignal, GetExtraCardCommand>(container);
  RunOn<core::RewardedAdType2SkippedSignal, SkippedRewardedVideoCommand>(container);
  RunOn<core::RewardedAdType2FinishedSignal, HandleExtraCardCommand>(container);
  RunOn<ClosePackOpeningSignal, ClosePackOpeningSceneCommand>(container);
}

}  // namespace collections
