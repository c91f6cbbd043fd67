/*
 * Drives the opening of a card pack, from the cached server reply to the return to the inventory,
 * including an extra card offered for watching an advert. Commands change the shared model, and
 * the presenter reacts to those changes by telling the card area what to show. The extra card's
 * path starts with the watch button, which fires a signal that requests the advert; a finished
 * advert reads the card from the reply, and a skipped one clears the request. The installer
 * connects these signals to their commands.
 */
#include "collections/pack_opening/pack_opening.h"

#include "collections/protocol/pack_opening/open_pack_reply.h"
#include "core/feature_signals/advert_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"

namespace collections {
namespace {

using core::ExecutionResult;
using core::FailureReason;
using State = PackOpeningState;

}  // namespace

ExecutionResult HandleOpenPackCommand::Execute() {
  const auto cached = responses_->GetEventResponse(core::ResponseKey::OpenPack());
  if (!cached || !cached->IsSuccessful())
    return ExecutionResult::Failure(FailureReason::Unspecified);
  auto answer = protocol::ReadOpenedPack(cached->Value().get());
  if (!answer) return ExecutionResult::Failure(FailureReason::Unspecified);
  // Cleared before Begin so that a card left from an earlier opening is not taken for part of this
  // one. Both failure exits come earlier and leave the model untouched.
  model_->ExtraCard().Set(nullptr);
  // Without an id the default pack is shown, so the opening still leads on.
  model_->Begin(std::move(answer->cards),
                answer->pack_id ? *answer->pack_id + "_p" : std::string(kDefaultPackAddress));
  return ExecutionResult::Success();
}

ExecutionResult PressWhenPackIsOpeningCommand::Execute() {
  auto& state = model_->OpeningState();
  // A tap counts in the waiting state alone, so a second tap during the opening fails and cannot
  // restart it.
  if (state.Get() != State::WaitingForTap)
    return ExecutionResult::Failure(FailureReason::Unspecified);
  state.Set(State::Opening);
  return ExecutionResult::Success();
}

ExecutionResult GetExtraCardCommand::Execute() {
  // Set before the signal goes out, so that a skip reported in response can clear it again.
  model_->IsRequestingExtraCard().Set(true);
  bus_->Fire(core::ShowRewardedAdType2Signal{kPacksAdvertPlacement});
  return ExecutionResult::Success();
}

ExecutionResult HandleExtraCardCommand::Execute() {
  // The extra card comes from the same cached reply as the pack itself, so no further request is
  // sent when the advert finishes.
  const auto cached = responses_->GetEventResponse(core::ResponseKey::OpenPack());
  auto card = cached ? protocol::ReadExtraCard(cached->Value().get()) : nullptr;
  // A record that does not read sets nothing and reports nothing.
  if (card) model_->ExtraCard().Set(std::move(card));
  return ExecutionResult::Success();
}

ExecutionResult SkippedRewardedVideoCommand::Execute() {
  // This change is what the presenter listens for to offer the extra card again.
  model_->IsRequestingExtraCard().Set(false);
  return ExecutionResult::Success();
}

ExecutionResult ClosePackOpeningSceneCommand::Execute() {
  model_->IsRequestingExtraCard().Set(false);
  model_->AssetAddress().Set(std::string());
  model_->ExtraCard().Set(nullptr);
  // The scene controller is optional; without it the model is still reset but no transition takes
  // place.
  if (scenes_) scenes_->MakeTransition(core::SceneNames::Inventory, core::SceneNames::PackOpening);
  return ExecutionResult::Success();
}

void PackOpeningPresenter::Initialize() {
  BoxOpeningPresenter::Initialize();
  disposables_.Add(
      model_->ExtraCard().Changes().Subscribe([this](const PackCard& c) { OnExtraCard(c); }));
  // A skipped advert offers the extra card again (the request was cleared).
  disposables_.Add(model_->IsRequestingExtraCard().Changes().Subscribe([this](bool requesting) {
    // The offer returns only if no extra card has arrived and the regular cards are all passed.
    // With 5 cards, that means a current index of 5 or more.
    if (!requesting && !model_->ExtraCard().Get() &&
        model_->CurrentCardIndex().Get() >= model_->CardCount()) {
      cards_->SetExtraWaiting(false);
    }
  }));
  disposables_.Add(cards_->OnWatchExtraCard().Subscribe([this](engine::Unit) {
    // The waiting state is set before the signal, so a state set by its handlers comes later and
    // is not overwritten.
    cards_->SetExtraWaiting(true);
    signal_bus_->Fire<GetExtraCardSignal>();
  }));
}

void PackOpeningPresenter::OnExtraCard(const PackCard& card) {
  cards_->SetExtraCard(card.get());
  // A null card, as set at the start and end of an opening, clears the view without playing the
  // reveal.
  if (card) cards_->RevealExtraCard();
}

// The tween manager, area and card views are kept by reference and must outlive this object. The
// hide callback may be empty.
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
  // The swipe is stopped first, so it cannot go on moving the extra card while the views are being
  // reset.
  swipe_.Kill();
  area_.Reset();
  area_.ClearCards();
  extra_.SetState(core::cards::AdditionalCardView::State::Complete);
  extra_.ResetView();
  if (hide_extra_) hide_extra_();
}

