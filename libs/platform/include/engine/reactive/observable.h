#pragma once
// Observable<T>: a stream of values, and the operators the client composes streams with.
//
// Frame loop only. An Observable is a cheap, copyable description: Subscribe() starts a
// subscription, and the returned Disposable ends it (also when the handle is destroyed; call
// Release() on it to let a subscription live on by itself). Values arrive synchronously, on the
// emitter's stack; a stream may also complete, after which it sends nothing more. A source may
// deliver values during Subscribe() itself (a reactive property sends its current value).
// Every operator keeps its state per subscription; an operator that completes early (Take,
// TakeUntil, First) ends its upstream subscription at once.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/completion_source.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observer_list.h"
#include "engine/reactive/unit.h"
#include "engine/task.h"

namespace engine {

template <typename T>
class Observable;

namespace detail {

// Per-subscription state of an operator: the downstream observer, the upstream handles, and
// whether the subscription has ended (completed or disposed).
template <typename Out>
struct OperatorState {
  Observer<Out> down;
  std::vector<Disposable> upstream;
  bool ended = false;

  void Next(const Out& value) {
    if (!ended && down.on_next) down.on_next(value);
  }
  // The downstream callbacks are kept (not destroyed) when the subscription ends: the end may
  // come from inside one of them.
  void Complete() {
    if (ended) return;
    ended = true;
    DisposeUpstream();
    if (auto on_completed = down.on_completed) on_completed();
  }
  void DisposeUpstream() {
    auto handles = std::move(upstream);
    upstream.clear();
    for (auto& handle : handles) handle.Dispose();
  }
  // Keeps an upstream handle, or ends it at once when the subscription ended meanwhile.
  void Keep(Disposable handle) {
    if (ended) {
      handle.Dispose();
    } else {
      upstream.push_back(std::move(handle));
    }
  }
  static Disposable HandleFor(std::shared_ptr<OperatorState> state) {
    return Disposable([state] {
      state->ended = true;
      state->DisposeUpstream();
    });
  }
};

}  // namespace detail

template <typename T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFunction = std::function<Disposable(Observer<T>)>;

  // A stream that never sends anything.
  Observable() = default;
  explicit Observable(SubscribeFunction subscribe)
      : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

  [[nodiscard]] Disposable Subscribe(Observer<T> observer) const {
    if (!subscribe_) return {};
    return (*subscribe_)(std::move(observer));
  }
  [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> on_next,
                                     std::function<void()> on_completed = {}) const {
    return Subscribe(Observer<T>{std::move(on_next), std::move(on_completed)});
  }

  // Values for which the predicate holds.
  Observable Where(std::function<bool(const T&)> predicate) const {
    return Lift<T>([predicate](auto& state, const T& value) {
      if (predicate(value)) state.Next(value);
    });
  }

  // Each value mapped through f.
  template <typename F, typename U = std::decay_t<std::invoke_result_t<F&, const T&>>>
  Observable<U> Select(F f) const {
    return Lift<U>([f](auto& state, const T& value) mutable { state.Next(f(value)); });
  }

  // Every value as Unit.
  Observable<Unit> AsUnit() const {
    return Select([](const T&) { return Unit{}; });
  }

  // (previous, current) for every value after the first.
  Observable<std::pair<T, T>> Pairwise() const {
    auto source = *this;
    return Observable<std::pair<T, T>>([source](Observer<std::pair<T, T>> down) {
      auto state = std::make_shared<detail::OperatorState<std::pair<T, T>>>();
      state->down = std::move(down);
      auto previous = std::make_shared<std::optional<T>>();
      std::weak_ptr<detail::OperatorState<std::pair<T, T>>> weak = state;
      state->Keep(source.Subscribe(
          [weak, previous](const T& value) {
            auto s = weak.lock();
            if (!s) return;
            if (*previous) {
              std::pair<T, T> pair(**previous, value);
              *previous = value;
              s->Next(pair);
            } else {
              *previous = value;
            }
          },
          [weak] {
            if (auto s = weak.lock()) s->Complete();
          }));
      return detail::OperatorState<std::pair<T, T>>::HandleFor(state);
    });
  }

