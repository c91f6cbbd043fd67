/*
 * Presents cards one at a time and announces each as shown. Animate waits out a pause, StartFlight
 * creates the face and its flying view, and Fly finds the slot and starts the flight with its
 * sounds. The created views stay in made_ until Reset, so landed cards remain visible. A new
 * Animate replaces a pause that has not yet run out.
 */
#include "kit/cards/card_opening_area.h"

#include <utility>

namespace core::cards {

CardOpeningArea::CardOpeningArea(engine::TweenManager& tweens, ICardOpeningAreaView& view,
                                 CardsProvider& provider, ISoundPlayer* sounds,
                                 CardOpeningAreaSettings settings)
    : tweens_(tweens),
      view_(view),
      provider_(provider),
      sounds_(sounds),
      settings_(std::move(settings)) {}

CardOpeningArea::~CardOpeningArea() {
  pause_.Kill();
  flight_.Kill();
}

void CardOpeningArea::SetupSlots(int extra) {
  // Remembered because EnsurePlan may have to plan again with the same number of extra places.
  extra_slots_ = extra < 0 ? 0 : extra;
  plan_ = PlanCardSlots(static_cast<int>(cards_.size()) + extra_slots_, settings_.slots);
  view_.ShowSlots(plan_);
}

void CardOpeningArea::Animate(int index) {
  if (index < 0) return;
  pause_.Kill();
  pause_ = tweens_.CreateSequence();
  pause_.AppendInterval(settings_.timings.pause).AppendCallback([this, index] {
    StartFlight(index);
  });
}

void CardOpeningArea::StartFlight(int index) {
  const auto at = static_cast<std::size_t>(index);
  std::unique_ptr<UnifiedCardView> face =
      at < cards_.size() && cards_[at] ? provider_.GetCardFor(*cards_[at]) : nullptr;
  std::unique_ptr<IFlyingCardView> flying = face ? view_.Adopt(*face) : nullptr;
  // With no card at this index, or no view for it, the step is reported as shown at once.
  // Otherwise whoever waits for shown_ would wait for a flight that never starts.
  if (!flying) {
    shown_.OnNext(engine::Unit{});
    return;
  }
  // Taken before the owners move into made_. The pointed-to views stay put even when that vector
  // grows.
  UnifiedCardView* shown_face = face.get();
  IFlyingCardView& card = *flying;
  made_.push_back({std::move(face), std::move(flying)});
  Fly(card, at, [shown_face] { shown_face->TryShowAdditionalAnimation(); });
}

// Flies a card the caller owns, so it must stay alive through the pause and the flight. It takes
// the place right after the real cards, such as slot 5 when there are 5.
void CardOpeningArea::AnimateOwn(IFlyingCardView& card, std::function<void()> before) {
  pause_.Kill();
  pause_ = tweens_.CreateSequence();
  pause_.AppendInterval(settings_.timings.pause)
      .AppendCallback([this, &card, before = std::move(before)] {
        if (before) before();
        Fly(card, cards_.size(), {});
      });
}

void CardOpeningArea::EnsurePlan(std::size_t index) {
  if (plan_.slots.size() <= index)
    plan_ = PlanCardSlots(static_cast<int>(cards_.size()) + extra_slots_, settings_.slots);
}

void CardOpeningArea::Fly(IFlyingCardView& card, std::size_t index,
                          std::function<void()> additional) {
  EnsurePlan(index);
  // An index past the plan falls back to the last slot, and an empty plan to a default one.
  const CardSlot slot = index < plan_.slots.size() ? plan_.slots[index]
                        : plan_.slots.empty()      ? CardSlot{}
                                                   : plan_.slots.back();
  CardFlightPath path = view_.PathTo(slot, plan_);
  path.slot_scale = CardScaleInSlot(path.slot_scale, plan_, settings_.slots);
  CardFlightCues cues;
  cues.started = [this] { Play(settings_.sounds.started); };
  cues.reached_show_place = [this] { Play(settings_.sounds.reached_show_place); };
  cues.leaves_for_slot = [this] { Play(settings_.sounds.leaves_for_slot); };
  cues.additional_animation = std::move(additional);
  cues.completed = [this] { shown_.OnNext(engine::Unit{}); };
  flight_ = FlyCard(tweens_, card, path, settings_.timings, std::move(cues));
}

void CardOpeningArea::CompleteCurrent() {
  // Only a running flight is cut short; a pause before the next one is left to run out.
  if (flight_.IsActive()) flight_.Complete();
}

void CardOpeningArea::Reset() {
  // The tweens stop first because the flight still refers to views that made_ is about to destroy.
  pause_.Kill();
  flight_.Kill();
  made_.clear();
}

void CardOpeningArea::Play(Sounds sound) const {
  if (sounds_ != nullptr) sounds_->Play(sound, true);
}

}  // namespace core::cards
