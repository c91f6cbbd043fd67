/*
 * Turns Qt's application state, window state changes and aboutToQuit into focus, pause and quit
 * notifications, with every pause report computed afresh from the current state, not from the
 * event.
 */
#include "engine_backend/application_state_bridge.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace app {

namespace {

bool IsSuspended(Qt::ApplicationState state) {
  return state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
}

}  // namespace

// As the window's child, the bridge is deleted with it; events is kept by reference and must
// outlive the bridge.
ApplicationStateBridge::ApplicationStateBridge(QWidget& window, engine::ApplicationEvents& events)
    : QObject(&window), window_(&window), events_(events) {
  window.installEventFilter(this);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            events_.NotifyFocus(state == Qt::ApplicationActive);
            ReportPause();
          });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { events_.NotifyQuit(); });
}

void ApplicationStateBridge::ReportNow() {
  events_.NotifyFocus(QGuiApplication::applicationState() == Qt::ApplicationActive);
  ReportPause();
}

bool ApplicationStateBridge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::WindowStateChange) ReportPause();
  // Returning false lets the window handle the event as usual.
  return false;
}

void ApplicationStateBridge::ReportPause() {
  // Once the window is gone, the application's state alone decides.
  const bool minimised = window_ && window_->isMinimized();
  events_.NotifyPause(minimised || IsSuspended(QGuiApplication::applicationState()));
}

}  // namespace app
