#pragma once
// Subject<T>: a stream that the owner pushes values into.
//
// Frame loop only. OnNext delivers at once, in subscription order, on the caller's stack; a
// value pushed from inside a delivery is delivered at once too (depth first). After
// OnCompleted, subscribers (present and later) are completed and nothing more is sent.
// Destroying a subject completes its subscribers; observables taken from it stay valid and
// complete new subscribers at once.

#include <cstddef>
#include <memory>

#include "engine/reactive/observable.h"
#include "engine/reactive/observer_list.h"

namespace engine {

template <typename T>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  ~Subject() { OnCompleted(); }

  void OnNext(const T& value) {
    if (*completed_) return;
    auto list = list_;  // an observer may destroy this subject
    list->Next(value);
  }
  void OnCompleted() {
    if (*completed_) return;
    *completed_ = true;
    auto list = list_;
    list->Complete();
  }

  Observable<T> AsObservable() const {
    std::weak_ptr<detail::ObserverList<T>> weak = list_;
    auto completed = completed_;
    return Observable<T>([weak, completed](Observer<T> observer) -> Disposable {
      auto list = weak.lock();
      if (*completed || !list) {
        if (observer.on_completed) observer.on_completed();
        return {};
      }
      return list->Add(std::move(observer));
    });
  }
  [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> on_next,
                                     std::function<void()> on_completed = {}) const {
    return AsObservable().Subscribe(std::move(on_next), std::move(on_completed));
  }

  bool HasObservers() const { return list_->Count() > 0; }
  std::size_t ObserverCount() const { return list_->Count(); }
  bool IsCompleted() const { return *completed_; }

 private:
  std::shared_ptr<detail::ObserverList<T>> list_ = std::make_shared<detail::ObserverList<T>>();
  std::shared_ptr<bool> completed_ = std::make_shared<bool>(false);
};

}  // namespace engine
