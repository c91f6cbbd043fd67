#pragma once
// What a timed tickable tells the frame loop about its next due time (FrameLoop::IdleFor).

#include "engine/frame_loop.h"
#include "engine/time_kind.h"

namespace engine {

// The real seconds until the chosen clock reads `target`: zero once it does; a stopped scaled
// clock never gets there.
inline Seconds RealTimeUntil(const FrameLoop& loop, double target, TimeKind kind) {
  const bool scaled = kind == TimeKind::Scaled;
  const double left = target - (scaled ? loop.Now() : loop.UnscaledNow());
  if (left <= 0.0) return Seconds(0);
  if (!scaled) return Seconds(left);
  if (loop.TimeScale() <= 0.0) return kNoDeadline;
  return Seconds(left / loop.TimeScale());
}

}  // namespace engine
