#pragma once
// Signals of the application's life and input, fired by the root view. Frame loop only.

namespace core {

// The root view has started: the start-up scenes are loaded on it.
struct AppStartSignal {};

// The application is about to quit. Firing it with nobody listening is normal.
struct AppQuitSignal {};

// The application was paused (pause true) or resumed (pause false). Firing it with nobody
// listening is normal.
struct AppPauseSignal {
  bool pause = false;
};

// One press of the back key (Escape on the desktop). The first handler that closes something
// sets did_handle, so the handlers after it leave the press alone.
struct HardwareBackPressSignal {
  bool did_handle = false;

  // A new signal on every read: marking one press handled never carries over to the next.
  static HardwareBackPressSignal Instance() { return {}; }
};

}  // namespace core
