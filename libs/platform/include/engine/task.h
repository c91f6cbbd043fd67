#pragma once
// Task<T>: the result of an asynchronous operation, written as a C++20 coroutine.
//
// Frame loop only. Promises:
// - A task starts at once and runs synchronously up to its first real suspension; awaiting a
//   task (or any engine awaitable) that has completed already never suspends.
// - When a task completes it resumes its awaiter inline, on the same stack.
// - Outcomes: a value, a failure (the exception is rethrown at the awaiter and by Result()), or
//   cancelled (engine::TaskCancelled is raised at the awaiter and by Result()).
// - A task is awaited at most once. Destroying an unfinished Task does not stop the coroutine:
//   it runs on and frees itself when it ends (use FireAndForget to have failures logged).
// - Scope binding: `co_await engine::BindToScope(token);` inside a Task coroutine makes every
//   later co_await of a Task in that coroutine watch the token. When the token is cancelled the
//   coroutine is resumed at once, inside Cancel(), with TaskCancelled thrown at its await
//   point, and whatever it was awaiting can no longer resume it. A coroutine bound to the token
//   of its owner's scope therefore never resumes into a destroyed owner.
// - Objects made by a Container are bound by default: a member coroutine of such an object (or
//   a coroutine whose first parameter is such an object) starts bound to that container's
//   scope, as if it began with BindToScope(container.ScopeToken()).
// - Cancellation reaches awaited work: RequestCancel() on a task, and a cancelled scope, cancel
//   what the coroutine is awaiting at that moment (a Task, in turn what it awaits, down to the
//   engine's waits and completion-source tasks), then resume it with TaskCancelled. Other
//   awaitables are awaited as they are, unless they offer WatchStop(CancellationToken).
// - GCC 12 destroys a braced aggregate temporary twice in `co_await Awaiter{...}` when it has
//   members with destructors: give awaiters a constructor and write `co_await Awaiter(...)`.

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/cancellation.h"

namespace engine {

// The outcome of a cancelled task or wait.
class TaskCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the task was cancelled"; }
};

template <typename T = void>
class Task;

namespace detail {

struct ScopeBinding {
  CancellationToken token;
};

// The scopes of the objects containers made, by the object's address (its most derived
// object). Frame loop only. Containers register what they make and unregister it when the
// object is destroyed; a coroutine's promise looks its first parameter up.
void RegisterObjectScope(const void* object, CancellationToken scope);
void UnregisterObjectScope(const void* object);
CancellationToken ObjectScope(const void* object);

template <typename T>
const void* MostDerivedAddress(const T& object) {
  if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<const void*>(&object);
  } else {
    return &object;
  }
}

// An awaitable that can be told about its coroutine's stop token.
template <typename A>
concept WatchesStop = requires(A& a, CancellationToken t) {
  a.WatchStop(t);
};

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  CancellationToken scope;  // set by BindToScope, or by the container that made the object
  std::optional<CancellationSource> stop;  // made on the first await or RequestCancel
  bool cancelled = false;
  bool detached = false;

  PromiseBase() = default;
  // Coroutines whose first parameter (the object, for a member coroutine) was made by a
  // container start bound to that container's scope.
  template <typename First, typename... Rest>
  explicit PromiseBase(First& first, Rest&...) {
    if constexpr (std::is_class_v<First>) scope = ObjectScope(MostDerivedAddress(first));
  }

  CancellationToken StopToken() {
    if (!stop) stop.emplace();
    return stop->Token();
  }
  void RequestStop() {
    if (!stop) stop.emplace();
    stop->Cancel();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      PromiseBase& promise = self.promise();
      if (promise.continuation) return std::exchange(promise.continuation, {});
      if (promise.detached) self.destroy();
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept {
    error = std::current_exception();
    try {
      throw;
    } catch (const TaskCancelled&) {
      cancelled = true;
    } catch (...) {
    }
  }

  void RethrowIfFailed() const {
    if (error) std::rethrow_exception(error);
  }

  // Binding to a scope: fails at once when the scope has ended.
  struct BindAwaiter {
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const {}
  };
  BindAwaiter await_transform(ScopeBinding binding) {
    scope = std::move(binding.token);
    scope.ThrowIfCancelled();
    return {};
  }
  template <typename U>
  auto await_transform(Task<U>& task);
  template <typename U>
  auto await_transform(Task<U>&& task);
  // Other awaitables pass through: lvalues by reference, temporaries moved into a value (GCC
  // mishandles an awaiter that is an xvalue referring to a temporary).
  template <typename A>
  A& await_transform(A& awaitable) {
    if constexpr (WatchesStop<A>) WatchStopOf(awaitable);
    return awaitable;
  }
  template <typename A>
  requires(!std::is_lvalue_reference_v<A>) A await_transform(A&& awaitable) {
    if constexpr (WatchesStop<A>) WatchStopOf(awaitable);
    return std::move(awaitable);
  }

 private:
  template <typename A>
  void WatchStopOf(A& awaitable) {
    awaitable.WatchStop(StopToken());
    if (scope.CanBeCancelled()) awaitable.WatchStop(scope);
  }
};

