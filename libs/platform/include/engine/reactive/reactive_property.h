#pragma once
// ReactiveProperty<T>: a value that tells its subscribers when it changes.
//
// Frame loop only. Value() sends the current value to a new subscriber before Subscribe()
// returns, then every change; Changes() sends only the changes. Writing a value equal to the
// current one sends nothing (types without == always send). A write made while the property
// is delivering an earlier change is delivered right after that delivery ends, so every
// subscriber sees every change in order and ends on the current value. When the property is
// destroyed its subscribers are completed.

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "engine/reactive/observable.h"
#include "engine/reactive/observer_list.h"

namespace engine {

// The read-only face a model hands to presenters.
template <typename T>
class IReadOnlyReactiveProperty {
 public:
  virtual ~IReadOnlyReactiveProperty() = default;
  virtual const T& Get() const = 0;
  // The current value, then every change.
  virtual Observable<T> Value() const = 0;
  // Every change, without the current value.
  virtual Observable<T> Changes() const = 0;
};

template <typename T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  ~ReactiveProperty() override {
    auto state = state_;
    state->list->Complete();
  }

  const T& Get() const override { return state_->value; }

  // Stores the value and tells the subscribers, unless it equals the current one.
  void Set(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value == state_->value) return;
    }
    SetAndNotify(std::move(value));
  }
  // Stores the value and tells the subscribers even when it is unchanged.
  void SetAndNotify(T value) {
    auto state = state_;  // a subscriber may destroy this property
    state->value = std::move(value);
    state->pending.emplace_back(++state->version, state->value);
    if (state->list->IsDelivering()) return;  // the running delivery sends it next
    try {
      while (!state->pending.empty()) {
        auto [version, next] = std::move(state->pending.front());
        state->pending.pop_front();
        state->list->Next(next, version);
      }
    } catch (...) {
      state->pending.clear();  // the subscriber's error goes to the writer; no stale replays
      throw;
    }
  }
  ReactiveProperty& operator=(T value) {
    Set(std::move(value));
    return *this;
  }

  Observable<T> Value() const override { return Stream(true); }
  Observable<T> Changes() const override { return Stream(false); }
  const IReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }

 private:
  struct State {
    explicit State(T initial) : value(std::move(initial)) {}
    T value;
    std::uint64_t version = 0;
    std::deque<std::pair<std::uint64_t, T>> pending;
    std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
  };

  Observable<T> Stream(bool with_current) const {
    std::weak_ptr<State> weak = state_;
    return Observable<T>([weak, with_current](Observer<T> observer) -> Disposable {
      auto state = weak.lock();
      if (!state) {
        if (observer.on_completed) observer.on_completed();
        return {};
      }
      auto on_next = observer.on_next;
      // Joined at the current version: later changes (even queued ones) reach it.
      auto handle = state->list->Add(std::move(observer), state->version);
      if (with_current && on_next) {
        T current = state->value;
        on_next(current);
      }
      return handle;
    });
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