  // Only values that differ from the one before (the first always passes).
  Observable DistinctUntilChanged() const {
    auto source = *this;
    return Observable([source](Observer<T> down) {
      auto previous = std::make_shared<std::optional<T>>();
      return source
          .Where([previous](const T& value) {
            if (*previous && **previous == value) return false;
            *previous = value;
            return true;
          })
          .Subscribe(std::move(down));
    });
  }

  // Drops the first `count` values.
  Observable Skip(std::size_t count) const {
    auto source = *this;
    return Observable([source, count](Observer<T> down) {
      auto seen = std::make_shared<std::size_t>(0);
      return source.Where([seen, count](const T&) { return (*seen)++ >= count; })
          .Subscribe(std::move(down));
    });
  }

  // The first `count` values, then completes.
  Observable Take(std::size_t count) const {
    auto source = *this;
    return Observable([source, count](Observer<T> down) {
      auto state = std::make_shared<detail::OperatorState<T>>();
      state->down = std::move(down);
      if (count == 0) {
        state->Complete();
        return Disposable();
      }
      auto taken = std::make_shared<std::size_t>(0);
      std::weak_ptr<detail::OperatorState<T>> weak = state;
      state->Keep(source.Subscribe(
          [weak, taken, count](const T& value) {
            auto s = weak.lock();
            if (!s || s->ended) return;
            s->Next(value);
            if (++*taken >= count) s->Complete();
          },
          [weak] {
            if (auto s = weak.lock()) s->Complete();
          }));
      return detail::OperatorState<T>::HandleFor(state);
    });
  }

  // Values until `other` sends its first value; then completes.
  template <typename U>
  Observable TakeUntil(Observable<U> other) const {
    auto source = *this;
    return Observable([source, other](Observer<T> down) {
      auto state = std::make_shared<detail::OperatorState<T>>();
      state->down = std::move(down);
      std::weak_ptr<detail::OperatorState<T>> weak = state;
      state->Keep(other.Subscribe([weak](const U&) {
        if (auto s = weak.lock()) s->Complete();
      }));
      state->Keep(source.Subscribe(
          [weak](const T& value) {
            if (auto s = weak.lock()) s->Next(value);
          },
          [weak] {
            if (auto s = weak.lock()) s->Complete();
          }));
      return detail::OperatorState<T>::HandleFor(state);
    });
  }

  // Values of both streams as they come; completes when both have completed.
  Observable Merge(Observable other) const;

  // Folds every value into an accumulator and sends the result once, when the stream
  // completes (then completes itself).
  template <typename A, typename F>
  Observable<A> Aggregate(A seed, F fold) const {
    auto source = *this;
    return Observable<A>([source, seed, fold](Observer<A> down) {
      auto state = std::make_shared<detail::OperatorState<A>>();
      state->down = std::move(down);
      auto accumulator = std::make_shared<A>(seed);
      std::weak_ptr<detail::OperatorState<A>> weak = state;
      state->Keep(source.Subscribe(
          [accumulator, fold](const T& value) mutable { *accumulator = fold(*accumulator, value); },
          [weak, accumulator] {
            auto s = weak.lock();
            if (!s) return;
            s->Next(*accumulator);
            s->Complete();
          }));
      return detail::OperatorState<A>::HandleFor(state);
    });
  }