template <typename T>
struct Promise : PromiseBase {
  using PromiseBase::PromiseBase;
  std::optional<T> value;
  Task<T> get_return_object();
  template <typename U = T>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
};

template <>
struct Promise<void> : PromiseBase {
  using PromiseBase::PromiseBase;
  Task<void> get_return_object();
  void return_void() noexcept {}
};

// Awaits a task. When one of its tokens (the awaiting coroutine's scope and stop) is
// cancelled, the awaiter is unhooked from the task, the task is asked to stop (so cancellation
// reaches what it awaits), and the awaiter resumes with TaskCancelled.
template <typename T, bool kMoveResult>
class TaskAwaiter {
 public:
  TaskAwaiter(std::coroutine_handle<Promise<T>> task, CancellationToken token,
              CancellationToken stop = {})
      : task_(task) {
    WatchStop(std::move(token));
    WatchStop(std::move(stop));
  }
  TaskAwaiter(TaskAwaiter&&) = default;

  // One more token that cancels this await (the awaiting coroutine's own, when awaited as a
  // plain awaitable).
  void WatchStop(CancellationToken token) {
    if (token.CanBeCancelled()) tokens_.push_back(std::move(token));
  }

  bool await_ready() {
    if (!task_) throw std::logic_error("awaiting an empty engine::Task");
    for (const auto& token : tokens_) {
      if (!token.IsCancelled()) continue;
      if (!task_.done()) task_.promise().RequestStop();
      cancelled_ = true;
      return true;
    }
    return task_.done();
  }
  void await_suspend(std::coroutine_handle<> awaiter) {
    auto& promise = task_.promise();
    if (promise.continuation) throw std::logic_error("an engine::Task is awaited only once");
    promise.continuation = awaiter;
    for (const auto& token : tokens_) {
      registrations_.push_back(token.Register([this, awaiter] {
        if (cancelled_) return;
        cancelled_ = true;
        auto task = task_;
        task.promise().continuation = {};
        // The task unwinds first: it ends before its awaiter goes on.
        if (!task.done()) task.promise().RequestStop();
        awaiter.resume();
      }));
    }
  }
  decltype(auto) await_resume() {
    registrations_.clear();
    if (cancelled_) throw TaskCancelled();
    auto& promise = task_.promise();
    promise.RethrowIfFailed();
    if constexpr (std::is_void_v<T>) {
      return;
    } else if constexpr (kMoveResult) {
      return T(std::move(*promise.value));
    } else {
      return static_cast<T&>(*promise.value);
    }
  }

 private:
  std::coroutine_handle<Promise<T>> task_;
  std::vector<CancellationToken> tokens_;
  std::vector<Disposable> registrations_;
  bool cancelled_ = false;
};

struct TaskAccess;

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;  // empty: not a task; awaiting it is a logic error
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  // A task that has completed with the value (or, for Task<void>, without one).
  template <typename U = T>
  requires(!std::is_void_v<U>) static Task FromResult(U value) { co_return value; }
  // A task that has failed with the error, or has been cancelled.
  static Task FromException(std::exception_ptr error) {
    co_await std::suspend_never{};
    std::rethrow_exception(error);
  }
  static Task Cancelled() { return FromException(std::make_exception_ptr(TaskCancelled())); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return handle_ && handle_.done(); }
  bool IsCancelled() const { return IsDone() && handle_.promise().cancelled; }
  bool IsFaulted() const { return IsDone() && handle_.promise().error && !IsCancelled(); }
  bool IsSucceeded() const { return IsDone() && !handle_.promise().error; }

  // Asks an unfinished task to stop: what it awaits now (or next) is cancelled and it ends
  // with TaskCancelled, unless it catches that. Does nothing to a finished task.
  void RequestCancel() {
    if (handle_ && !handle_.done()) handle_.promise().RequestStop();
  }

  // The value of a completed task; rethrows its failure or raises TaskCancelled. Calling it on
  // an unfinished task is a logic error (std::logic_error).
  T& Result() {
    CheckDone();
    handle_.promise().RethrowIfFailed();
    return *handle_.promise().value;
  }

  auto operator co_await() & { return detail::TaskAwaiter<T, false>(handle_, {}); }
  auto operator co_await() && { return detail::TaskAwaiter<T, true>(handle_, {}); }

 private:
  friend struct detail::Promise<T>;
  friend struct detail::PromiseBase;
  friend struct detail::TaskAccess;
  explicit Task(Handle handle) : handle_(handle) {}

  void CheckDone() const {
    if (!IsDone()) throw std::logic_error("Result() of an engine::Task that has not completed");
  }
  void Release() {
    if (!handle_) return;
    if (handle_.done()) {
      handle_.destroy();
    } else {
      handle_.promise().detached = true;
    }
    handle_ = {};
  }

  Handle handle_;
};

