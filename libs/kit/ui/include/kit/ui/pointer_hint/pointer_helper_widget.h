#pragma once
// PointerHelperWidget: the pointer hint drawn over the whole window: a finger and two rings
// around the point of its target. Main thread (the frame loop's).
//
// It owns the hint's view (core::pointer_hint::PointerHelperView), starts it (hidden) and
// repaints whenever the pose changes. It covers its parent and never takes pointer input, so
// the element it points at stays clickable. The pose's y grows upwards; the widget flips it.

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
  std::shared_ptr<core::pointer_hint::PointerHelperView> view_;
};

}  // namespace kit::ui
