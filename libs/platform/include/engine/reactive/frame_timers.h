#pragma once
// Streams driven by the frame loop's clocks.
//
// Frame loop only. Each subscription runs its own timer, started at Subscribe(), checked in
// every tick of the loop and stopped when the subscription ends. Disposing a subscription
// after the loop is gone does nothing.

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

// The time base of retries: sends 0, 1, 2, ... each time `period` of unscaled time has passed
// since the previous value (or the subscription). Several periods missed in one long frame
// send one value, and the next period counts from it, so a stalled frame never gives a burst
// of attempts and the game's time scale never changes the pace.
Observable<std::int64_t> RetryPulse(FrameLoop& loop, Seconds period);

}  // namespace engine
