/*
 * Turns a position and scale in layout units into a widget's pixel geometry. Each setter stores
 * its value and reruns Apply, which computes from the home rectangle afresh, so setters may come
 * in any order and rounding does not build up.
 */
#include "root/widget_stage.h"

#include <algorithm>
#include <cmath>

namespace app::root {

// A zero or negative height falls back to 720, which keeps the division in Apply valid.
WidgetTransform::WidgetTransform(QWidget& widget, double reference_height)
    : widget_(&widget), reference_height_(reference_height > 0.0 ? reference_height : 720.0) {}

void WidgetTransform::SetHome(QRect home) {
  home_ = home;
  Apply();
}

void WidgetTransform::SetLocalPosition(engine::Vec3 position) {
  position_ = position;
  Apply();
}

void WidgetTransform::SetLocalScale(engine::Vec3 scale) {
  scale_ = scale;
  Apply();
}

void WidgetTransform::Apply() {
  // Values set before the first SetHome are kept and take effect once it arrives.
  if (!widget_ || home_.isNull()) return;
  const QWidget* parent = widget_->parentWidget();
  // With a parent 1080 pixels high and a reference of 720, one unit is 1.5 pixels, so y = 100
  // moves the widget up by 150.
  const double units =
      parent != nullptr && parent->height() > 0 ? parent->height() / reference_height_ : 1.0;
  const double width = std::max(0.0, home_.width() * static_cast<double>(scale_.x));
  const double height = std::max(0.0, home_.height() * static_cast<double>(scale_.y));
  const double centre_x = home_.center().x() + position_.x * units;
  const double centre_y = home_.center().y() - position_.y * units;  // y up
  widget_->setGeometry(static_cast<int>(std::lround(centre_x - width / 2.0)),
                       static_cast<int>(std::lround(centre_y - height / 2.0)),
                       static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
  // A popup scaled down to nothing must not flash its last frame.
  widget_->setVisible(width >= 1.0 && height >= 1.0);
}

}  // namespace app::root
