#include "engine_backend/back_key_filter.h"

#include <QApplication>
#include <QKeyEvent>

namespace app {

BackKeyFilter::BackKeyFilter(QWidget& window, engine::FrameInput& input)
    : window_(&window), input_(input) {
  qApp->installEventFilter(this);
}

BackKeyFilter::~BackKeyFilter() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool BackKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Escape) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !window_ || widget->window() != window_) return false;
  if (QApplication::activeModalWidget() != nullptr) return false;
  // A press that propagates to parent widgets passes here again: the frame input counts
  // the presses of one frame once.
  if (!key->isAutoRepeat()) input_.PressBack();
  return true;
}

}  // namespace app
