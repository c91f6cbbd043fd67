/*
 * Builds the flight of one card as a single sequence: through two stops, a hold at the second,
 * then into its slot. Moves are appended one after another, while the growth and most cues are
 * placed at absolute times on the same timeline. The card is captured by reference, so it must
 * outlive the sequence or the sequence must be killed first.
 */
#include "kit/cards/card_flight.h"

#include <utility>

namespace core::cards {

namespace {

engine::Tween MoveTo(engine::TweenManager& tweens, IFlyingCardView& card, engine::Vec2 to,
                     engine::Seconds duration, engine::Easing ease) {
  auto tween = tweens.To([&card] { return card.Position(); },
                         [&card](engine::Vec2 p) { card.SetPosition(p); }, to, duration);
  tween.SetEase(std::move(ease));
  return tween;
}

engine::Tween ScaleTo(engine::TweenManager& tweens, IFlyingCardView& card, engine::Vec3 to,
                      engine::Seconds duration, engine::Easing ease) {
  auto tween = tweens.To([&card] { return card.Scale(); },
                         [&card](engine::Vec3 s) { card.SetScale(s); }, to, duration);
  tween.SetEase(std::move(ease));
  return tween;
}

void Run(const std::function<void()>& cue) {
  if (cue) cue();
}

}  // namespace

engine::Sequence FlyCard(engine::TweenManager& tweens, IFlyingCardView& card,
                         const CardFlightPath& path, const CardFlightTimings& timings,
                         CardFlightCues cues) {
  // Applied at once and not as part of the sequence, so the card is in place before the flight's
  // first step.
  card.SetPosition(path.waypoints[0]);
  card.SetScale(timings.start_scale);

  // Both are measured from the start of the flight: stops of 0.4 s each and a hold of 0.4 s give
  // 0.8 and 1.2.
  const engine::Seconds at_show_place = timings.to_first_stop + timings.to_show_place;
  const engine::Seconds leaves = at_show_place + timings.hold;

  // The callbacks run after this function has returned, so they share ownership of one set of
  // cues. Run skips a cue that was left empty.
  auto shared = std::make_shared<CardFlightCues>(std::move(cues));
  engine::Sequence flight = tweens.CreateSequence();
  flight.Append(
      MoveTo(tweens, card, path.waypoints[1], timings.to_first_stop, timings.first_stop_ease));
  flight.Append(
      MoveTo(tweens, card, path.waypoints[2], timings.to_show_place, timings.show_place_ease));
  flight.InsertCallback(at_show_place, [shared] { Run(shared->reached_show_place); });
  // The hold: a move to where the card already is.
  flight.Append(MoveTo(tweens, card, path.waypoints[2], timings.hold, engine::Ease::Linear));
  flight.InsertCallback(leaves, [shared] { Run(shared->leaves_for_slot); });
  flight.Append(MoveTo(tweens, card, path.slot, timings.to_slot, timings.slot_move_ease));
  // Joined to the move before it, so the card reaches its slot and its final scale over the same
  // time.
  flight.Join(ScaleTo(tweens, card, path.slot_scale, timings.to_slot, timings.slot_scale_ease));
  // Starts at a fixed time alongside the moves. It should end before the card leaves for the slot,
  // since from then on another tween writes the same scale.
  flight.Insert(timings.grow_at,
                ScaleTo(tweens, card, timings.show_scale, timings.grow_for, timings.grow_ease));
  if (timings.additional_animation_at)
    flight.InsertCallback(*timings.additional_animation_at,
                          [shared] { Run(shared->additional_animation); });
  if (timings.final_parent_at)
    flight.InsertCallback(*timings.final_parent_at, [&card] { card.MoveToFinalParent(); });
  flight.OnStart([shared] { Run(shared->started); });
  flight.OnComplete([shared] { Run(shared->completed); });
  return flight;
}

}  // namespace core::cards
