#include "engine/task_delays.h"

#include <coroutine>
#include <exception>

#include "engine/tick_demand.h"

namespace engine {
namespace {

// Delays compare elapsed time against the target with this slack, so that 60 frames of 1/60 s
// count as one second despite rounding.
constexpr double kTimeSlack = 1e-9;

// Suspends until `done` answers true in a frame tick, or until the token is cancelled or the
// loop is destroyed (both end the wait as cancelled).
class FrameWait {
 public:
  // `demand` tells the loop how long the wait can go without a tick; empty: every frame.
  FrameWait(FrameLoop& loop, std::function<bool()> done, CancellationToken token,
            TickDemand demand = {})
      : loop_(loop), done_(std::move(done)), token_(std::move(token)), demand_(std::move(demand)) {}
  // Moved only before the wait begins (the compiler may move the awaitable into place).
  FrameWait(FrameWait&&) = default;

  // The awaiting coroutine's stop and scope: either ends the wait as cancelled.
  void WatchStop(CancellationToken token) {
    if (token.CanBeCancelled()) extra_tokens_.push_back(std::move(token));
  }

  bool await_ready() {
    bool stopped = false;
    for (const auto& token : extra_tokens_) stopped = stopped || token.IsCancelled();
    if (stopped || token_.IsCancelled() || loop_.IsShuttingDown()) {
      cancelled_ = true;
      return true;
    }
    return Check();
  }

  void await_suspend(std::coroutine_handle<> awaiter) {
    awaiter_ = awaiter;
    tick_ = loop_.Add(
        [this](const FrameTime&) {
          if (Check()) Finish();
        },
        "wait", demand_);
    cancel_ = token_.Register([this] {
      cancelled_ = true;
      Finish();
    });
    for (const auto& token : extra_tokens_) {
      extra_cancels_.push_back(token.Register([this] {
        cancelled_ = true;
        Finish();
      }));
    }
    shutdown_ = loop_.OnShutdown([this] {
      cancelled_ = true;
      Finish();
    });
  }

  void await_resume() {
    tick_.Dispose();
    cancel_.Dispose();
    extra_cancels_.clear();
    shutdown_.Dispose();
    if (cancelled_) throw TaskCancelled();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  // True when the wait is over: the condition holds or it threw.
  bool Check() {
    try {
      return done_();
    } catch (...) {
      error_ = std::current_exception();
      return true;
    }
  }
  void Finish() {
    if (finished_) return;
    finished_ = true;
    tick_.Dispose();
    cancel_.Dispose();
    extra_cancels_.clear();
    shutdown_.Dispose();
    awaiter_.resume();  // may end this awaiter: nothing is touched afterwards
  }

  FrameLoop& loop_;
  std::function<bool()> done_;
  CancellationToken token_;
  TickDemand demand_;
  std::vector<CancellationToken> extra_tokens_;
  std::vector<Disposable> extra_cancels_;
  Disposable tick_;
  Disposable cancel_;
  Disposable shutdown_;
  std::coroutine_handle<> awaiter_;
  std::exception_ptr error_;
  bool cancelled_ = false;
  bool finished_ = false;
};

}  // namespace

Task<void> Delay(FrameLoop& loop, Seconds duration, CancellationToken token, TimeKind kind) {
  const bool scaled = kind == TimeKind::Scaled;
  const double start = scaled ? loop.Now() : loop.UnscaledNow();
  const double wait = duration.count() - kTimeSlack;
  // A named awaiter, never one built inside the co_await (GCC 12 miscompiles those).
  FrameWait waiting(
      loop,
      [&loop, scaled, start, wait] {
        return (scaled ? loop.Now() : loop.UnscaledNow()) - start >= wait;
      },
      std::move(token),
      [&loop, kind, start, wait] { return RealTimeUntil(loop, start + wait, kind); });
  co_await std::move(waiting);
}

Task<void> NextFrame(FrameLoop& loop, CancellationToken token) {
  const auto target = loop.FrameCount() + 1;
  FrameWait waiting(
      loop, [&loop, target] { return loop.FrameCount() >= target; }, std::move(token));
  co_await std::move(waiting);
}

Task<void> DelayFrames(FrameLoop& loop, int frames, CancellationToken token) {
  const auto target = loop.FrameCount() + frames;
  FrameWait waiting(
      loop, [&loop, target] { return loop.FrameCount() >= target; }, std::move(token));
  co_await std::move(waiting);
}

Task<void> WaitUntil(FrameLoop& loop, std::function<bool()> condition, CancellationToken token) {
  if (!condition) throw std::invalid_argument("WaitUntil without a condition");
  // The condition watches state that events change (input, replies, the end of an animation),
  // so it is checked on every tick the loop gets, without asking for frames of its own.
  FrameWait waiting(loop, std::move(condition), std::move(token), [] { return kNoDeadline; });
  co_await std::move(waiting);
}

CancellationToken TimeoutController::Timeout(Seconds duration) {
  if (source_.IsCancelled()) source_ = CancellationSource();
  timer_.Dispose();
  const bool scaled = kind_ == TimeKind::Scaled;
  const double start = scaled ? loop_.Now() : loop_.UnscaledNow();
  const double wait = duration.count() - kTimeSlack;
  auto token = source_.Token();
  if (wait <= 0.0) {
    source_.Cancel();
    return token;
  }
  timer_ = loop_.Add(
      [this, scaled, start, wait](const FrameTime&) {
        if ((scaled ? loop_.Now() : loop_.UnscaledNow()) - start >= wait) {
          timer_.Dispose();
          source_.Cancel();
        }
      },
      "time-out", [this, start, wait] { return RealTimeUntil(loop_, start + wait, kind_); });
  return token;
}

void TimeoutController::Reset() {
  timer_.Dispose();
}

}  // namespace engine
