#pragma once
// The base of presenters: subscribes to signals of its container's bus and ends them all on
// Dispose(). Frame loop only.
//
// Dispose() ends every subscription made so far; the presenter stays usable and may subscribe
// again (a presenter re-binds when its view is shown again).

#include <functional>
#include <memory>
#include <utility>

#include "engine/disposable.h"
#include "engine/signal_bus.h"

namespace core {

class DisposablePresenter : public engine::IDisposable {
 public:
  DisposablePresenter() = default;
  explicit DisposablePresenter(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}
  ~DisposablePresenter() override { disposables_.Clear(); }

  void Dispose() override { disposables_.Clear(); }

 protected:
  template <class T>
  void SubscribeToSignal(std::function<void(T&)> listener) {
    disposables_.Add(signal_bus_->Subscribe<T>(std::move(listener)));
  }
  template <class T>
  void SubscribeToSignal(std::function<void()> listener) {
    SubscribeToSignal<T>([listener = std::move(listener)](T&) { listener(); });
  }

  engine::CompositeDisposable disposables_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

}  // namespace core
