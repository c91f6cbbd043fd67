#pragma once
// Content wider than its view travels on its own: it waits, slides to the far end, waits,
// slides back, and so on; content that fits only waits in the loop. A touch stops it where it
// is; the release restarts it from there in the same direction. Frame loop.

#include <chrono>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/scroll/scroll_content.h"

namespace kit::scroll {

struct AutoScrollSettings {
  engine::Seconds duration_per_cell{1.0};
  double cell_width = 100;
  engine::Seconds interval{1.0};
  bool on_start = true;
};

class AutoScroll {
 public:
  AutoScroll(engine::TweenManager& tweens, IScrollContent& content, AutoScrollSettings settings);
  ~AutoScroll();
  AutoScroll(const AutoScroll&) = delete;
  AutoScroll& operator=(const AutoScroll&) = delete;

  // The screen has started: moves when the settings ask for it.
  void Start();
  bool IsAutoScrollEnabled() const { return enabled_; }
  void SetAutoScrollEnabled(bool enabled);
  void OnPointerDown() { StopMovement(); }
  void OnPointerUp();
  void StopMovement() { movement_.Kill(); }

  bool PositiveMovement() const { return positive_; }
  // The leg's end and its length at the current position.
  double DestinationX() const;
  engine::Seconds MovementTime() const;

 private:
  void InitMovement();

  engine::TweenManager& tweens_;
  IScrollContent& content_;
  AutoScrollSettings settings_;
  engine::Sequence movement_;
  bool positive_ = true;
  bool enabled_ = false;
};

}  // namespace kit::scroll
