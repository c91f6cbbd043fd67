/*
 * Paints an on/off switch whose knob and track colour can be animated. Until AnimateWith() creates
 * a motion, the picture follows the checked state; after that it follows the values the motion
 * writes into look_. SetOn() changes the checked state and tells the motion, so the two stay in
 * step. One follower can receive the on alpha, to let other drawing fade along with the switch.
 */
#include "kit/ui/widgets/toggle_switch.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/press_sound.h"

namespace kit::ui {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  PressSound::Attach(*this, core::Sounds::ToggleClick);
  look_.owner = this;
}

ToggleSwitch::~ToggleSwitch() = default;

void ToggleSwitch::AnimateWith(engine::TweenManager& tweens, engine::Seconds duration) {
  motion_ = std::make_unique<SwitchMotion>(tweens, look_, duration);
  // Brings the new motion to the present state without animation, since painting reads look_ from
  // now on.
  motion_->Show(isChecked(), false);
}

void ToggleSwitch::SetOn(bool on, bool animate) {
  // When the state changes this emits toggled, so directly connected handlers run before the
  // motion is told.
  setChecked(on);
  if (motion_) motion_->Show(on, animate);
}

double ToggleSwitch::KnobPosition() const {
  if (!motion_) return isChecked() ? 1.0 : 0.0;
  return look_.knob;
}

void ToggleSwitch::Look::SetKnobPosition(double p) {
  knob = p;
  owner->update();
}

void ToggleSwitch::Look::SetOnAlpha(double a) {
  on = a;
  owner->update();
  // The follower is optional, and passing an empty function to FollowOnAlpha() removes it.
  if (owner->follow_) owner->follow_(a);
}

double ToggleSwitch::OnAlpha() const {
  if (!motion_) return isChecked() ? 1.0 : 0.0;
  return look_.on;
}

void ToggleSwitch::FollowOnAlpha(std::function<void(double)> follow) {
  follow_ = std::move(follow);
  // The new follower is called at once, so it starts from the current value and need not wait for
  // a change.
  if (follow_) follow_(OnAlpha());
}

namespace {

// Mixes each channel in a straight line, alpha included: red from 0.2 to 0.8 at t 0.25 gives 0.35.
// t is not clamped here, so callers keep it between 0 and 1.
QColor Blend(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                          static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

QSize ToggleSwitch::sizeHint() const {
  const double unit = UnitOf(this);
  return QSize(static_cast<int>(88 * unit), static_cast<int>(kTouchMin * unit));
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.5);
  const double track_h = 36 * unit;
  // At unit 1 the track is 72 by 36 and centred, which leaves 8 at each side of the 88 wide size
  // hint.
  const QRectF track(QRectF(rect()).center().x() - 36 * unit, (height() - track_h) / 2, 72 * unit,
                     track_h);
  painter.setPen(Qt::NoPen);
  const double on = motion_ ? look_.on : (isChecked() ? 1.0 : 0.0);
  painter.setBrush(Blend(palette.surface_sunken, palette.green.face, on));
  painter.drawRoundedRect(track, track_h / 2, track_h / 2);
  // An inner shade along the top edge makes the track read as sunken.
  painter.save();
  QPainterPath clip;
  clip.addRoundedRect(track, track_h / 2, track_h / 2);
  painter.setClipPath(clip);
  painter.setBrush(QColor(0, 0, 0, 30));
  painter.drawRect(QRectF(track.left(), track.top(), track.width(), 3 * unit));
  // Drops the clip, which would otherwise cut the knob's shadow at the track's edge.
  painter.restore();
  const double knob = track_h - 6 * unit;
  const double left = track.left() + 3 * unit;
  // The knob keeps 3 units from the track's ends. At unit 1 with the track starting at 8, the knob
  // is 30 wide and x runs from 11 to 47, so position 0.5 gives 29.
  const double x = left + (track.right() - 3 * unit - knob - left) * KnobPosition();
  const QRectF knob_rect(x, track.top() + 3 * unit, knob, knob);
  PaintSoftShadow(painter, knob_rect, knob / 2, 3 * unit, 1.5 * unit, palette.shadow);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawEllipse(knob_rect);
  painter.setBrush(QColor(0, 0, 0, 18));
  // A faint disc half as wide as the knob marks its middle.
  painter.drawEllipse(knob_rect.adjusted(knob * 0.25, knob * 0.25, -knob * 0.25, -knob * 0.25));
}

}  // namespace kit::ui