void CardAreaPackCards::Animate(int index) {
  // Indexes below the card count belong to the area, and later ones to the extra card. With 5
  // cards, 0 to 4 animate in the area and 5 flies in the extra card, which then waits for input.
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
  // Ends a swipe still in progress before its handle is replaced.
  swipe_.Kill();
  swipe_ = extra_.GetSwipeCardSequence();
  // The callback captures the view instead of this object, so it depends on the view's lifetime
  // alone.
  core::cards::AdditionalCardView& extra = extra_;
  swipe_.OnComplete([&extra] { extra.TryShowAdditionalAnimation(); });
}

void CardAreaPackCards::SetExtraWaiting(bool waiting) {
  extra_.SetState(waiting ? core::cards::AdditionalCardView::State::WaitForResult
                          : core::cards::AdditionalCardView::State::WaitForInput);
}

void PackOpeningInstaller::InstallBindings(engine::Container& container) {
  using core::cards::RunOnSignal;
  container.BindInterfacesAndSelfTo<PackOpening, core::cards::BoxOpening>().AsSingle();
  container.Bind<HandleOpenPackCommand>().AsSingle();
  container.Bind<PressWhenPackIsOpeningCommand>().AsSingle();
  container.Bind<GetExtraCardCommand>().AsSingle();
  container.Bind<HandleExtraCardCommand>().AsSingle();
  container.Bind<SkippedRewardedVideoCommand>().AsSingle();
  container.Bind<ClosePackOpeningSceneCommand>().AsSingle();
  container.BindInterfacesAndSelfTo<PackOpeningPresenter>().AsSingle();
  container.DeclareSignal<GetExtraCardSignal>();
  container.DeclareSignal<ClosePackOpeningSignal>();
  core::cards::InstallBoxOpeningFlow<HandleOpenPackCommand, PressWhenPackIsOpeningCommand>(
      container, core::SceneNames::PackOpening);
  // From here each signal gets its command: watching requests the advert, skipping withdraws the
  // request, finishing reads the card and closing leaves the scene.
  RunOnSignal<GetExtraCardSignal, GetExtraCardCommand>(container);
  RunOnSignal<core::RewardedAdType2SkippedSignal, SkippedRewardedVideoCommand>(container);
  RunOnSignal<core::RewardedAdType2FinishedSignal, HandleExtraCardCommand>(container);
  RunOnSignal<ClosePackOpeningSignal, ClosePackOpeningSceneCommand>(container);
}

}  // namespace collections
