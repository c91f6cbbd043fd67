#pragma once
// ApplicationStateBridge: the window's and the application's state changes, reported to the
// engine's ApplicationEvents.
//
// Main thread. Focus follows the application's active state; pause means the window is
// minimised (or the platform hides or suspends the application); quit is reported once, when
// the application is about to quit.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "engine/host/application_events.h"

namespace app {

class ApplicationStateBridge final : public QObject {
 public:
  ApplicationStateBridge(QWidget& window, engine::ApplicationEvents& events);

  // Reports the current state (call once the window is shown).
  void ReportNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReportPause();

  QPointer<QWidget> window_;
  engine::ApplicationEvents& events_;
};

}  // namespace app
