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

void CardOpeningArea::SetupSlots() {
  plan_ = PlanCardSlots(static_cast<int>(cards_.size()), settings_.slots);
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
  if (!flying) {
    shown_.OnNext(engine::Unit{});
    return;
  }
  if (plan_.slots.size() <= at)
    plan_ = PlanCardSlots(static_cast<int>(cards_.size()), settings_.slots);
  const CardSlot slot = at < plan_.slots.size() ? plan_.slots[at] : CardSlot{};
  CardFlightPath path = view_.PathTo(slot, plan_);
  path.slot_scale = CardScaleInSlot(path.slot_scale, plan_, settings_.slots);

  IFlyingCardView& card = *flying;
  UnifiedCardView* shown_face = face.get();
  made_.push_back({std::move(face), std::move(flying)});
  CardFlightCues cues;
  cues.started = [this] { Play(settings_.sounds.started); };
  cues.reached_show_place = [this] { Play(settings_.sounds.reached_show_place); };
  cues.leaves_for_slot = [this] { Play(settings_.sounds.leaves_for_slot); };
  cues.additional_animation = [shown_face] { shown_face->TryShowAdditionalAnimation(); };
  cues.completed = [this] { shown_.OnNext(engine::Unit{}); };
  flight_ = FlyCard(tweens_, card, path, settings_.timings, std::move(cues));
}

void CardOpeningArea::CompleteCurrent() {
  if (flight_.IsActive()) flight_.Complete();
}

void CardOpeningArea::Reset() {
  pause_.Kill();
  flight_.Kill();
  made_.clear();
}

void CardOpeningArea::Play(Sounds sound) const {
  if (sounds_ != nullptr) sounds_->Play(sound, true);
}

}  // namespace core::cards
