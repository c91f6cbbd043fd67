#pragma once
// Stage elements over widgets, for the scene activities: a widget as an object that is shown
// or hidden, and a widget moved and scaled about the place its parent lays it out at.
//
// Main thread (the frame loop's). Both hold their widget weakly: once it is gone they do
// nothing.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "core/scenes/stage_elements.h"

namespace app::root {

class WidgetObject final : public core::IStageObject {
 public:
  explicit WidgetObject(QWidget& widget) : widget_(&widget) {}
  void SetActive(bool active) override {
    if (widget_) widget_->setVisible(active);
  }
  bool IsActive() const override { return widget_ && !widget_->isHidden(); }

 private:
  QPointer<QWidget> widget_;
};

// Positions are in the units of the reference layout (reference_height units are the
// parent's height), y pointing up; scale 1 at position 0 is the home rectangle.
class WidgetTransform final : public core::IStageTransform {
 public:
  WidgetTransform(QWidget& widget, double reference_height);

  // Where the parent lays the widget out; called again whenever the parent's size changes.
  void SetHome(QRect home);

  engine::Vec3 LocalPosition() const override { return position_; }
  void SetLocalPosition(engine::Vec3 position) override;
  engine::Vec3 LocalScale() const override { return scale_; }
  void SetLocalScale(engine::Vec3 scale) override;

 private:
  void Apply();

  QPointer<QWidget> widget_;
  double reference_height_;
  QRect home_;
  engine::Vec3 position_;
  engine::Vec3 scale_{1.0f, 1.0f, 1.0f};
};

}  // namespace app::root
