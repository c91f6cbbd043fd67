/*
 * Carries a one-shot cancel signal from a source to the callbacks registered through its tokens.
 * Source and tokens share one state object, whose flags and callback list have no lock, so they
 * must be used from one thread at a time. Cancelling runs the registered callbacks in the order
 * they were added; a later registration runs its callback at once. A linked source registers on
 * its parents and is cancelled as soon as one of them is.
 */
#include "engine/cancellation.h"

#include <exception>
#include <string>

#include "engine/engine_log_hook.h"
#include "engine/task.h"

namespace engine {
namespace detail {

class CancellationState : public std::enable_shared_from_this<CancellationState> {
 public:
  bool IsCancelled() const { return cancelled_; }

  Disposable Register(std::function<void()> on_cancel) {
    // Too late to wait: the callback runs inside this call, and the empty handle has nothing to
    // undo.
    if (cancelled_) {
      Invoke(on_cancel);
      return {};
    }
    auto entry = std::make_shared<Entry>(Entry{std::move(on_cancel), false});
    entries_.push_back(entry);
    // The handle holds state and entry weakly, so disposing it after either has gone does nothing
    // and keeps no callback alive.
    std::weak_ptr<CancellationState> weak = shared_from_this();
    std::weak_ptr<Entry> weak_entry = entry;
    return Disposable([weak, weak_entry] {
      auto self = weak.lock();
      auto entry = weak_entry.lock();
      if (!self || !entry) return;
      entry->removed = true;
      if (!self->cancelling_) std::erase(self->entries_, entry);
    });
  }

  void Cancel() {
    if (cancelled_) return;
    // Set before any callback runs, so a nested Cancel returns at once and a nested Register takes
    // the immediate path.
    cancelled_ = true;
    cancelling_ = true;
    auto self = shared_from_this();  // a callback may drop the last owner
    // Iterating over a list of its own keeps the loop valid whatever callbacks do; one disposed by
    // an earlier callback is skipped through its removed flag.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& entry : entries) {
      if (entry->removed) continue;
      entry->removed = true;
      Invoke(entry->on_cancel);
    }
    cancelling_ = false;
  }

 private:
  struct Entry {
    std::function<void()> on_cancel;
    bool removed;
  };

  // Exceptions end here, so one throwing callback can't keep the ones after it from running.
  static void Invoke(const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& e) {
      EngineLogWrite(EngineLogSeverity::kError,
                     std::string("cancellation callback threw: ") + e.what());
    } catch (...) {
      EngineLogWrite(EngineLogSeverity::kError, "cancellation callback threw a non-exception");
    }
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  bool cancelled_ = false;
  bool cancelling_ = false;
};

}  // namespace detail

CancellationToken CancellationToken::Cancelled() {
  auto state = std::make_shared<detail::CancellationState>();
  state->Cancel();
  return CancellationToken(std::move(state));
}

bool CancellationToken::IsCancelled() const {
  return state_ && state_->IsCancelled();
}

void CancellationToken::ThrowIfCancelled() const {
  if (IsCancelled()) throw TaskCancelled();
}

Disposable CancellationToken::Register(std::function<void()> on_cancel) const {
  if (!state_ || !on_cancel) return {};
  return state_->Register(std::move(on_cancel));
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}
CancellationSource::CancellationSource(CancellationSource&&) noexcept = default;
CancellationSource& CancellationSource::operator=(CancellationSource&&) noexcept = default;
CancellationSource::~CancellationSource() = default;

CancellationSource CancellationSource::CreateLinked(
    std::initializer_list<CancellationToken> parents) {
  return CreateLinked(std::vector<CancellationToken>(parents));
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& parents) {
  CancellationSource linked;
  std::weak_ptr<detail::CancellationState> weak = linked.state_;
  for (const auto& parent : parents) {
    // A parent that was already cancelled has run the link's callback inside Register, so the
    // remaining parents no longer matter.
    if (linked.IsCancelled()) break;
    linked.parent_links_.push_back(parent.Register([weak] {
      if (auto state = weak.lock()) state->Cancel();
    }));
  }
  return linked;
}

CancellationToken CancellationSource::Token() const {
  // A moved-from source hands out never-cancelled tokens.
  return state_ ? CancellationToken(state_) : CancellationToken();
}

void CancellationSource::Cancel() {
  if (state_) state_->Cancel();
}

bool CancellationSource::IsCancelled() const {
  return state_ && state_->IsCancelled();
}

CancellationToken TokenOf(Lifetime& lifetime) {
  auto source = std::make_shared<CancellationSource>();
  auto token = source->Token();
  // The lifetime's callback owns the source, which therefore lasts until the lifetime runs or
  // drops it.
  lifetime.Add([source] { source->Cancel(); });
  return token;
}

}  // namespace engine
