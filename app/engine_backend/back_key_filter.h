#pragma once
// BackKeyFilter: Escape as the phone's back key.
//
// Main thread. Watches the key presses that reach any widget of the given window and reports
// each Escape press (not its auto-repeats) to the engine's FrameInput, consuming it. While a
// modal dialog of the desktop stand-ins is open, Escape belongs to that dialog (it cancels it)
// and is left alone.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "engine/host/frame_input.h"

namespace app {

class BackKeyFilter final : public QObject {
 public:
  // Installs itself on the application; removed when destroyed.
  BackKeyFilter(QWidget& window, engine::FrameInput& input);
  ~BackKeyFilter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  engine::FrameInput& input_;
};

}  // namespace app
