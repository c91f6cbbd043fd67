#include "kit/ui/pointer_hint/pointer_helper_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kit::ui {

namespace {

QColor WithAlpha(QColor colour, float alpha) {
  colour.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  return colour;
}

// A pointing hand, its fingertip at the origin, about 44 px tall, pointing up.
QPainterPath Hand() {
  QPainterPath hand;
  hand.addRoundedRect(QRectF(-6, 0, 12, 26), 6, 6);           // index finger
  hand.addRoundedRect(QRectF(-14, 16, 30, 30), 10, 10);       // palm and curled fingers
  hand.addRoundedRect(QRectF(-22, 22, 12, 16), 6, 6);         // thumb
  return hand.simplified();
}

}  // namespace

PointerHelperWidget::PointerHelperWidget(
    engine::TweenManager& tweens, std::shared_ptr<core::pointer_hint::ITaggedObjectLocator> locator,
    core::pointer_hint::PointerHelperLook look, QWidget* parent)
    : QWidget(parent),
      view_(std::make_shared<core::pointer_hint::PointerHelperView>(tweens, look,
                                                                    std::move(locator))) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  view_->SetOnPoseChanged([this] { update(); });
  view_->Start();
}

PointerHelperWidget::~PointerHelperWidget() { view_->SetOnPoseChanged(nullptr); }

void PointerHelperWidget::paintEvent(QPaintEvent*) {
  const core::pointer_hint::PointerHelperPose& pose = view_->Pose();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The root is in window coordinates; the parts are offsets with y upwards.
  const QPointF origin =
      mapFrom(window(), QPoint(static_cast<int>(pose.root_position.x),
                               static_cast<int>(pose.root_position.y)));
  const double unit = std::max(0.6, height() / 720.0);  // the look is drawn for 720 px
  const QColor ring = QColor(255, 255, 255);
  for (int wave = 0; wave < 2; ++wave) {
    const double scale = pose.wave_scale[wave].x;
    const float alpha = pose.wave_color[wave].a;
    if (scale <= 0.0 || alpha <= 0.0f) continue;
    painter.setBrush(WithAlpha(ring, alpha * 0.25f));
    painter.setPen(QPen(WithAlpha(ring, alpha), 3.0 * unit));
    const double radius = 46.0 * unit * scale;
    painter.drawEllipse(origin, radius, radius);
  }
  if (pose.pointer_color.a <= 0.0f) return;
  painter.save();
  painter.translate(origin + QPointF(pose.pointer_position.x * unit,
                                     -pose.pointer_position.y * unit));
  painter.scale(pose.pointer_scale.x * unit, pose.pointer_scale.y * unit);
  const QPainterPath hand = Hand();
  painter.setPen(QPen(WithAlpha(QColor(40, 30, 20), pose.pointer_color.a), 2.0));
  painter.setBrush(WithAlpha(QColor(255, 214, 170), pose.pointer_color.a));
  painter.drawPath(hand);
  painter.restore();
}

}  // namespace kit::ui
