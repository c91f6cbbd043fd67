#pragma once
// Streams driven by the frame loop's clocks.
//
// Frame loop only. Each subscription runs its own timer, started at Subscribe(), checked in
// every tick of the loop and stopped when the subscription ends. The loop must outlive the
// subscriptions.

#include <cstdint>

#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/unit.h"
#include "engine/time_kind.h"

namespace engine {

// Sends 0, 1, 2, ... once per period, counted from the subscription; never completes. Several
// periods passing within one frame send one value each. A period of zero or less sends one
// value per frame.
Observable<std::int64_t> Interval(FrameLoop& loop, Seconds period,
                                  TimeKind kind = TimeKind::Scaled);

// Sends one Unit in the first tick at which `due` has passed since the subscription, then
// completes.
Observable<Unit> Timer(FrameLoop& loop, Seconds due, TimeKind kind = TimeKind::Scaled);

}  // namespace engine