template <>
class [[nodiscard]] Task<void> {
 public:
  using promise_type = detail::Promise<void>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  static Task Completed() { co_return; }
  static Task FromException(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
  }
  static Task Cancelled() { return FromException(std::make_exception_ptr(TaskCancelled())); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return handle_ && handle_.done(); }
  bool IsCancelled() const { return IsDone() && handle_.promise().cancelled; }
  bool IsFaulted() const { return IsDone() && handle_.promise().error && !IsCancelled(); }
  bool IsSucceeded() const { return IsDone() && !handle_.promise().error; }

  // Asks an unfinished task to stop (see Task<T>::RequestCancel).
  void RequestCancel() {
    if (handle_ && !handle_.done()) handle_.promise().RequestStop();
  }

  void Result() const {
    if (!IsDone()) throw std::logic_error("Result() of an engine::Task that has not completed");
    handle_.promise().RethrowIfFailed();
  }

  auto operator co_await() & { return detail::TaskAwaiter<void, false>(handle_, {}); }
  auto operator co_await() && { return detail::TaskAwaiter<void, true>(handle_, {}); }

 private:
  friend struct detail::Promise<void>;
  friend struct detail::PromiseBase;
  friend struct detail::TaskAccess;
  explicit Task(Handle handle) : handle_(handle) {}

  void Release() {
    if (!handle_) return;
    if (handle_.done()) {
      handle_.destroy();
    } else {
      handle_.promise().detached = true;
    }
    handle_ = {};
  }

  Handle handle_;
};

namespace detail {

struct TaskAccess {
  template <typename T>
  static std::coroutine_handle<Promise<T>> HandleOf(Task<T>& task) {
    return task.handle_;
  }
};

template <typename T>
Task<T> Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

template <typename U>
auto PromiseBase::await_transform(Task<U>& task) {
  return TaskAwaiter<U, false>(TaskAccess::HandleOf(task), scope, StopToken());
}
template <typename U>
auto PromiseBase::await_transform(Task<U>&& task) {
  return TaskAwaiter<U, true>(TaskAccess::HandleOf(task), scope, StopToken());
}

}  // namespace detail

// The scope of the container that made `object`, or a default token when no container did.
template <typename T>
CancellationToken ScopeOf(const T& object) {
  return detail::ObjectScope(detail::MostDerivedAddress(object));
}

// Inside a Task coroutine: `co_await BindToScope(token);` binds the rest of the coroutine to
// the token (see the header comment). Raises TaskCancelled at once when it is cancelled.
inline detail::ScopeBinding BindToScope(CancellationToken token) {
  return {std::move(token)};
}

// Awaits task, but gives up with TaskCancelled as soon as token is cancelled; the task is
// then asked to stop as well.
template <typename T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  co_return co_await detail::TaskAwaiter<T, true>(detail::TaskAccess::HandleOf(task),
                                                  std::move(token));
}

namespace detail {

// A coroutine that owns itself: it runs eagerly and frees its frame when it ends.
struct Detached {
  struct promise_type {
    Detached get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
};

void LogTaskFailure(const std::string& what, const std::exception_ptr& error);

template <typename T>
Detached WatchForFailure(Task<T> task, std::string what) {
  try {
    co_await std::move(task);
  } catch (const TaskCancelled&) {
    // A cancelled task is an expected end, not a failure.
  } catch (...) {
    LogTaskFailure(what, std::current_exception());
  }
}

}  // namespace detail

// Lets task run on by itself; when it fails, "<what> failed: <reason>" is logged as an error
// through the engine log hook. Cancellation is not logged.
template <typename T>
void FireAndForget(Task<T> task, std::string what) {
  if (!task.IsValid()) return;
  detail::WatchForFailure(std::move(task), std::move(what));
}

}  // namespace engine