  // The last value of a burst, sent once `frames` frames (at least one) have passed without a
  // newer value, in the frame loop's tick. A completion sends the waiting value at once.
  Observable DebounceFrames(FrameLoop& loop, int frames) const {
    auto source = *this;
    FrameLoop* loop_ptr = &loop;
    const int wait = frames < 1 ? 1 : frames;
    return Observable([source, loop_ptr, wait](Observer<T> down) {
      struct Pending {
        std::optional<T> value;
        std::int64_t due = 0;
        Disposable tick;
      };
      auto state = std::make_shared<detail::OperatorState<T>>();
      state->down = std::move(down);
      auto pending = std::make_shared<Pending>();
      std::weak_ptr<detail::OperatorState<T>> weak = state;
      state->Keep(source.Subscribe(
          [weak, pending, loop_ptr, wait](const T& value) {
            pending->value = value;
            pending->due = loop_ptr->FrameCount() + wait;
            if (pending->tick.IsActive()) return;
            pending->tick = loop_ptr->Add([weak, pending, loop_ptr](const FrameTime&) {
              if (loop_ptr->FrameCount() < pending->due) return;
              pending->tick.Dispose();
              auto value = std::move(pending->value);
              pending->value.reset();
              if (auto s = weak.lock(); s && value) s->Next(*value);
            });
          },
          [weak, pending] {
            auto s = weak.lock();
            if (!s) return;
            pending->tick.Dispose();
            if (pending->value) s->Next(*pending->value);
            s->Complete();
          }));
      // The timer goes with the subscription.
      state->Keep(Disposable([pending] { pending->tick.Dispose(); }));
      return detail::OperatorState<T>::HandleFor(state);
    });
  }

  // The first value (for which the predicate holds) as a task. The task is cancelled when
  // the token is, or when the stream completes without such a value; a predicate that throws
  // fails it. The subscription ends as soon as the task is decided.
  Task<T> First(CancellationToken token = {}) const {
    return FirstOf(*this, nullptr, std::move(token));
  }
  Task<T> First(std::function<bool(const T&)> predicate, CancellationToken token = {}) const {
    return FirstOf(*this, std::move(predicate), std::move(token));
  }

 private:
  // An operator whose per-value step is `step(state, value)`; completion passes through.
  template <typename U, typename Step>
  Observable<U> Lift(Step step) const {
    auto source = *this;
    return Observable<U>([source, step](Observer<U> down) {
      auto state = std::make_shared<detail::OperatorState<U>>();
      state->down = std::move(down);
      std::weak_ptr<detail::OperatorState<U>> weak = state;
      state->Keep(source.Subscribe(
          [weak, step](const T& value) mutable {
            auto s = weak.lock();
            if (s && !s->ended) step(*s, value);
          },
          [weak] {
            if (auto s = weak.lock()) s->Complete();
          }));
      return detail::OperatorState<U>::HandleFor(state);
    });
  }

  static Task<T> FirstOf(Observable source, std::function<bool(const T&)> predicate,
                         CancellationToken token) {
    token.ThrowIfCancelled();
    TaskCompletionSource<T> result;
    auto subscription = source.Subscribe(
        [result, predicate](const T& value) mutable {
          if (!result.IsPending()) return;
          try {
            if (!predicate || predicate(value)) result.TrySetResult(value);
          } catch (...) {
            result.TrySetException(std::current_exception());
          }
        },
        [result]() mutable { result.TrySetCanceled(); });
    auto on_cancel = token.Register([result]() mutable { result.TrySetCanceled(); });
    co_return co_await result.Task();
  }

  std::shared_ptr<const SubscribeFunction> subscribe_;
};

// Values of every stream as they come; completes when all have completed.
template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Observable<T>([sources](Observer<T> down) {
    auto state = std::make_shared<detail::OperatorState<T>>();
    state->down = std::move(down);
    auto open = std::make_shared<std::size_t>(sources.size());
    if (sources.empty()) {
      state->Complete();
      return Disposable();
    }
    std::weak_ptr<detail::OperatorState<T>> weak = state;
    for (const auto& source : sources) {
      state->Keep(source.Subscribe(
          [weak](const T& value) {
            if (auto s = weak.lock()) s->Next(value);
          },
          [weak, open] {
            auto s = weak.lock();
            if (s && --*open == 0) s->Complete();
          }));
    }
    return detail::OperatorState<T>::HandleFor(state);
  });
}

template <typename T>
Observable<T> Observable<T>::Merge(Observable other) const {
  return engine::Merge(std::vector<Observable<T>>{*this, std::move(other)});
}

}  // namespace engine
