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

const QColor kSkinShade(232, 178, 128);
const QColor kCuff(64, 140, 214);

// A right hand seen from its back, pointing up with the index finger, its fingertip at the
// origin, about 80 px tall. The index finger stands at the thumb's side of the hand, the other
// three fingers are folded (their knuckles in a row beside it) and the thumb is held in along
// the side: a hand that points, which no one reads as any other gesture.
QPainterPath Hand() {
  QPainterPath hand;
  hand.setFillRule(Qt::WindingFill);
  hand.addRoundedRect(QRectF(-7.5, 0, 15, 44), 7.5, 7.5);  // the index finger
  hand.addRoundedRect(QRectF(-10, 30, 42, 36), 13, 13);    // the back of the hand
  hand.addEllipse(QRectF(5, 26, 12, 16));                  // folded middle finger
  hand.addEllipse(QRectF(14, 29, 11, 14));                 // folded ring finger
  hand.addEllipse(QRectF(22, 33, 10, 12));                 // folded little finger
  return hand.simplified();
}

// The thumb, held in along the side of the hand below the index finger.
QPainterPath Thumb() {
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(-19, 37, 15, 25), 7.5, 7.5);
  return thumb;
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
  // Only where the hint was and is now: it moves over screens that are otherwise still.
  view_->SetOnPoseChanged([this] {
    const QRect now = PaintedArea();
    const QRect dirty = painted_ | now;
    painted_ = now;
    if (!dirty.isEmpty()) update(dirty);
  });
  view_->Start();
}

PointerHelperWidget::~PointerHelperWidget() {
  view_->SetOnPoseChanged(nullptr);
}

QPointF PointerHelperWidget::Origin() const {
  // The root is in window coordinates; the parts are offsets with y upwards.
  const core::pointer_hint::PointerHelperPose& pose = view_->Pose();
  return mapFrom(window(), QPoint(static_cast<int>(pose.root_position.x),
                                  static_cast<int>(pose.root_position.y)));
}

double PointerHelperWidget::Unit() const {
  return std::max(0.6, height() / 720.0);  // the look is drawn for 720 px high
}

QTransform PointerHelperWidget::HandTransform() const {
  const core::pointer_hint::PointerHelperPose& pose = view_->Pose();
  const double unit = Unit();
  QTransform transform;
  transform.translate(Origin().x() + pose.pointer_position.x * unit,
                      Origin().y() - pose.pointer_position.y * unit);
  transform.scale(pose.pointer_scale.x * unit, pose.pointer_scale.y * unit);
  return transform;
}

QRect PointerHelperWidget::PaintedArea() const {
  const core::pointer_hint::PointerHelperPose& pose = view_->Pose();
  const QPointF origin = Origin();
  const double unit = Unit();
  QRectF area;
  for (int wave = 0; wave < 2; ++wave) {
    const double scale = pose.wave_scale[wave].x;
    if (scale <= 0.0 || pose.wave_color[wave].a <= 0.0f) continue;
    const double reach = (52.0 * scale + 5.0) * unit;  // the ring and its edge's pen
    area |= QRectF(origin.x() - reach, origin.y() - reach, 2 * reach, 2 * reach);
  }
  // The hand, its thumb, cuff and outline pens, in the hand's own units.
  if (pose.pointer_color.a > 0.0f) area |= HandTransform().mapRect(QRectF(-22, -3, 58, 82));
  return area.isEmpty() ? QRect() : area.toAlignedRect().adjusted(-2, -2, 2, 2);
}

void PointerHelperWidget::paintEvent(QPaintEvent*) {
  const core::pointer_hint::PointerHelperPose& pose = view_->Pose();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF origin = Origin();
  const double unit = Unit();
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
  painter.setTransform(HandTransform(), true);
  static const QPainterPath hand = Hand();
  static const QPainterPath thumb = Thumb();
  const float a = pose.pointer_color.a;
  // A sleeve cuff below the hand makes the shape read as a hand at a glance.
  painter.setPen(QPen(WithAlpha(kOutline, a), 2.5));
  painter.setBrush(WithAlpha(kCuff, a));
  painter.drawRoundedRect(QRectF(-9, 62, 38, 14), 4, 4);
  painter.setBrush(WithAlpha(kSkin, a));
  painter.drawPath(hand);
  // The creases between the folded fingers, and the index finger's knuckle line.
  painter.setPen(QPen(WithAlpha(kOutline, a * 0.55f), 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(14.5, 31), QPointF(14.5, 40));
  painter.drawLine(QPointF(23, 34), QPointF(23, 42));
  painter.drawLine(QPointF(-3, 14), QPointF(3, 14));
  painter.setPen(QPen(WithAlpha(kOutline, a), 2.5));
  painter.setBrush(WithAlpha(kSkinShade, a));
  painter.drawPath(thumb);
  // The fingernail, so the tip reads as the finger's front end.
  painter.setPen(Qt::NoPen);
  painter.setBrush(WithAlpha(QColor(255, 236, 214), a));
  painter.drawRoundedRect(QRectF(-4, 3, 8, 8), 3.5, 3.5);
  painter.restore();
}

}  // namespace kit::ui
