#pragma once
// Re-creatable completion sources that carry one action (a popup button, a deep-link return)
// from a view or presenter to the sequence that awaits it. Frame loop only.
//
// States: empty (no source), pending, completed. Initialize() moves any state to pending,
// cancelling a pending source first; Dispose() moves any state to empty, cancelling a pending
// source; a completion moves pending to completed and later completions are ignored. The
// registration on a token given to Initialize(token) is dropped whenever the source is
// replaced or disposed, so cancelling an old token never touches a newer source.
//
// The waiting side: Initialize(token), co_await Task(), act, Initialize again for the next
// wait. An action given while nobody waits is lost by ScopedCompletionSource and kept in order
// by QueuedCompletionSource, whose waiting side drains TryDequeue() before awaiting anew.

#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/cancellation.h"
#include "engine/completion_source.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/task.h"
#include "engine/type_name.h"

namespace core {

template <class T>
class ScopedCompletionSource : public engine::IInitializable, public engine::IDisposable {
 public:
  ScopedCompletionSource() = default;
  ScopedCompletionSource(const ScopedCompletionSource&) = delete;
  ScopedCompletionSource& operator=(const ScopedCompletionSource&) = delete;
  ~ScopedCompletionSource() override { ScopedCompletionSource::Dispose(); }

  // A source exists.
  bool IsAlive() const { return source_.has_value(); }
  // A source exists and has not completed: someone can still be given a result.
  bool WaitForAction() const { return source_ && source_->IsPending(); }

  // The current source's task. Reading it with no source is a programming error.
  engine::Task<T> Task() const {
    if (!source_)
      throw std::logic_error(engine::TypeName(typeid(*this)) + " is disposed or not initialized");
    return source_->Task();
  }

  bool TrySetResult(T result) { return source_ && source_->TrySetResult(std::move(result)); }
  bool TrySetException(std::exception_ptr error) {
    return source_ && source_->TrySetException(std::move(error));
  }
  bool TrySetCanceled() { return source_ && source_->TrySetCanceled(); }

  void Initialize() override {
    Dispose();
    source_.emplace();
  }
  // Also cancels the new source when the token is cancelled.
  void Initialize(const engine::CancellationToken& token) {
    Initialize();
    cancellation_registration_ = token.Register([this] { TrySetCanceled(); });
  }

  void Dispose() override {
    // Forget first: a waiter resumed by the cancellation may initialise a new source.
    auto old = std::exchange(source_, std::nullopt);
    auto registration = std::move(cancellation_registration_);
    registration.Dispose();
    if (old) old->TrySetCanceled();
  }

 private:
  std::optional<engine::TaskCompletionSource<T>> source_;
  engine::Disposable cancellation_registration_;
};

template <class T>
class QueuedCompletionSource : public ScopedCompletionSource<T> {
 public:
  bool HasActionInQueue() const { return !queue_.empty(); }

  // Completes the pending wait at once when nothing is queued; otherwise queues the action.
  void Enqueue(T action) {
    if (this->WaitForAction() && queue_.empty()) {
      this->TrySetResult(std::move(action));
    } else {
      queue_.push_back(std::move(action));
    }
  }
  // The oldest queued action; false when the queue is empty.
  bool TryDequeue(T& action) {
    if (queue_.empty()) return false;
    action = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }
  std::optional<T> TryDequeue() {
    if (queue_.empty()) return std::nullopt;
    T action = std::move(queue_.front());
    queue_.pop_front();
    return action;
  }
  void ClearQueue() { queue_.clear(); }

 private:
  std::deque<T> queue_;
};

}  // namespace core
