#pragma once
// PointerHelperWidget: the pointer hint drawn over the whole window: a finger and two rings
// around the point of its target. Main thread (the frame loop's).
//
// It owns the hint's view (core::pointer_hint::PointerHelperView), starts it (hidden) and
// repaints where the hint was and is whenever the pose changes. It covers its parent and never
// takes pointer input, so the element it points at stays clickable. The pose's y grows upwards; the
// widget flips it.

#include <QRect>
#include <QTransform>
#include <QWidget>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/pointer_hint/pointer_helper_view.h"
#include "kit/pointer_hint/tagged_object_locator.h"

namespace kit::ui {

class PointerHelperWidget final : public QWidget {
 public:
  // The tween manager outlives the widget.
  PointerHelperWidget(engine::TweenManager& tweens,
                      std::shared_ptr<core::pointer_hint::ITaggedObjectLocator> locator,
                      core::pointer_hint::PointerHelperLook look = {}, QWidget* parent = nullptr);
  ~PointerHelperWidget() override;

  // Shared, so the scene's container can hand it to the presenter as its view.
  const std::shared_ptr<core::pointer_hint::PointerHelperView>& View() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF Origin() const;  // the pose's root in this widget
  double Unit() const;
  QTransform HandTransform() const;  // from the hand's own units to this widget
  // What the current pose draws on (empty when nothing shows).
  QRect PaintedArea() const;

  std::shared_ptr<core::pointer_hint::PointerHelperView> view_;
  QRect painted_;  // the area of the pose painted last
};

}  // namespace kit::ui
