#pragma once
// The application's focus, pause and quit, as the platform reports them.
//
// Frame loop only: the backend calls the Notify* methods from the main thread, between frames,
// and subscribers hear them at once. Focus and pause report changes only: a repeated report of
// the current state is dropped. On the desktop, pause means the window was minimised.

#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"

namespace engine {

class IApplicationEvents {
 public:
  virtual ~IApplicationEvents() = default;
  // true when the application gains focus, false when it loses it.
  virtual Observable<bool> FocusChanges() const = 0;
  // true when the application is paused, false when it resumes.
  virtual Observable<bool> PauseChanges() const = 0;
  // Once, when the application is about to quit.
  virtual Observable<Unit> Quitting() const = 0;

  virtual bool HasFocus() const = 0;
  virtual bool IsPaused() const = 0;
};

// The backend's side: the platform's reports in, the streams out.
class ApplicationEvents final : public IApplicationEvents {
 public:
  void NotifyFocus(bool has_focus) {
    if (has_focus == has_focus_) return;
    has_focus_ = has_focus;
    focus_.OnNext(has_focus);
  }
  void NotifyPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    pause_.OnNext(paused);
  }
  // Only the first report counts.
  void NotifyQuit() {
    if (quitting_) return;
    quitting_ = true;
    quit_.OnNext(Unit{});
  }

  Observable<bool> FocusChanges() const override { return focus_.AsObservable(); }
  Observable<bool> PauseChanges() const override { return pause_.AsObservable(); }
  Observable<Unit> Quitting() const override { return quit_.AsObservable(); }
  bool HasFocus() const override { return has_focus_; }
  bool IsPaused() const override { return paused_; }
  bool IsQuitting() const { return quitting_; }

 private:
  Subject<bool> focus_;
  Subject<bool> pause_;
  Subject<Unit> quit_;
  bool has_focus_ = false;  // the platform reports the first focus once the window is shown
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace engine
