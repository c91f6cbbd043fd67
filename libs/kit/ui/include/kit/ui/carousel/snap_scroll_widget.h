#pragma once
// A horizontal (or vertical) strip of equal items that the pointer drags and flings, and that
// snaps the nearest item to its centre once the fling has slowed down (kit::carousel::SnapScroll
// decides; this widget moves and measures). Items take no pointer of their own: a tap (a press
// and release that barely moved) presses the enabled button under it, so offers with a buy
// button still buy. Item sizes are in the look's units. Main thread; it ticks on the frame
// loop it is given.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/carousel/snap_scroll.h"

namespace kit::ui {

class SnapScrollWidget : public QWidget, private kit::carousel::ISnapScrollSurface {
 public:
  struct Metrics {
    double item_size = 300;  // units along the axis
    double spacing = 16;
    double centre_shift = 0;  // units: where "centre" sits, relative to the middle
    // A fling loses this share of its speed each second.
    double deceleration = 0.865;
  };

  SnapScrollWidget(engine::FrameLoop& loop, engine::TweenManager& tweens, Metrics metrics,
                   kit::carousel::SnapScrollSettings settings = {},
                   Qt::Orientation direction = Qt::Horizontal, QWidget* parent = nullptr);
  ~SnapScrollWidget() override;

  // The scroll takes the item over; items are laid out in the order they were added.
  void AddItem(QWidget* item);
  // Forgets every item without destroying it (its owner does) and goes back to the start.
  void ClearItems();
  int ItemCount() const { return static_cast<int>(items_.size()); }
  QWidget* Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
  // Hands the items to the snapping (as the scene's start does).
  void ResetItems() { snap_.SetItemCount(ItemCount()); }

  kit::carousel::SnapScroll& Snap() { return snap_; }
  // Called whenever the content moved (drag, fling or snap).
  void SetOnContentMoved(std::function<void()> moved) { on_moved_ = std::move(moved); }
  void SetEvents(kit::carousel::SnapScroll::Events events);

  // The content's position along the axis, in units.
  double Position() const { return position_; }
  double ViewportLength() const;  // units
  // The centres of the items and of the viewport along the axis, in units.
  std::vector<double> ItemCentres() const;
  double ViewportCentre() const { return ViewportLength() / 2 + metrics_.centre_shift; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::vector<double> ItemOffsets() const override;
  double ContentPosition() const override { return position_; }
  void SetContentPosition(double position) override;
  double Speed() const override { return speed_; }
  double CrossSpeed() const override { return 0; }
  void SetSpeed(double speed) override { speed_ = speed; }
  void StopMovement() override { speed_ = 0; }

  double Unit() const;
  double Along(const QPointF& point) const;
  void Tap(const QPoint& point);
  void Frame(const engine::FrameTime& time);
  void Place();

  Metrics metrics_;
  Qt::Orientation direction_;
  kit::carousel::SnapScroll snap_;
  std::function<void()> on_moved_;
  std::vector<QWidget*> items_;
  double position_ = 0;
  double speed_ = 0;
  bool dragging_ = false;
  double press_pointer_ = 0;
  double last_pointer_ = 0;
  double last_time_ = 0;
  engine::FrameLoop& loop_;
  engine::Disposable tick_;
};

}  // namespace kit::ui
