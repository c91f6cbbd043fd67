/*
 * Scrolls a line of equally sized items by drag and fling, and hands over to the snap logic. All
 * positions are kept in look units along the scroll direction and become pixels in Place. Mouse
 * events move the content and measure its speed, then the frame tick slows the fling down and runs
 * the snap logic. Items don't receive the mouse themselves, so a press that hardly moved is passed
 * on to the button under it as a click.
 */
#include "kit/ui/carousel/snap_scroll_widget.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <cmath>

#include "kit/carousel/carousel_maths.h"
#include "kit/ui/look/metrics.h"

namespace kit::ui {

SnapScrollWidget::SnapScrollWidget(engine::FrameLoop& loop, engine::TweenManager& tweens,
                                   Metrics metrics, kit::carousel::SnapScrollSettings settings,
                                   Qt::Orientation direction, QWidget* parent)
    : QWidget(parent),
      metrics_(metrics),
      direction_(direction),
      snap_(tweens, *this, settings),
      loop_(loop) {
  tick_ = loop_.Add([this](const engine::FrameTime& time) { Frame(time); }, "snap scroll");
}

SnapScrollWidget::~SnapScrollWidget() {
  tick_.Dispose();
}

void SnapScrollWidget::AddItem(QWidget* item) {
  item->setParent(this);
  // Without this an item's buttons would take the press and a drag could not start on them. Tap
  // makes up for it on release.
  item->setAttribute(Qt::WA_TransparentForMouseEvents);
  items_.push_back(item);
  item->show();
  Place();
}

void SnapScrollWidget::ClearItems() {
  // The animation is stopped before the position is set to zero, so it can't go on moving the
  // content afterwards.
  snap_.StopScrollAnimation();
  items_.clear();
  position_ = 0;
  speed_ = 0;
  dragging_ = false;
  ResetItems();
}

void SnapScrollWidget::SetEvents(kit::carousel::SnapScroll::Events events) {
  snap_.SetEvents(std::move(events));
}

double SnapScrollWidget::Unit() const {
  return UnitOf(this);
}

double SnapScrollWidget::ViewportLength() const {
  const double length = direction_ == Qt::Horizontal ? width() : height();
  return length / Unit();
}

double SnapScrollWidget::Along(const QPointF& point) const {
  return (direction_ == Qt::Horizontal ? point.x() : point.y()) / Unit();
}

std::vector<double> SnapScrollWidget::ItemCentres() const {
  std::vector<double> centres;
  const double step = metrics_.item_size + metrics_.spacing;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // With items of 200, a spacing of 20 and the content at -220, the centres are -120, 100 and
    // 320. They are relative to the viewport's start.
    centres.push_back(position_ + static_cast<double>(i) * step + metrics_.item_size / 2);
  }
  return centres;
}

std::vector<double> SnapScrollWidget::ItemOffsets() const {
  std::vector<double> offsets;
  for (const double centre : ItemCentres()) {
    offsets.push_back(
        kit::carousel::ItemOffset(0, ViewportLength(), metrics_.centre_shift, centre));
  }
  return offsets;
}

// Drag and fling both move the content through here, so the items are in their new places before
// the listener asks for them.
void SnapScrollWidget::SetContentPosition(double position) {
  position_ = position;
  Place();
  if (on_moved_) on_moved_();
}

void SnapScrollWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void SnapScrollWidget::Place() {
  const double u = Unit();
  const double step = metrics_.item_size + metrics_.spacing;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Each start is worked out afresh from the position and rounded once, so rounding errors don't
    // add up along the row or over time.
    const double start = (position_ + static_cast<double>(i) * step) * u;
    const int along = static_cast<int>(std::lround(start));
    const int size = static_cast<int>(std::lround(metrics_.item_size * u));
    if (direction_ == Qt::Horizontal) {
      items_[i]->setGeometry(along, 0, size, height());
    } else {
      items_[i]->setGeometry(0, along, width(), size);
    }
  }
}

void SnapScrollWidget::mousePressEvent(QMouseEvent* event) {
  dragging_ = true;
  // A press catches a running fling, and a release without any move then leaves the content at
  // rest.
  speed_ = 0;
  last_pointer_ = Along(event->position());
  press_pointer_ = last_pointer_;
  last_time_ = loop_.UnscaledNow();
  snap_.BeginDrag();
}

void SnapScrollWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const double pointer = Along(event->position());
  const double now = loop_.UnscaledNow();
  const double travel = pointer - last_pointer_;
  // The fling's speed is the latest stroke's; strokes within one frame add up.
  if (now > last_time_) speed_ = travel / (now - last_time_);
  last_pointer_ = pointer;
  last_time_ = now;
  SetContentPosition(position_ + travel);
}

void SnapScrollWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragging_ = false;
  // A tap rather than a drag: the button under it takes it.
  constexpr double kTapTravel = 10;  // units
  // Only the distance between press and release along the scroll direction counts, so a drag that
  // returns to its start is still a tap.
  if (std::abs(Along(event->position()) - press_pointer_) <= kTapTravel) {
    Tap(event->position().toPoint());
  }
  // A pointer held still before the release leaves no fling.
  if (loop_.UnscaledNow() - last_time_ > 0.1) speed_ = 0;
  snap_.EndDrag();
}

void SnapScrollWidget::Tap(const QPoint& point) {
  for (QWidget* item : items_) {
    if (!item->isVisible() || !item->geometry().contains(point)) continue;
    for (auto* button : item->findChildren<QAbstractButton*>()) {
      // The buttons are transparent to the mouse but still enabled, so the hit test is done by
      // hand in the button's own coordinates. The first match takes the click and ends the search.
      if (button->isVisible() && button->isEnabled() &&
          button->rect().contains(button->mapFrom(this, point))) {
        button->click();
        return;
      }
    }
  }
}

void SnapScrollWidget::Frame(const engine::FrameTime& time) {
  if (!dragging_ && speed_ != 0) {
    // The deceleration is the share of speed lost per second, whatever the frame rate. At 0.5, a
    // speed of 1000 falls to about 707 after half a second and to 500 after a whole one.
    speed_ *= std::pow(1 - metrics_.deceleration, time.unscaled_delta);
    // The decay alone would never reach zero, so a speed under one unit per second counts as
    // stopped.
    if (std::abs(speed_) < 1) speed_ = 0;
    SetContentPosition(position_ + speed_ * time.unscaled_delta);
  }
  // Runs after the fling's step, so the snap logic works with this frame's position.
  snap_.Tick();
}

}  // namespace kit::ui
