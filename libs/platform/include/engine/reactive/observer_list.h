#pragma once
// The subscriber list behind subjects, reactive properties and collections.
//
// Frame loop only. Delivery runs in subscription order over a snapshot: an observer added
// during a delivery first hears the next value; one removed during a delivery (itself
// included) is not called again. An observer that throws stops that delivery and the error
// reaches the emitter; the list stays consistent.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/disposable.h"

namespace engine {

// The two callbacks of a subscription; either may be empty.
template <typename T>
struct Observer {
  std::function<void(const T&)> on_next;
  std::function<void()> on_completed;
};

namespace detail {

template <typename T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
 public:
  struct Entry {
    Observer<T> observer;
    std::uint64_t joined = 0;  // the version current when it subscribed
    bool active = true;
  };

  // Adds an observer; disposing the handle removes it (safe after the list is gone).
  Disposable Add(Observer<T> observer, std::uint64_t joined = 0) {
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), joined, true});
    entries_.push_back(entry);
    std::weak_ptr<ObserverList> weak_list = this->shared_from_this();
    std::weak_ptr<Entry> weak_entry = entry;
    return Disposable([weak_list, weak_entry] {
      auto entry = weak_entry.lock();
      if (!entry) return;
      entry->active = false;
      if (auto list = weak_list.lock()) list->Compact();
    });
  }

  // Delivers value to every active observer that joined before `version`.
  void Next(const T& value, std::uint64_t version = 1) {
    Delivering guard(*this);
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry->active && entry->joined < version && entry->observer.on_next) {
        entry->observer.on_next(value);
      }
    }
  }

  // Completes and removes every observer.
  void Complete() {
    Delivering guard(*this);
    const auto snapshot = std::move(entries_);
    entries_.clear();
    for (const auto& entry : snapshot) {
      if (!entry->active) continue;
      entry->active = false;
      if (entry->observer.on_completed) entry->observer.on_completed();
    }
  }

  bool IsDelivering() const { return depth_ > 0; }
  std::size_t Count() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) count += entry->active ? 1 : 0;
    return count;
  }

 private:
  struct Delivering {
    explicit Delivering(ObserverList& list) : list(list) { ++list.depth_; }
    ~Delivering() {
      if (--list.depth_ == 0) list.Compact();
    }
    ObserverList& list;
  };

  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const auto& e) { return !e->active; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int depth_ = 0;
};

}  // namespace detail
}  // namespace engine
