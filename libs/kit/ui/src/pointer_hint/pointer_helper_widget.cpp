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

const QColor kRing(255, 213, 74);
const QColor kRingEdge(120, 80, 0);
const QColor kSkin(255, 214, 170);
const QColor kOutline(40, 30, 20);

// A pointing hand, its fingertip at the origin, about 60 px tall, pointing up.
QPainterPath Hand() {
  QPainterPath hand;
  hand.setFillRule(Qt::WindingFill);
  hand.addRoundedRect(QRectF(-7, 0, 14, 36), 7, 7);      // index finger
  hand.addRoundedRect(QRectF(-18, 24, 38, 36), 12, 12);  // palm and curled fingers
  hand.addRoundedRect(QRectF(-27, 30, 15, 22), 7, 7);    // thumb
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

PointerHelperWidget::~PointerHelperWidget() {
  view_->SetOnPoseChanged(nullptr);
}

void PointerHelperWidget::paintEvent(QPaintEvent*) {
  const core::pointer_hint::PointerHelperPose& pose = view_->Pose();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The root is in window coordinates; the parts are offsets with y upwards.
  const QPointF origin = mapFrom(window(), QPoint(static_cast<int>(pose.root_position.x),
                                                  static_cast<int>(pose.root_position.y)));
  const double unit = std::max(0.6, height() / 720.0);  // the look is drawn for 720 px high
  for (int wave = 0; wave < 2; ++wave) {
    const double scale = pose.wave_scale[wave].x;
    const float alpha = pose.wave_color[wave].a;
    if (scale <= 0.0 || alpha <= 0.0f) continue;
    const double radius = 52.0 * unit * scale;
    painter.setBrush(WithAlpha(kRing, alpha * 0.3f));
    painter.setPen(QPen(WithAlpha(kRingEdge, alpha * 0.8f), 5.0 * unit));
    painter.drawEllipse(origin, radius, radius);
    painter.setPen(QPen(WithAlpha(kRing, alpha), 3.0 * unit));
    painter.drawEllipse(origin, radius, radius);
  }
  if (pose.pointer_color.a <= 0.0f) return;
  painter.save();
  painter.translate(origin +
                    QPointF(pose.pointer_position.x * unit, -pose.pointer_position.y * unit));
  painter.scale(pose.pointer_scale.x * unit, pose.pointer_scale.y * unit);
  static const QPainterPath hand = Hand();
  painter.setPen(QPen(WithAlpha(kOutline, pose.pointer_color.a), 2.5));
  painter.setBrush(WithAlpha(kSkin, pose.pointer_color.a));
  painter.drawPath(hand);
  painter.setPen(QPen(WithAlpha(kOutline, pose.pointer_color.a * 0.6f), 1.5));
  for (double x : {-6.0, 3.0, 12.0}) painter.drawLine(QPointF(x, 36), QPointF(x, 46));  // knuckles
  painter.restore();
}

}  // namespace kit::ui
