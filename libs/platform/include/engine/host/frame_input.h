#pragma once
// FrameInput: device input gathered between frames, read as "this frame" during the next one.
//
// Frame loop only (the backend's input events arrive on the same thread, between ticks). A
// back-key press is seen by every reader throughout the frame after it and by none later, so
// each press is handled once per reader however the per-frame callbacks are ordered.

#include <cstdint>

#include "engine/frame_loop.h"

namespace engine {

class FrameInput {
 public:
  explicit FrameInput(const FrameLoop& loop) : loop_(loop) {}

  // The backend reports that the back key (Escape on the desktop) went down. Several presses
  // before one frame count as one.
  void PressBack() { back_frame_ = loop_.FrameCount() + 1; }
  // During a frame: whether the back key went down since the previous frame.
  bool BackPressedThisFrame() const { return back_frame_ == loop_.FrameCount(); }

 private:
  const FrameLoop& loop_;
  std::int64_t back_frame_ = -1;
};

}  // namespace engine
