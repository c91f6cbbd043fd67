#pragma once
// OverlayAnimationWidget: the full-screen layer the flying reward icons are drawn on. It paints
// nothing itself; each icon is a small child widget, so a layer that takes input only on its
// children's areas stays click-through while nothing flies. Main thread (the frame loop's).
//
// Positions are the stage's: reference units from the layer's centre, y up.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "kit/overlay_animation/overlay_animation.h"

namespace kit::ui {

// One flying icon: the coin or ticket picture at an opacity.
class OverlayIconWidget : public QWidget {
 public:
  explicit OverlayIconWidget(QWidget* parent);
  void SetIcon(core::overlay_animation::OverlayIcon icon);
  core::overlay_animation::OverlayIcon Icon() const { return icon_; }
  void SetOpacity(double opacity);
  double Opacity() const { return opacity_; }
  // Centres the icon on a stage position of its parent.
  void SetStagePosition(engine::Vec3 position);
  engine::Vec3 StagePosition() const { return position_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::overlay_animation::OverlayIcon icon_ = core::overlay_animation::OverlayIcon::Coin;
  double opacity_ = 0.0;
  engine::Vec3 position_{};
};

class OverlayAnimationWidget : public QWidget {
 public:
  explicit OverlayAnimationWidget(QWidget* parent = nullptr);

  // A new icon on this layer for the animator's pool. The widget owns the icon's QWidget; the
  // returned view does nothing once the widget is gone, so the pool may outlive it.
  std::shared_ptr<core::overlay_animation::IOverlayIconView> MakeIcon();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The side of a flying icon, in units.
inline constexpr double kOverlayIconUnits = 54.0;

}  // namespace kit::ui
