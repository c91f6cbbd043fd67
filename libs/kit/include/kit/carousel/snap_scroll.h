#pragma once
// A scroll that brings the nearest item to the viewport's centre once a drag has ended and
// the scroll has slowed down, or on request (next, previous, nearest). It reads and moves the
// scroll through ISnapScrollSurface, so the widget stays thin and this is tested without Qt.
// Frame loop: Tick() once per frame while the scroll lives.

#include <functional>
#include <optional>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace kit::carousel {

// What the snapping sees of a scroll view, along its scroll axis.
class ISnapScrollSurface {
 public:
  virtual ~ISnapScrollSurface() = default;
  // Per item: ItemOffset() of its pivot, in the viewport's space.
  virtual std::vector<double> ItemOffsets() const = 0;
  virtual double ContentPosition() const = 0;
  virtual void SetContentPosition(double position) = 0;
  // The scroll's own speed along the axis and across it (units per second).
  virtual double Speed() const = 0;
  virtual double CrossSpeed() const = 0;
  virtual void SetSpeed(double speed) = 0;
  virtual void StopMovement() = 0;
};

struct SnapScrollSettings {
  engine::Seconds focus_duration{1.0};
  // A released scroll snaps once its speed is at most this.
  double speed_limit_to_focus = 50;
};

class SnapScroll {
 public:
  struct Events {
    std::function<void()> content_moved;
    std::function<void(int)> item_focused;
    std::function<void(int)> item_unfocused;
    std::function<void()> scrolling_started;
    std::function<void()> scrolling_ended;
  };

  SnapScroll(engine::TweenManager& tweens, ISnapScrollSurface& surface,
             SnapScrollSettings settings = {});
  ~SnapScroll();
  SnapScroll(const SnapScroll&) = delete;
  SnapScroll& operator=(const SnapScroll&) = delete;

  void SetEvents(Events events) { events_ = std::move(events); }
  // How many items the surface has (focus operations do nothing without any).
  void SetItemCount(int count) { count_ = count; }

  void FocusOnNextItem();
  void FocusOnPreviousItem();
  void FocusOnNearestItem(std::optional<engine::Seconds> duration = std::nullopt);
  void FocusOnNearestItemWithoutAnimation() { FocusOnNearestItem(engine::Seconds(0)); }
  void StopScrollAnimation();

  // From the pointer.
  void BeginDrag();
  void EndDrag() { waiting_ = true; }
  void Tick();

  std::optional<int> Focused() const { return focused_; }
  bool IsWaiting() const { return waiting_; }
  bool IsAnimating() const { return move_.IsActive(); }

 private:
  // Focuses the item a released scroll settles on (the way the remaining speed points).
  void FocusInDirection();
  void MoveBy(double offset, engine::Seconds duration);

  engine::TweenManager& tweens_;
  ISnapScrollSurface& surface_;
  SnapScrollSettings settings_;
  Events events_;
  int count_ = 0;
  bool waiting_ = false;
  std::optional<int> focused_;
  engine::Tween move_;
};

}  // namespace kit::carousel
