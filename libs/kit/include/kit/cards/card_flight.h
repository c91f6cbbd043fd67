#pragma once
// The flight of one opened card: from the start point through a first stop to the place where
// it is shown, a hold there, then into its slot. The openings differ only in the numbers (the
// durations, eases, the start scale, when the card grows to its show scale, when its additional
// animation plays and when it moves under its final parent), so those are parameters here.
// Frame loop only.

#include <array>
#include <functional>
#include <optional>

#include "engine/frame_loop.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_values.h"

namespace core::cards {

struct CardFlightTimings {
  engine::Seconds pause{0.2};  // after the card's turn comes, before it appears
  engine::Vec3 start_scale{0, 0, 0};
  engine::Vec3 show_scale{1, 1, 1};
  engine::Seconds to_first_stop{0.32};
  engine::Easing first_stop_ease = engine::Ease::Linear;
  engine::Seconds to_show_place{0.32};
  engine::Easing show_place_ease = engine::Ease::Linear;
  engine::Seconds hold{0.4};
  engine::Seconds to_slot{0.4};
  engine::Easing slot_move_ease = engine::Ease::OutCubic;
  engine::Easing slot_scale_ease = engine::Ease::OutCirc;
  // The growth from the start scale to the show scale, from the flight's start.
  engine::Seconds grow_at{0.0};
  engine::Seconds grow_for{0.64};
  engine::Easing grow_ease = engine::Ease::OutSine;
  // When the card's additional animation plays; none: never.
  std::optional<engine::Seconds> additional_animation_at = engine::Seconds{0.32};
  // When the card moves under its final parent; none: it stays under its first one.
  std::optional<engine::Seconds> final_parent_at;

  engine::Seconds Duration() const { return to_first_stop + to_show_place + hold + to_slot; }
};

// The positions of one flight, in whatever units the card's view places it.
struct CardFlightPath {
  std::array<engine::Vec2, 3> waypoints{};  // 0 start, 1 first stop, 2 show place
  engine::Vec2 slot{};
  engine::Vec3 slot_scale{1, 1, 1};  // the card's scale in its slot
};

// The card the flight moves, drawn by the views.
class IFlyingCardView {
 public:
  virtual ~IFlyingCardView() = default;
  virtual void SetPosition(engine::Vec2 position) = 0;
  virtual engine::Vec2 Position() const = 0;
  virtual void SetScale(engine::Vec3 scale) = 0;
  virtual engine::Vec3 Scale() const = 0;
  // Under the final parent, keeping its place on screen.
  virtual void MoveToFinalParent() = 0;
};

// The moments of a flight, for sounds and the card's own animation. Any may be empty.
struct CardFlightCues {
  std::function<void()> started;             // the flight begins
  std::function<void()> reached_show_place;  // the card arrives at the show place
  std::function<void()> leaves_for_slot;     // the move into the slot begins
  std::function<void()> additional_animation;
  std::function<void()> completed;  // also when completed early
};

// Puts the card at the start (waypoint 0, start scale) and returns its running flight. The
// view outlives the flight, or the caller kills the flight first.
engine::Sequence FlyCard(engine::TweenManager& tweens, IFlyingCardView& card,
                         const CardFlightPath& path, const CardFlightTimings& timings,
                         CardFlightCues cues);

}  // namespace core::cards
