#pragma once
// Waits on the frame loop, and tasks combined: first of several, with a time-out.
//
// Frame loop only. Every wait resumes its awaiter from inside FrameLoop::Tick (after the
// clocks have advanced) or, when its token is cancelled, inline inside Cancel() with
// TaskCancelled. A wait that is over already (zero delay, true condition) or whose token is
// cancelled already completes without suspending. Waits still pending when the frame loop is
// destroyed end there as cancelled.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/completion_source.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "engine/time_kind.h"

namespace engine {

// The outcome of WithTimeout when the time ran out first.
class TaskTimedOut : public std::runtime_error {
 public:
  TaskTimedOut() : std::runtime_error("the task timed out") {}
};

// Completes once `duration` has passed on the chosen clock, counted from the call. A duration
// of zero or less completes at once.
Task<void> Delay(FrameLoop& loop, Seconds duration, CancellationToken token = {},
                 TimeKind kind = TimeKind::Scaled);

// Completes in the next frame's tick.
Task<void> NextFrame(FrameLoop& loop, CancellationToken token = {});

// Completes in the tick of the `frames`-th frame from now; zero or less completes at once.
Task<void> DelayFrames(FrameLoop& loop, int frames, CancellationToken token = {});

// Checks the condition now, then on every tick the loop gets, and completes when it is true.
// It is a poll that asks for no ticks of its own: while nothing else moves, a resting host
// ticks (and so checks it) only as often as its longest rest, so a condition that turns true
// between ticks is seen at the next one. A condition that throws fails the task with that
// error.
Task<void> WaitUntil(FrameLoop& loop, std::function<bool()> condition,
                     CancellationToken token = {});

// Completes when the first of the tasks completes, with its index (and value), its failure or
// its cancellation. The others are then asked to stop (Task::RequestCancel), and so is every
// task when the WhenAny itself is cancelled. Tasks complete already at the call decide in index
// order. An empty list fails with std::invalid_argument.
Task<std::size_t> WhenAny(std::vector<Task<void>> tasks);
template <typename T>
requires(!std::is_void_v<T>) Task<std::pair<std::size_t, T>> WhenAny(std::vector<Task<T>> tasks);

template <typename... Tasks>
requires(sizeof...(Tasks) > 1 &&
         (std::is_same_v<Tasks, Task<void>> && ...)) Task<std::size_t> WhenAny(Tasks... tasks) {
  std::vector<Task<void>> list;
  (list.push_back(std::move(tasks)), ...);
  return WhenAny(std::move(list));
}

// Awaits the task for at most `timeout` on the chosen clock; raises TaskTimedOut when the time
// runs out first, after asking the task to stop.
template <typename T>
Task<T> WithTimeout(FrameLoop& loop, Task<T> task, Seconds timeout,
                    TimeKind kind = TimeKind::Scaled);

// A reusable time-out: Timeout(d) hands out a token that is cancelled once d has passed on its
// clock, unless Reset() stops the timer first. Each Timeout() restarts the timer; once a token
// has been cancelled, the next Timeout() hands out a fresh one.
class TimeoutController {
 public:
  explicit TimeoutController(FrameLoop& loop, TimeKind kind = TimeKind::Scaled)
      : loop_(loop), kind_(kind) {}

  CancellationToken Timeout(Seconds duration);
  // Stops the timer; the current token stays uncancelled and is reused by the next Timeout().
  void Reset();
  // Whether the last timer ran out.
  bool IsTimeout() const { return source_.IsCancelled(); }

 private:
  FrameLoop& loop_;
  TimeKind kind_;
  CancellationSource source_;
  Disposable timer_;
};

namespace detail {

template <typename T, typename Report>
Detached ReportFirst(std::shared_ptr<Task<T>> task, std::size_t index, Report report) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(*task);
      report.source.TrySetResult(index);
    } else {
      report.source.TrySetResult(std::pair<std::size_t, T>(index, co_await std::move(*task)));
    }
  } catch (const TaskCancelled&) {
    report.source.TrySetCanceled();
  } catch (...) {
    report.source.TrySetException(std::current_exception());
  }
}

template <typename R>
struct FirstReport {
  TaskCompletionSource<R> source;
};

// Asks every unfinished task of the race to stop when the race is left, by any road: the
// losers once there is a winner, all of them when the race itself is cancelled.
template <typename T>
struct CancelLosersOnExit {
  std::vector<std::shared_ptr<Task<T>>>& tasks;
  ~CancelLosersOnExit() {
    for (auto& task : tasks) task->RequestCancel();
  }
};

template <typename R, typename T>
Task<R> FirstOf(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny of no tasks");
  FirstReport<R> report;
  auto result = report.source.Task();
  std::vector<std::shared_ptr<Task<T>>> racing;
  racing.reserve(tasks.size());
  for (auto& task : tasks) racing.push_back(std::make_shared<Task<T>>(std::move(task)));
  CancelLosersOnExit<T> cancel_losers{racing};
  for (std::size_t i = 0; i < racing.size() && report.source.IsPending(); ++i) {
    ReportFirst(racing[i], i, report);
  }
  co_return co_await std::move(result);
}

// Cancels the source when the scope is left, by any road.
struct CancelOnExit {
  CancellationSource& source;
  ~CancelOnExit() { source.Cancel(); }
};

}  // namespace detail

inline Task<std::size_t> WhenAny(std::vector<Task<void>> tasks) {
  return detail::FirstOf<std::size_t>(std::move(tasks));
}

template <typename T>
requires(!std::is_void_v<T>) Task<std::pair<std::size_t, T>> WhenAny(std::vector<Task<T>> tasks) {
  return detail::FirstOf<std::pair<std::size_t, T>>(std::move(tasks));
}

template <typename T>
Task<T> WithTimeout(FrameLoop& loop, Task<T> task, Seconds timeout, TimeKind kind) {
  CancellationSource stop_timer;
  detail::CancelOnExit stop_timer_on_exit{stop_timer};
  std::vector<Task<void>> race;
  if constexpr (std::is_void_v<T>) {
    race.push_back(std::move(task));
    race.push_back(Delay(loop, timeout, stop_timer.Token(), kind));
    const std::size_t winner = co_await WhenAny(std::move(race));
    if (winner == 1) throw TaskTimedOut();
  } else {
    auto value = std::make_shared<std::optional<T>>();
    auto keep = [](Task<T> inner, std::shared_ptr<std::optional<T>> out) -> Task<void> {
      out->emplace(co_await std::move(inner));
    };
    race.push_back(keep(std::move(task), value));
    race.push_back(Delay(loop, timeout, stop_timer.Token(), kind));
    const std::size_t winner = co_await WhenAny(std::move(race));
    if (winner == 1) throw TaskTimedOut();
    co_return std::move(**value);
  }
}

}  // namespace engine
