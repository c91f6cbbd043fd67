#pragma once
// BottomBarButtonOld: the older, size-animated button of the bottom navigation. Active it
// stands taller and wider on the chosen-tab plate with its icon in the active colour; inactive
// it sits lower on a plain plate with a muted icon. Main thread (the frame loop's).
//
// Its width is the layout's minimum width, so the neighbours make room while it grows. The
// designer's sizes are on the phone's 1080-high canvas and drawn at 720/1080 of a unit.

#include <QAbstractButton>
#include <QString>

#include "engine/tween/tween_manager.h"
#include "lobby/ui/bottom_bar_button_old_animation.h"

namespace lobby::ui {

class BottomBarButtonOld final : public QAbstractButton, private IOldBottomBarButtonTarget {
 public:
  static constexpr double kCanvasToUnits = 720.0 / 1080.0;

  // The tween manager outlives the button. `icon`: an SVG file or resource. Starts inactive.
  BottomBarButtonOld(engine::TweenManager& tweens, const QString& title, const QString& icon,
                     MainBottomBarViewSettings settings = {}, QWidget* parent = nullptr);

  void SetButtonState(bool active, bool animate) { animation_.SetButtonState(active, animate); }
  void InstantSetButtonState(bool active) { animation_.InstantSetButtonState(active); }
  void AnimateSetButtonState(bool active) { animation_.AnimateSetButtonState(active); }
  bool IsActiveButton() const { return animation_.IsActive(); }

  // The sizes as the animation has them, in canvas units; what the plate shows.
  double CanvasHeight() const { return height_; }
  double CanvasMinWidth() const { return min_width_; }
  bool ShowsActiveLook() const { return active_look_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double Height() const override { return height_; }
  void SetHeight(double height) override;
  double MinWidth() const override { return min_width_; }
  void SetMinWidth(double width) override;
  void SetLook(bool active) override;

  QString title_;
  QString icon_;
  double height_ = 0;
  double min_width_ = 0;
  bool active_look_ = false;
  BottomBarButtonOldAnimation animation_;
};

}  // namespace lobby::ui
