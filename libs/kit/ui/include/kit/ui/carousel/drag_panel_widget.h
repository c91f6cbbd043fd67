#pragma once
// A strip whose panel the pointer drags sideways within its bounds; a release reports a swipe
// to the left or right, or a plain drag with the panel's position (kit::carousel::DragPanel
// decides). Positions are in the look's units. Main thread; it ticks on the given frame loop.

#include <QWidget>
#include <functional>
#include <optional>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "kit/carousel/drag_panel.h"

namespace kit::ui {

class DragPanelWidget : public QWidget {
 public:
  struct Events {
    std::function<void(QPointF panel_position)> end_drag;  // the panel's global position
    std::function<void()> end_left_swipe;
    std::function<void()> end_right_swipe;
  };

  // `panel_width`: the panel's width in units (its pages side by side).
  DragPanelWidget(engine::FrameLoop& loop, kit::carousel::DragPanelSettings settings,
                  double panel_width, QWidget* parent = nullptr);
  ~DragPanelWidget() override;

  void SetEvents(Events events) { events_ = std::move(events); }
  QWidget& Panel() { return *panel_; }
  // The panel's x in units.
  double PanelX() const { return panel_x_; }
  void SetPanelX(double x);
  const kit::carousel::DragPanel* Model() const { return model_ ? &*model_ : nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  kit::carousel::PointerPosition Pointer(const QMouseEvent& event) const;
  void Place();

  kit::carousel::DragPanelSettings settings_;
  double panel_width_;
  QWidget* panel_;
  double panel_x_;
  std::optional<kit::carousel::DragPanel> model_;
  Events events_;
  engine::Disposable tick_;
};

}  // namespace kit::ui
