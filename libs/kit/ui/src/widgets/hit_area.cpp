/*
 * Turns a left press and a release inside its own rectangle into one call of on_clicked, and
 * paints nothing itself. Both events are accepted, so they do not travel on to the parent.
 */
#include "kit/ui/widgets/hit_area.h"

#include <QMouseEvent>

namespace kit::ui {

HitArea::HitArea(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

void HitArea::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void HitArea::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  event->accept();
  if (click && on_clicked) on_clicked();
}

}  // namespace kit::ui
