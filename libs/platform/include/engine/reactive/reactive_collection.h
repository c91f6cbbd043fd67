#pragma once
// ReactiveCollection<T>: a list that tells its subscribers about every change.
//
// Frame loop only. Each change is applied first and then announced, at once, on the caller's
// stack: an addition or insertion on ObserveAdd (index and value), a removal on ObserveRemove
// (index and old value), an assignment at an index on ObserveReplace (index, old and new
// value; an equal value is not announced), Clear on ObserveReset (also when it was empty).
// ObserveCountChanged sends the new count whenever it changes. Subscribers follow the rules of
// engine/reactive/subject.h (they are completed when the collection is destroyed).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"

namespace engine {

template <typename T>
struct CollectionAddEvent {
  std::size_t index;
  T value;
};

template <typename T>
struct CollectionRemoveEvent {
  std::size_t index;
  T value;
};

template <typename T>
struct CollectionReplaceEvent {
  std::size_t index;
  T old_value;
  T new_value;
};

// The read-only face a model hands to presenters.
template <typename T>
class IReadOnlyReactiveCollection {
 public:
  using const_iterator = typename std::vector<T>::const_iterator;
  virtual ~IReadOnlyReactiveCollection() = default;

  virtual std::size_t Count() const = 0;
  virtual const T& operator[](std::size_t index) const = 0;
  virtual const std::vector<T>& Items() const = 0;
  const_iterator begin() const { return Items().begin(); }
  const_iterator end() const { return Items().end(); }
  bool Empty() const { return Count() == 0; }

  virtual Observable<CollectionAddEvent<T>> ObserveAdd() const = 0;
  virtual Observable<CollectionRemoveEvent<T>> ObserveRemove() const = 0;
  virtual Observable<CollectionReplaceEvent<T>> ObserveReplace() const = 0;
  virtual Observable<Unit> ObserveReset() const = 0;
  // With send_current, the count at subscription comes first.
  virtual Observable<std::size_t> ObserveCountChanged(bool send_current = false) const = 0;
};

template <typename T>
class ReactiveCollection final : public IReadOnlyReactiveCollection<T> {
 public:
  ReactiveCollection() = default;
  explicit ReactiveCollection(std::vector<T> items) : items_(std::move(items)) {}
  ReactiveCollection(const ReactiveCollection&) = delete;
  ReactiveCollection& operator=(const ReactiveCollection&) = delete;

  std::size_t Count() const override { return items_.size(); }
  // Out-of-range indexes throw std::out_of_range, here and below.
  const T& operator[](std::size_t index) const override { return items_.at(index); }
  const std::vector<T>& Items() const override { return items_; }

  void Add(T value) { Insert(items_.size(), std::move(value)); }
  void Insert(std::size_t index, T value) {
    if (index > items_.size()) throw std::out_of_range("ReactiveCollection::Insert");
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), value);
    added_.OnNext(CollectionAddEvent<T>{index, std::move(value)});
    count_.OnNext(items_.size());
  }
  void RemoveAt(std::size_t index) {
    if (index >= items_.size()) throw std::out_of_range("ReactiveCollection::RemoveAt");
    T old = std::move(items_[index]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    removed_.OnNext(CollectionRemoveEvent<T>{index, std::move(old)});
    count_.OnNext(items_.size());
  }
  // Removes the first element equal to value; false when there is none.
  bool Remove(const T& value) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == value) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }
  void Replace(std::size_t index, T value) {
    if (index >= items_.size()) throw std::out_of_range("ReactiveCollection::Replace");
    if constexpr (std::equality_comparable<T>) {
      if (items_[index] == value) return;
    }
    T old = std::exchange(items_[index], value);
    replaced_.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
  }
  void Clear() {
    const bool had_items = !items_.empty();
    items_.clear();
    reset_.OnNext(Unit{});
    if (had_items) count_.OnNext(0);
  }

  Observable<CollectionAddEvent<T>> ObserveAdd() const override { return added_.AsObservable(); }
  Observable<CollectionRemoveEvent<T>> ObserveRemove() const override {
    return removed_.AsObservable();
  }
  Observable<CollectionReplaceEvent<T>> ObserveReplace() const override {
    return replaced_.AsObservable();
  }
  Observable<Unit> ObserveReset() const override { return reset_.AsObservable(); }
  Observable<std::size_t> ObserveCountChanged(bool send_current = false) const override {
    auto changes = count_.AsObservable();
    if (!send_current) return changes;
    std::weak_ptr<const bool> alive = alive_;
    const auto* self = this;
    return Observable<std::size_t>([changes, alive, self](Observer<std::size_t> observer) {
      if (alive.expired()) return changes.Subscribe(std::move(observer));
      auto on_next = observer.on_next;
      auto handle = changes.Subscribe(std::move(observer));
      if (on_next) on_next(self->items_.size());
      return handle;
    });
  }

 private:
  std::vector<T> items_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  Subject<CollectionAddEvent<T>> added_;
  Subject<CollectionRemoveEvent<T>> removed_;
  Subject<CollectionReplaceEvent<T>> replaced_;
  Subject<Unit> reset_;
  Subject<std::size_t> count_;
};

}  // namespace engine
