#pragma once
// An ordered list of subscribers to one happening.
//
// Add and Remove are safe from any thread: each replaces the list as a whole, so a Raise in
// progress keeps calling the list it started with. Raise calls every subscriber in order of
// subscription on the calling thread (the library raises on the frame loop only); a subscriber
// added or removed during a Raise takes effect from the next one. A subscriber's exception is
// not caught here: it leaves Raise and the remaining subscribers are not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ostrin {

using CallbackId = std::uint64_t;

template <typename... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  // Any thread. Returns the id that removes this subscription; adding the same function twice
  // makes two subscriptions.
  CallbackId Add(Callback callback) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Entries>(list_ ? *list_ : Entries{});
    const CallbackId id = next_id_++;
    next->emplace_back(id, std::move(callback));
    list_ = std::move(next);
    return id;
  }

  // Any thread. False when the id is not subscribed (any more).
  bool Remove(CallbackId id) {
    std::lock_guard lock(mutex_);
    if (!list_) return false;
    auto next = std::make_shared<Entries>();
    bool found = false;
    for (const auto& entry : *list_) {
      if (entry.first == id && !found) {
        found = true;
      } else {
        next->push_back(entry);
      }
    }
    if (found) list_ = std::move(next);
    return found;
  }

  // Any thread.
  void Clear() {
    std::lock_guard lock(mutex_);
    list_.reset();
  }

  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return list_ ? list_->size() : 0;
  }
  bool Empty() const { return Count() == 0; }

  // Calls every subscriber in order; nothing when there is none.
  template <typename... CallArgs>
  void Raise(CallArgs&&... args) const {
    std::shared_ptr<const Entries> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = list_;
    }
    if (!snapshot) return;
    for (const auto& entry : *snapshot) {
      if (entry.second) entry.second(args...);
    }
  }

 private:
  using Entries = std::vector<std::pair<CallbackId, Callback>>;
  mutable std::mutex mutex_;
  std::shared_ptr<const Entries> list_;
  CallbackId next_id_ = 1;
};

}  // namespace ostrin
