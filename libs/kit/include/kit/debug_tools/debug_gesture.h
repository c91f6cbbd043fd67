#pragma once
// The hidden gesture that shows or hides the debug overlay: a single-finger swipe that starts
// in a band at the top of the screen and ends far enough from where it started. Frame loop
// only.
//
// Positions are screen pixels with y growing upwards (the Qt side converts). The band's height
// and the distance are fractions of the screen height. A touch counts only when it began and
// ended while it was the only touch: a frame with two or more touches forgets the swipe in
// progress, so a two-finger touch never toggles, even when its last finger lifts alone.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tween/tween_values.h"

namespace core::debug_tools {

struct DebugGestureSettings {
  float normalized_drag_area_length = 0.1f;  // the top band, as a share of the height
  float normalized_drag_threshold = 0.2f;    // the least swipe length, as a share of the height
};

// Whether a swipe from `down` to `up` toggles the overlay: it began inside the top band
// (screen_height - down.y < area x height) and is longer than threshold x height.
bool IsShowHideGesture(engine::Vec2 down, engine::Vec2 up, float screen_height,
                       const DebugGestureSettings& settings);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  engine::Vec2 position;
};

// The overlay's content: its canvas and its input switched together.
class IDebugOverlay {
 public:
  virtual ~IDebugOverlay() = default;
  virtual void SetContentEnabled(bool enabled) = 0;
  virtual bool IsContentEnabled() const = 0;
};

class DebugToolsShowHideMechanism {
 public:
  explicit DebugToolsShowHideMechanism(IDebugOverlay& overlay, DebugGestureSettings settings = {})
      : overlay_(overlay), settings_(settings) {}

  // When the overlay starts: hidden.
  void Start() { SetContentEnabled(false); }
  // Once per frame with the touches on the screen this frame. True when it toggled.
  bool Update(const std::vector<Touch>& touches, float screen_height);

  bool ContentEnabled() const { return overlay_.IsContentEnabled(); }
  void SetContentEnabled(bool enabled) { overlay_.SetContentEnabled(enabled); }
  void ToggleView() { SetContentEnabled(!ContentEnabled()); }

  const DebugGestureSettings& Settings() const { return settings_; }

 private:
  IDebugOverlay& overlay_;
  DebugGestureSettings settings_;
  std::optional<Touch> pointer_down_;
};

}  // namespace core::debug_tools
