/*
 * Cross-fades two widgets stacked in the same place. SetValue() gives the first its share of
 * opacity and the second the rest, and a widget takes the mouse only while it is fully shown. Both
 * become children of this widget and fill it on resize.
 */
#include "kit/ui/widgets/gradual_sprite_changer.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kit::ui {
namespace {

void SetOpacity(QWidget* widget, double opacity) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  if (!effect) {
    effect = new QGraphicsOpacityEffect(widget);
    // The widget takes ownership of the effect, and Qt deletes an effect of another kind that was
    // set before.
    widget->setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
  widget->setVisible(opacity > 0);
}

}  // namespace

bool NearlyEqual(float a, float b) {
  // The limit is relative: 0.9999995 counts as 1, but next to 0 just a few denormal steps pass.
  const float limit = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < limit;
}

GradualSpriteChanger::GradualSpriteChanger(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second) {
  second_->setParent(this);
  first_->setParent(this);  // above the second
  SetValue(1);
}

void GradualSpriteChanger::SetValue(float contribution) {
  first_opacity_ = contribution;
  SetOpacity(first_, contribution);
  SetOpacity(second_, 1 - contribution);
  first_->setAttribute(Qt::WA_TransparentForMouseEvents, !NearlyEqual(contribution, 1));
  second_->setAttribute(Qt::WA_TransparentForMouseEvents, !NearlyEqual(contribution, 0));
}

void GradualSpriteChanger::resizeEvent(QResizeEvent*) {
  first_->setGeometry(rect());
  second_->setGeometry(rect());
}

}  // namespace kit::ui
