#pragma once
// TaskCompletionSource<T>: a task completed by hand, from a callback, a button or a reply.
//
// Frame loop only. The source is a handle: copies share one pending outcome. It completes once
// (a value, an error or cancelled); the Set* calls throw std::logic_error on a second
// completion, the TrySet* calls return false. Every task from Task() completes with that
// outcome, and their awaiters are resumed inline, in the order they began to wait, before the
// completing call returns. When the last copy of a source is destroyed while it is still
// pending, its tasks end cancelled, so no waiter is left hanging.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/task.h"

namespace engine {

namespace detail {

template <typename T>
struct CompletionState {
  enum class Status { kPending, kSucceeded, kFaulted, kCancelled };
  Status status = Status::kPending;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;

  // Returns false when the outcome was set already.
  template <typename Setter>
  bool Complete(const std::shared_ptr<CompletionState>& self, Setter&& set) {
    if (status != Status::kPending) return false;
    set(*this);
    auto keep_alive = self;  // a resumed waiter may drop the last source
    // One at a time from the list itself: a resumed waiter may stop another that is still
    // queued, which takes it off the list.
    while (!waiters.empty()) {
      auto waiter = waiters.front();
      waiters.erase(waiters.begin());
      waiter.resume();
    }
    return true;
  }

  // Stopping the awaiting coroutine (its scope or RequestCancel) takes it off the waiters and
  // resumes it as cancelled; the source itself stays pending for its other tasks.
  struct Awaiter {
    // Shared so that the awaiter stays copyable (GCC 12 copies some awaiters it is handed).
    struct Watch {
      std::vector<CancellationToken> stops;
      std::vector<Disposable> registrations;
      bool stopped = false;
    };
    std::shared_ptr<CompletionState> state;
    std::shared_ptr<Watch> watch = std::make_shared<Watch>();

    void WatchStop(CancellationToken token) {
      if (token.CanBeCancelled()) watch->stops.push_back(std::move(token));
    }
    bool await_ready() {
      for (const auto& token : watch->stops) watch->stopped = watch->stopped || token.IsCancelled();
      return watch->stopped || state->status != Status::kPending;
    }
    void await_suspend(std::coroutine_handle<> waiter) {
      state->waiters.push_back(waiter);
      for (const auto& token : watch->stops) {
        watch->registrations.push_back(token.Register([w = watch.get(), s = state.get(), waiter] {
          if (w->stopped) return;
          w->stopped = true;
          std::erase(s->waiters, waiter);
          waiter.resume();
        }));
      }
    }
    decltype(auto) await_resume() {
      watch->registrations.clear();
      if (watch->stopped) throw TaskCancelled();
      switch (state->status) {
        case Status::kFaulted:
          std::rethrow_exception(state->error);
        case Status::kCancelled:
        case Status::kPending:
          throw TaskCancelled();
        case Status::kSucceeded:
          break;
      }
      if constexpr (std::is_void_v<T>) {
        return;
      } else if constexpr (std::is_copy_constructible_v<T>) {
        return T(*state->value);
      } else {
        return T(std::move(*state->value));  // a move-only value goes to the first waiter
      }
    }
  };

  static ::engine::Task<T> Await(std::shared_ptr<CompletionState> state) {
    Awaiter awaiter{std::move(state)};
    if constexpr (std::is_void_v<T>) {
      co_await awaiter;
    } else {
      co_return co_await awaiter;
    }
  }
};

// Owns the pending outcome on behalf of every copy of a source.
template <typename T>
struct CompletionOwner {
  std::shared_ptr<CompletionState<T>> state = std::make_shared<CompletionState<T>>();
  CompletionOwner() = default;
  CompletionOwner(const CompletionOwner&) = delete;
  CompletionOwner& operator=(const CompletionOwner&) = delete;
  ~CompletionOwner() {
    state->Complete(state, [](auto& s) { s.status = CompletionState<T>::Status::kCancelled; });
  }
};

}  // namespace detail

template <typename T = void>
class TaskCompletionSource {
  using State = detail::CompletionState<T>;
  using Status = typename State::Status;

 public:
  TaskCompletionSource() : owner_(std::make_shared<detail::CompletionOwner<T>>()) {}

  // A task of the outcome; may be called any number of times, before or after completion.
  ::engine::Task<T> Task() const { return State::Await(owner_->state); }

  bool IsPending() const { return owner_->state->status == Status::kPending; }
  bool IsCompleted() const { return !IsPending(); }
  bool IsCancelled() const { return owner_->state->status == Status::kCancelled; }

  template <typename U = T>
  requires(!std::is_void_v<U>) bool TrySetResult(U value) {
    return Complete([&](State& s) {
      s.value.emplace(std::move(value));
      s.status = Status::kSucceeded;
    });
  }
  template <typename U = T>
  requires(std::is_void_v<U>) bool TrySetResult() {
    return Complete([](State& s) { s.status = Status::kSucceeded; });
  }
  bool TrySetException(std::exception_ptr error) {
    if (!error) error = std::make_exception_ptr(std::invalid_argument("null exception"));
    return Complete([&](State& s) {
      s.error = std::move(error);
      s.status = Status::kFaulted;
    });
  }
  bool TrySetCanceled() {
    return Complete([](State& s) { s.status = Status::kCancelled; });
  }

  template <typename U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) {
    Require(TrySetResult<U>(std::move(value)));
  }
  template <typename U = T>
  requires(std::is_void_v<U>) void SetResult() { Require(TrySetResult()); }
  void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
  void SetCanceled() { Require(TrySetCanceled()); }

 private:
  template <typename Setter>
  bool Complete(Setter&& set) {
    auto state = owner_->state;
    return state->Complete(state, std::forward<Setter>(set));
  }
  static void Require(bool completed) {
    if (!completed) throw std::logic_error("engine::TaskCompletionSource completed twice");
  }

  std::shared_ptr<detail::CompletionOwner<T>> owner_;
};

}  // namespace engine
