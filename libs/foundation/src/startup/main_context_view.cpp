/*
 * Turns engine events into signals on the bus: pause and quit come through subscriptions made in
 * the constructor, start is fired from Start, and the back button is polled in Update, giving one
 * signal per frame in which it was pressed.
 */
#include "core/startup/main_context_view.h"

#include "core/signals/app_signals.h"

namespace core {

MainContextView::MainContextView(engine::SignalBus& signal_bus,
                                 const engine::IApplicationEvents& events,
                                 const engine::FrameInput& input)
    : signal_bus_(signal_bus), input_(input) {
  // The handlers capture this, so subscriptions_ must not outlive the view.
  subscriptions_.Add(events.PauseChanges().Subscribe([this](const bool& paused) {
    AppPauseSignal signal{paused};
    signal_bus_.Fire(signal);
  }));
  subscriptions_.Add(events.Quitting().Subscribe([this](const engine::Unit&) {
    AppQuitSignal signal;
    signal_bus_.Fire(signal);
  }));
}

void MainContextView::Start() {
  AppStartSignal signal;
  signal_bus_.Fire(signal);
}

void MainContextView::Update(const engine::FrameTime&) {
  if (!input_.BackPressedThisFrame()) return;
  HardwareBackPressSignal signal = HardwareBackPressSignal::Instance();
  signal_bus_.Fire(signal);
}

}  // namespace core
