/*
 * Lets the pointer drag a panel sideways and reports how the drag ended. Mouse positions are
 * turned into look units and passed to the drag model, which answers with the panel's new x and,
 * on release, with a swipe or a plain drag. The model exists from the first show on, as it needs
 * the window's width, and the mouse handlers do nothing before that.
 */
#include "kit/ui/carousel/drag_panel_widget.h"

#include <QMouseEvent>
#include <QWindow>
#include <cmath>

#include "kit/ui/look/metrics.h"

namespace kit::ui {

DragPanelWidget::DragPanelWidget(engine::FrameLoop& loop, kit::carousel::DragPanelSettings settings,
                                 double panel_width, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      panel_width_(panel_width),
      panel_(new QWidget(this)),
      panel_x_(settings.offset) {
  // Presses on the panel fall through to this widget, which runs the drag.
  panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tick_ = loop.Add(
      [this](const engine::FrameTime& time) {
        if (model_) model_->Tick(time.delta);
      },
      "drag panel");
}

DragPanelWidget::~DragPanelWidget() {
  // The tick captures this, so it must be gone before the members are.
  tick_.Dispose();
}

void DragPanelWidget::SetPanelX(double x) {
  panel_x_ = x;
  Place();
}

void DragPanelWidget::showEvent(QShowEvent*) {
  // The swipe distance follows the screen's width in pixels.
  const QWidget* top = window();
  const double ratio =
      top->windowHandle() ? top->windowHandle()->devicePixelRatio() : top->devicePixelRatioF();
  // A window 400 wide at a ratio of 2 gives the model 800 pixels. Each show builds a new model, so
  // a drag still under way is dropped.
  model_.emplace(settings_, static_cast<int>(std::lround(top->width() * ratio)));
}

void DragPanelWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void DragPanelWidget::Place() {
  const double u = UnitOf(this);
  panel_->setGeometry(static_cast<int>(std::lround(panel_x_ * u)), 0,
                      static_cast<int>(std::lround(panel_width_ * u)), height());
}

kit::carousel::PointerPosition DragPanelWidget::Pointer(const QMouseEvent& event) const {
  const double u = UnitOf(this);
  return {event.position().x() / u, event.position().y() / u};
}

void DragPanelWidget::mousePressEvent(QMouseEvent* event) {
  if (!model_) return;
  model_->Begin(Pointer(*event), panel_x_);
}

void DragPanelWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!model_ || !model_->IsDragging()) return;
  SetPanelX(model_->Drag(Pointer(*event), panel_width_));
}

void DragPanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!model_ || !model_->IsDragging()) return;
  using kit::carousel::DragRelease;
  switch (model_->End(Pointer(*event))) {
    case DragRelease::RightSwipe:
      if (events_.end_right_swipe) events_.end_right_swipe();
      break;
    case DragRelease::LeftSwipe:
      if (events_.end_left_swipe) events_.end_left_swipe();
      break;
    case DragRelease::Drag:
      // The drop point handed on is the panel's top left corner in global coordinates, not the
      // pointer's position.
      if (events_.end_drag) events_.end_drag(panel_->mapToGlobal(QPointF(0, 0)));
      break;
  }
}

}  // namespace kit::ui
