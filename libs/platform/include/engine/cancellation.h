#pragma once
// Cooperative cancellation: a source that cancels once, and the tokens it hands out.
//
// Frame loop only: none of these types is thread-safe. Cancel() runs the registered callbacks
// inline, in registration order, before it returns; a callback that throws is logged through
// the engine log hook and the others still run. A callback may dispose registrations
// (its own included) or register new ones while the source is cancelling; one registered on
// an already cancelled token runs at once.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/disposable.h"

namespace engine {

namespace detail {
class CancellationState;
}

// A view of a source's cancellation. Copyable and cheap; a default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;

  // A token that is cancelled already.
  static CancellationToken Cancelled();

  bool IsCancelled() const;
  // False for a default token: nothing can ever cancel it.
  bool CanBeCancelled() const { return state_ != nullptr; }
  // Throws engine::TaskCancelled when cancelled.
  void ThrowIfCancelled() const;

  // Runs on_cancel when the token is cancelled (at once when it is already). Disposing the
  // handle before that unregisters it; afterwards it does nothing.
  [[nodiscard]] Disposable Register(std::function<void()> on_cancel) const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
      : state_(std::move(state)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

// The owner side. Move-only. Destroying a source does not cancel its tokens: they stay
// uncancelled for good (bind a source to a Lifetime to cancel on scope end).
class CancellationSource {
 public:
  CancellationSource();
  CancellationSource(CancellationSource&&) noexcept;
  CancellationSource& operator=(CancellationSource&&) noexcept;
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;
  ~CancellationSource();

  // A source that is also cancelled when any of the given tokens is. It stops listening to
  // them when it is destroyed.
  static CancellationSource CreateLinked(std::initializer_list<CancellationToken> parents);
  static CancellationSource CreateLinked(const std::vector<CancellationToken>& parents);

  CancellationToken Token() const;
  // Cancels once; later calls do nothing.
  void Cancel();
  bool IsCancelled() const;

 private:
  std::shared_ptr<detail::CancellationState> state_;
  std::vector<Disposable> parent_links_;
};

// A token cancelled when the lifetime ends (at once when it has ended already).
CancellationToken TokenOf(Lifetime& lifetime);

}  // namespace engine
