/*
 * Builds time-based observables on a frame loop: a repeating count, a retry pulse and a one-shot
 * timer. Each subscription has its own State and its own loop task, whose frame callback emits
 * values and whose deadline callback tells the loop when the next one is due. Disposing sets ended
 * before it releases the task, so a subscriber that disposes from inside on_next gets nothing
 * more. The loop is held by raw pointer and must outlive the subscriptions.
 */
#include "engine/reactive/frame_timers.h"

#include <memory>

#include "engine/tick_demand.h"

namespace engine {
namespace {

// Elapsed time is compared with this slack so that 60 frames of 1/60 s make one second.
constexpr double kTimeSlack = 1e-9;

double Now(const FrameLoop& loop, TimeKind kind) {
  return kind == TimeKind::Scaled ? loop.Now() : loop.UnscaledNow();
}

}  // namespace

Observable<std::int64_t> Interval(FrameLoop& loop, Seconds period, TimeKind kind) {
  FrameLoop* loop_ptr = &loop;
  const double step = period.count();
  return Observable<std::int64_t>([loop_ptr, step, kind](Observer<std::int64_t> observer) {
    struct State {
      Observer<std::int64_t> observer;
      double start = 0.0;
      std::int64_t sent = 0;
      bool ended = false;
    };
    auto state = std::make_shared<State>(State{std::move(observer), Now(*loop_ptr, kind)});
    auto tick = loop_ptr->Add(
        [state, loop_ptr, step, kind](const FrameTime&) {
          // A zero or negative period means one value per frame; the catch-up loop below would not
          // end by itself for it.
          if (step <= 0.0) {
            if (!state->ended && state->observer.on_next) state->observer.on_next(state->sent++);
            return;
          }
          const double elapsed = Now(*loop_ptr, kind) - state->start;
          // Due times are multiples of the step from start, so frame jitter does not add up. Late
          // frames catch up: with a 1 s step and a frame at 3.5 s, values 0, 1 and 2 are sent in
          // it. ended is read on each pass because on_next may dispose.
          while (!state->ended &&
                 elapsed >= step * static_cast<double>(state->sent + 1) - kTimeSlack) {
            const auto index = state->sent++;
            if (state->observer.on_next) state->observer.on_next(index);
          }
        },
        "interval",
        [state, loop_ptr, step, kind] {
          if (step <= 0.0) return Seconds(0);
          const double next = state->start + step * static_cast<double>(state->sent + 1);
          // Takes off the same slack as the frame test, so a frame that runs right at the deadline
          // passes it.
          return RealTimeUntil(*loop_ptr, next - kTimeSlack, kind);
        });
    auto shared_tick = std::make_shared<Disposable>(std::move(tick));
    return Disposable([state, shared_tick] {
      state->ended = true;
      shared_tick->Dispose();
    });
  });
}

Observable<std::int64_t> RetryPulse(FrameLoop& loop, Seconds period) {
  FrameLoop* loop_ptr = &loop;
  const double step = period.count();
  return Observable<std::int64_t>([loop_ptr, step](Observer<std::int64_t> observer) {
    struct State {
      Observer<std::int64_t> observer;
      double last = 0.0;
      std::int64_t sent = 0;
      bool ended = false;
    };
    auto state = std::make_shared<State>(State{std::move(observer), loop_ptr->UnscaledNow()});
    auto tick = loop_ptr->Add(
        [state, loop_ptr, step](const FrameTime&) {
          const double now = loop_ptr->UnscaledNow();
          // At most one value per frame, timed from the last one and without catching up: with a 1
          // s step, a frame at 3.5 s sends one value and the next is due at 4.5 s.
          if (state->ended || now - state->last < step - kTimeSlack) return;
          state->last = now;
          if (state->observer.on_next) state->observer.on_next(state->sent++);
        },
        "retry pulse",
        [state, loop_ptr, step] {
          return RealTimeUntil(*loop_ptr, state->last + step - kTimeSlack, TimeKind::Unscaled);
        });
    auto shared_tick = std::make_shared<Disposable>(std::move(tick));
    return Disposable([state, shared_tick] {
      state->ended = true;
      shared_tick->Dispose();
    });
  });
}

Observable<Unit> Timer(FrameLoop& loop, Seconds due, TimeKind kind) {
  FrameLoop* loop_ptr = &loop;
  // The slack is taken off once here, so the frame test and the deadline share one limit.
  const double wait = due.count() - kTimeSlack;
  return Observable<Unit>([loop_ptr, wait, kind](Observer<Unit> observer) {
    struct State {
      Observer<Unit> observer;
      double start = 0.0;
      bool ended = false;
      Disposable tick;
    };
    auto state = std::make_shared<State>(State{std::move(observer), Now(*loop_ptr, kind)});
    // State owns the task's Disposable, so the callbacks refer back to State weakly. The
    // Disposable given to the subscriber is what keeps State alive.
    std::weak_ptr<State> weak = state;
    state->tick = loop_ptr->Add(
        [weak, loop_ptr, wait, kind](const FrameTime&) {
          // This strong reference keeps State alive while the observer runs, even if the observer
          // drops the subscription.
          auto s = weak.lock();
          if (!s || s->ended || Now(*loop_ptr, kind) - s->start < wait) return;
          // Ended and released before the observer is called, so running further frames from
          // on_next cannot fire it twice.
          s->ended = true;
          s->tick.Dispose();
          if (s->observer.on_next) s->observer.on_next(Unit{});
          if (s->observer.on_completed) s->observer.on_completed();
        },
        "timer",
        [weak, loop_ptr, wait, kind] {
          auto s = weak.lock();
          return s ? RealTimeUntil(*loop_ptr, s->start + wait, kind) : kNoDeadline;
        });
    return Disposable([state] {
      state->ended = true;
      state->tick.Dispose();
    });
  });
}

}  // namespace engine
