/*
 * Runs the opening of a box of cards, from its drop to the closing tap. BoxOpening holds the
 * state, cards, address and current index and announces changes, which BoxOpeningPresenter turns
 * into view and card animations. Signals drive the model back through commands: a dropped box
 * waits for a tap, and an opened one shows its first card. Each finished card then asks for the
 * next until the model reaches End.
 */
#include "kit/cards/box_opening.h"

#include <utility>

#include "core/localization/localization_manager.h"
#include "core/signals/scene_signals.h"

namespace core::cards {
namespace {

using State = BoxOpeningState;

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

// The command reads its state field in Execute, so the field must be filled before Run. It is
// bound as a single instance and would otherwise repeat the state of the previous call.
void SetState(engine::Container& container, State state) {
  auto set = container.Resolve<SetBoxOpeningStateCommand>();
  set->state = state;
  set->Run();
}

}  // namespace

CardOpeningAreaSettings BoxCardOpeningSettings(bool additional_animation) {
  CardOpeningAreaSettings settings;
  auto& t = settings.timings;
  t.pause = engine::Seconds(0.2);
  t.start_scale = {0.55f, 0.55f, 1};
  t.show_scale = {1, 1, 1};
  // In FlyCard these times put the card at the first stop at 0.4 s and at the show place at 0.8,
  // where growing also ends. It leaves at 1.2 and lands at 1.6.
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
  // Without a time FlyCard leaves this cue out altogether.
  t.additional_animation_at =
      additional_animation ? std::optional(engine::Seconds(0.4)) : std::nullopt;
  t.final_parent_at = engine::Seconds(0.1);
  settings.slots.large_threshold = 15;
  settings.slots.extra_every = 6;
  return settings;
}

void BoxOpening::AddCard(BoxCard card) {
  // Stored before it is announced, so a subscriber that asks for the count sees the new card
  // included.
  cards_.push_back(card);
  added_.OnNext(std::move(card));
}

void BoxOpening::ClearCards() {
  cards_.clear();
  cleared_.OnNext(engine::Unit{});
}

// The order matters. Index -1 means no card yet and is ignored by OnIndex, the old cards are
// cleared before the new ones are added, and the address comes last because it starts the drop,
// whose counter needs the full number of cards.
void BoxOpening::Begin(std::vector<std::shared_ptr<CardFromPack>> cards,
                       const std::string& address) {
  index_.Set(-1);
  state_.Set(State::Start);
  ClearCards();
  for (auto& card : cards) AddCard(std::move(card));
  // Passing through an empty address, which SetBox ignores, makes opening the same box twice in a
  // row count as a change.
  address_.Set(std::string());
  address_.Set(address);
}

void BoxOpening::ShowNext() {
  // Trailing cards count as further indexes after the real ones. With 3 cards and 1 trailing,
  // calls step from -1 through 3 and the next one sets End. With none of either, the first call
  // goes straight to End.
  if (index_.Get() < CardCount() + trailing_ - 1) {
    index_.Set(index_.Get() + 1);
  } else {
    state_.Set(State::End);
  }
}

core::ExecutionResult SetBoxOpeningStateCommand::Execute() {
  model_->OpeningState().Set(state);
  return core::ExecutionResult::Success();
}

core::ExecutionResult ShowNextBoxCardCommand::Execute() {
  model_->ShowNext();
  return core::ExecutionResult::Success();
}

BoxOpeningPresenter::BoxOpeningPresenter(std::shared_ptr<BoxOpening> model,
                                         std::shared_ptr<IBoxOpeningView> view,
                                         std::shared_ptr<IBoxCards> cards,
                                         std::shared_ptr<engine::SignalBus> signals,
                                         std::string default_address)
    : DisposablePresenter(std::move(signals)),
      model_(std::move(model)),
      view_(std::move(view)),
      cards_(std::move(cards)),
      default_address_(std::move(default_address)) {}

void BoxOpeningPresenter::Initialize() {
  view_->SetDelegate(this);
  // Cards already in the model are replayed before subscribing, so each is passed on once.
  for (const auto& card : model_->Cards()) cards_->AddCard(card);
  disposables_.Add(
      model_->CardAdded().Subscribe([this](const BoxCard& card) { cards_->AddCard(card); }));
  disposables_.Add(model_->CardsCleared().Subscribe([this](engine::Unit) { cards_->Reset(); }));
  disposables_.Add(model_->AssetAddress().Changes().Subscribe(
      [this](const std::string& address) { SetBox(address); }));
  disposables_.Add(
      model_->OpeningState().Changes().Subscribe([this](State state) { OnState(state); }));
  disposables_.Add(model_->CurrentCardIndex().Changes().Subscribe([this](int i) { OnIndex(i); }));
  disposables_.Add(cards_->OnCardShown().Subscribe(
      [this](engine::Unit) { signal_bus_->Fire<NextBoxCardSignal>(); }));
  // Picks up an address that was set before the subscription existed; an empty one does nothing.
  SetBox(model_->AssetAddress().Get());
}

void BoxOpeningPresenter::Dispose() {
  DisposablePresenter::Dispose();
  view_->SetDelegate(nullptr);
}

// Tries the requested box, then the default one unless that was the one that just failed. If
// neither can be set, it returns before the drop starts.
void BoxOpeningPresenter::SetBox(const std::string& address) {
  if (address.empty()) return;
  view_->ShowLoader(true);
  OnLoading();
  // Without the default box the loader keeps spinning.
  if (!view_->SetBox(address) &&
      (address == default_address_ || !view_->SetBox(default_address_))) {
    return;
  }
  view_->ShowLoader(false);
  OnLoaded();
  // The drop plays while the model stays at Start: a tap meanwhile is refused.
  OnState(State::Dropping);
}

void BoxOpeningPresenter::OnState(State state) {
  switch (state) {
    case State::Dropping:
      view_->StartDropAnimation();
      SetCounter(model_->CardCount() + model_->TrailingCards());
      break;
    case State::WaitingForTap:
      view_->SkipDropAnimation();
      view_->SetBottomText(T("openings/t_open"));
      view_->ShowCounter(true);
      break;
    case State::Opening:
      view_->SetBottomText({});
      cards_->SetupSlots();
      view_->StartOpenAnimation();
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

void BoxOpeningPresenter::OnIndex(int index) {
  if (index < 0) return;
  cards_->Animate(index);
  // Counts the current card as still to come: with 5 in total, index 0 shows 5 and index 4 shows
  // 1.
  SetCounter(model_->CardCount() + model_->TrailingCards() - index);
}

void BoxOpeningPresenter::SetCounter(int n) {
  view_->SetCounter(std::to_string(n));
}

// A tap hurries the current card while cards are showing and closes the screen at End. In the
// other states it is only reported, and the handler given to InstallBoxOpeningFlow decides what it
// does.
void BoxOpeningPresenter::OnPressed() {
  const State state = model_->OpeningState().Get();
  if (state == State::ShowingCards) {
    cards_->CompleteCurrent();
  } else if (state == State::End) {
    FireClose();
    view_->ResetView();
  } else {
    signal_bus_->Fire<BoxTappedSignal>();
  }
}

// The scene name is kept as a view and the container by reference, so both the text and the
// container must outlive these bindings.
void InstallBoxOpeningFlow(engine::Container& container, std::string_view scene,
                           std::function<void()> read, std::function<void()> tap) {
  container.Bind<SetBoxOpeningStateCommand>().AsSingle();
  container.Bind<ShowNextBoxCardCommand>().AsSingle();
  container.DeclareSignal<BoxTappedSignal>();
  container.DeclareSignal<BoxDroppedSignal>();
  container.DeclareSignal<BoxOpenedSignal>();
  container.DeclareSignal<NextBoxCardSignal>();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(
          [scene](const core::SceneActivatedSignal& signal) { return signal.SceneName() == scene; })
      .ToFunction([read = std::move(read)](core::SceneActivatedSignal&) { read(); });
  container.BindSignal<BoxTappedSignal>().ToFunction(
      [tap = std::move(tap)](BoxTappedSignal&) { tap(); });
  container.BindSignal<BoxDroppedSignal>().ToFunction(
      [&container](BoxDroppedSignal&) { SetState(container, State::WaitingForTap); });
  container.BindSignal<BoxOpenedSignal>().ToFunction([&container](BoxOpenedSignal&) {
    // The state changes before the first card is asked for, so a tap during that card already
    // reaches CompleteCurrent.
    SetState(container, State::ShowingCards);
    container.Resolve<ShowNextBoxCardCommand>()->Run();
  });
  // Closes the loop: a shown card fires this signal, and ShowNext either advances the index or
  // ends the opening.
  RunOnSignal<NextBoxCardSignal, ShowNextBoxCardCommand>(container);
}

}  // namespace core::cards
