/*
 * Moves a scroll surface so that one item comes to rest at the centre, and reports the steps
 * through events. Next, previous and Tick choose an item by direction, FocusOnNearestItem by
 * distance alone, and they all end in MoveBy. A drag cancels the running move and drops the focus.
 * Tick snaps only when waiting_ is set and the surface has slowed down enough.
 */
#include "kit/carousel/snap_scroll.h"

#include <cmath>

#include "kit/carousel/carousel_maths.h"

namespace kit::carousel {

SnapScroll::SnapScroll(engine::TweenManager& tweens, ISnapScrollSurface& surface,
                       SnapScrollSettings settings)
    : tweens_(tweens), surface_(surface), settings_(settings) {}

SnapScroll::~SnapScroll() {
  // The tween's callbacks capture this object, so it must not run on after the object is gone.
  move_.Kill();
}

void SnapScroll::FocusOnNextItem() {
  if (count_ <= 0) return;
  // The speed serves as a direction: FocusInDirection reads it back, and a negative value searches
  // among the negative offsets.
  surface_.SetSpeed(-1);
  FocusInDirection();
}

void SnapScroll::FocusOnPreviousItem() {
  if (count_ <= 0) return;
  surface_.SetSpeed(1);
  FocusInDirection();
}

void SnapScroll::FocusOnNearestItem(std::optional<engine::Seconds> duration) {
  if (count_ <= 0) return;
  const std::vector<double> offsets = surface_.ItemOffsets();
  focused_ = NearestItem(offsets);
  if (!focused_) return;
  MoveBy(offsets[static_cast<std::size_t>(*focused_)], duration.value_or(settings_.focus_duration));
}

void SnapScroll::StopScrollAnimation() {
  move_.Kill();
}

void SnapScroll::BeginDrag() {
  if (count_ > 0 && events_.scrolling_started) events_.scrolling_started();
  StopScrollAnimation();
  // Clears a pending snap, so that Tick doesn't pull the content away while it is being dragged.
  waiting_ = false;
  if (focused_) {
    const int was = *focused_;
    // The focus is cleared before the event goes out, so a handler already sees no focused item.
    focused_.reset();
    if (events_.item_unfocused) events_.item_unfocused(was);
  }
}

void SnapScroll::Tick() {
  if (!waiting_ || std::abs(surface_.Speed()) > settings_.speed_limit_to_focus) return;
  // Cleared before focusing, so one wait leads to one snap.
  waiting_ = false;
  if (count_ > 0) FocusInDirection();
}

void SnapScroll::FocusInDirection() {
  const std::vector<double> offsets = surface_.ItemOffsets();
  const bool positive = MovesPositive(surface_.Speed(), surface_.CrossSpeed());
  if (const auto ahead = NearestItemInDirection(offsets, positive)) {
    focused_ = ahead;
    MoveBy(offsets[static_cast<std::size_t>(*ahead)], settings_.focus_duration);
  } else if (focused_) {
    // Nothing lies beyond the centre that way: the focused item stays where it is.
    MoveBy(0, settings_.focus_duration);
  } else {
    // Reached when nothing lies ahead and nothing is focused, for example after a drag past the
    // last item.
    FocusOnNearestItem();
  }
}

void SnapScroll::MoveBy(double offset, engine::Seconds duration) {
  // Needs focused_ to be set. The index is copied because the focus may change before the tween
  // completes.
  const int item = *focused_;
  // Leftover movement of the surface and an older tween would both compete with the new position.
  surface_.StopMovement();
  move_.Kill();
  // Nothing has to move, so the events are raised at once, without a tween.
  if (offset == 0) {
    if (events_.item_focused) events_.item_focused(item);
    if (events_.scrolling_ended) events_.scrolling_ended();
    return;
  }
  // Adding the offset brings the item to the centre: content at -200 with an item offset of -50
  // goes to -250.
  const double target = surface_.ContentPosition() + offset;
  // No time to animate means jumping straight to the target within this call.
  if (duration.count() <= 0) {
    surface_.SetContentPosition(target);
    if (events_.content_moved) events_.content_moved();
    if (events_.item_focused) events_.item_focused(item);
    return;
  }
  move_ = tweens_.To([this] { return surface_.ContentPosition(); },
                     [this](double position) {
                       surface_.SetContentPosition(position);
                       if (events_.content_moved) events_.content_moved();
                     },
                     target, duration);
  move_.OnComplete([this, item] {
    if (events_.item_focused) events_.item_focused(item);
    if (events_.scrolling_ended) events_.scrolling_ended();
  });
}

}  // namespace kit::carousel
