/*
 * Paints one navigation button and animates it through a handful of doubles. State changes and
 * presses set start values, then build a sequence of tweens that move those doubles and ask for
 * repaints, while paintEvent just reads them. The handle tween_ holds whichever state or press
 * animation is current, so a new one kills the last before it starts. The badge's shine has its
 * own handle and carries on through state changes. The tweens capture this and pointers to
 * members, so both handles are killed in the destructor.
 */
#include "lobby/ui/bottom_bar_button.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace lobby::ui {
namespace {

using engine::Ease;
using engine::Seconds;

}  // namespace

BottomBarButton::BottomBarButton(engine::TweenManager& tweens, const QString& title,
                                 const QString& icon, QWidget* parent)
    : QAbstractButton(parent), tweens_(tweens), title_(title), icon_(icon) {
  setText(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  // Puts the animated fields in the inactive pose before the first paint: icon full, title and
  // plate hidden.
  InstantSetButtonState(false);
}

BottomBarButton::~BottomBarButton() {
  Kill();
  if (shine_.IsValid()) shine_.Kill();
}

// The handle is emptied before the tween is killed, so tween_ is already blank while Kill() runs.
// With no tween held this does nothing.
void BottomBarButton::Kill() {
  if (tween_.IsValid()) std::exchange(tween_, {}).Kill();
}

// The pointer must be to a member of this button, as it is written on each tick. The start value
// is fixed when the sequence is built, so a later step has to be given the end value of the step
// before it.
engine::Tween BottomBarButton::Fade(double* value, double from, double to, double seconds) {
  return tweens_.FromTo(
      [this, value](double v) {
        *value = v;
        update();
      },
      from, to, Seconds(seconds));
}

void BottomBarButton::SetButtonState(bool active, bool animate) {
  if (animate) {
    AnimateSetButtonState(active);
  } else {
    InstantSetButtonState(active);
  }
}

// Unlike the animated change this has no early return for an unchanged state, so it also cuts
// short a running animation or a held press.
void BottomBarButton::InstantSetButtonState(bool active) {
  Kill();
  active_ = active;
  pointer_down_ = false;
  caption_scale_ = 1.0;
  plate_shown_ = active;
  plate_scale_ = 1.0;
  plate_alpha_ = 1.0;
  icon_alpha_ = active ? 0.0 : 1.0;  // the plate carries its own icon
  title_alpha_ = active ? 1.0 : 0.0;
  update();
}

void BottomBarButton::AnimateSetButtonState(bool active) {
  // Asking again for the current state returns before Kill(), so an animation already on its way
  // there plays on.
  if (active == active_) return;
  Kill();
  active_ = active;
  pointer_down_ = false;
  engine::Sequence sequence = tweens_.CreateSequence();
  if (active) {
    // The plate pops in from small and faint, overshoots a little and settles with the title.
    icon_alpha_ = 0.0;
    plate_shown_ = true;
    plate_scale_ = 0.55;
    plate_alpha_ = 0.2;
    // Join runs beside the step last appended. The scale goes from 0.55 to 1.1 in the first 0.14
    // s, then back to 1.0 by 0.28 s while the title fades in.
    sequence.Append(Fade(&plate_scale_, 0.55, 1.1, 0.14));
    sequence.Join(Fade(&plate_alpha_, 0.2, 1.0, 0.14));
    sequence.Append(Fade(&plate_scale_, 1.1, 1.0, 0.14));
    // The title and caption start from their present values, because a press may have left them
    // partway.
    sequence.Join(Fade(&title_alpha_, title_alpha_, 1.0, 0.14));
    sequence.Join(Fade(&caption_scale_, caption_scale_, 1.0, 0.14));
  } else {
    // The plate shrinks and fades; the plain icon comes back as it goes.
    icon_alpha_ = 0.0;
    caption_scale_ = 1.0;
    sequence.Append(Fade(&plate_scale_, plate_scale_, 0.55, 0.12).SetEase(Ease::OutCubic));
    sequence.Join(Fade(&plate_alpha_, plate_alpha_, 0.0, 0.095).SetEase(Ease::OutCubic));
    sequence.Join(Fade(&title_alpha_, title_alpha_, 0.0, 0.095).SetEase(Ease::OutCubic));
    // The icon fades in from 0.07 s to 0.15 s and the plate shrinks until 0.12 s, so the two
    // overlap.
    sequence.Insert(Seconds(0.07), Fade(&icon_alpha_, 0.0, 1.0, 0.08).SetEase(Ease::OutCubic));
    sequence.AppendCallback([this] {
      plate_shown_ = false;
      icon_alpha_ = 1.0;
      update();
    });
  }
  tween_ = sequence;
  update();
}

void BottomBarButton::OnPointerDown() {
  // The highlighted button needs no feedback. (A desktop pointer is one finger: the phones'
  // two-finger rule has nothing to check here.)
  if (active_) return;
  Kill();
  pointer_down_ = true;
  // Full values are set first because the fades below start from a fixed 1.0. Once they end, the
  // button rests at 0.5 opacity and 1.05 scale until the release or a state change.
  icon_alpha_ = 1.0;
  title_alpha_ = 1.0;
  caption_scale_ = 1.0;
  engine::Sequence sequence = tweens_.CreateSequence();
  sequence.Append(Fade(&icon_alpha_, 1.0, 0.5, 0.1));
  sequence.Join(Fade(&title_alpha_, 1.0, 0.5, 0.1));
  sequence.Join(Fade(&caption_scale_, 1.0, 1.05, 0.1));
  tween_ = sequence;
  update();
}

void BottomBarButton::OnPointerUp() {
  // A state change during the press clears pointer_down_, so the later release leaves the new
  // state's animation alone.
  if (active_ || !pointer_down_) return;
  Kill();
  pointer_down_ = false;
  engine::Sequence sequence = tweens_.CreateSequence();
  // Starting from the present values lets a quick tap turn back from wherever the press fade had
  // got to.
  sequence.Append(Fade(&icon_alpha_, icon_alpha_, 1.0, 0.1));
  sequence.Join(Fade(&title_alpha_, title_alpha_, 0.0, 0.1));
  sequence.Join(Fade(&caption_scale_, caption_scale_, 1.0, 0.1));
  tween_ = sequence;
}

void BottomBarButton::mousePressEvent(QMouseEvent* event) {
  QAbstractButton::mousePressEvent(event);
  if (isEnabled()) OnPointerDown();
}

void BottomBarButton::mouseReleaseEvent(QMouseEvent* event) {
  // The base class emits clicked from its release handling, so the press is undone first and a
  // state change caused by the click then replaces this fade.
  OnPointerUp();
  QAbstractButton::mouseReleaseEvent(event);
}

// The shine starts just on the step from no count to some: 0 to 3 starts it, 3 to 5 leaves it
// running, 5 to 0 stops it. A negative count is stored as 0.
void BottomBarButton::SetCount(int count) {
  const bool was_shown = count_ > 0;
  count_ = std::max(0, count);
  if (count_ > 0 && !was_shown) StartShine();
  if (count_ == 0 && shine_.IsValid()) {
    std::exchange(shine_, {}).Kill();
    shine_at_ = 0.0;
  }
  update();
}

void BottomBarButton::StartShine() {
  if (shine_.IsValid()) shine_.Kill();
  // A band of light sweeps across the badge at once, then again every few seconds.
  engine::Sequence sequence = tweens_.CreateSequence();
  sequence.Append(tweens_
                      .FromTo(
                          [this](double at) {
                            shine_at_ = at;
                            update();
                          },
                          0.0, 1.0, Seconds(0.45))
                      .SetEase(Ease::InOutQuad));
  sequence.AppendCallback([this] {
    // paintEvent draws the band strictly between 0 and 1, so 0 hides it for the 2.5 s pause. One
    // round takes 2.95 s.
    shine_at_ = 0.0;
    update();
  });
  sequence.AppendInterval(Seconds(2.5));
  sequence.SetLoops(-1);
  shine_ = sequence;
}

QSize BottomBarButton::sizeHint() const {
  const double unit = kit::ui::UnitOf(this);
  return QSize(static_cast<int>(160 * unit), static_cast<int>(kit::ui::kTouchMin * unit));
}

void BottomBarButton::paintEvent(QPaintEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (!isEnabled()) p.setOpacity(0.5);
  const QRectF area = QRectF(rect()).adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit);
  const QPointF centre = area.center();
  p.save();
  // Moving the centre to the origin and back makes the scale work around the middle of the button.
  // The badge is drawn after the matching restore, so it keeps its size.
  p.translate(centre);
  p.scale(caption_scale_, caption_scale_);
  p.translate(-centre);

  const double icon_side = area.height() * 0.62;
  if (plate_shown_ && plate_alpha_ > 0.0) {
    // The active plate: the chosen-tab face, the icon and the title side by side.
    p.save();
    // Opacities are multiplied, not replaced, so a disabled button stays dimmed: 0.5 times a plate
    // alpha of 0.2 gives 0.1.
    p.setOpacity(p.opacity() * plate_alpha_);
    p.translate(centre);
    p.scale(plate_scale_, plate_scale_);
    p.translate(-centre);
    const double radius = std::min(area.height() * 0.42, kit::ui::kRadiusM * unit);
    const QRectF face =
        kit::ui::PaintRaisedFace(p, area, radius, 4.0 * unit, palette.tab_on, false);
    const QFont font = kit::ui::LookFont(kit::ui::TextStyle::Label, unit);
    const double text_w = QFontMetricsF(font).horizontalAdvance(title_);
    const double small = face.height() * 0.62;
    const double gap = kit::ui::kSpaceS * unit;
    // A long title is held inside the face. With a face 140 wide, an icon of 40, a gap of 8 and a
    // text of 100, the total drops from 148 to 124 and the label gets 76.
    const double total = std::min(face.width() - 2 * gap, small + gap + text_w);
    double x = face.center().x() - total / 2.0;
    QSvgRenderer(icon_).render(&p, QRectF(x, face.center().y() - small / 2, small, small));
    x += small + gap;
    p.setOpacity(p.opacity() * title_alpha_);
    p.setFont(font);
    kit::ui::PaintLabel(p, QRectF(x, face.top(), std::max(0.0, total - small - gap), face.height()),
                        title_, palette.tab_on.text, unit, true);
    p.restore();
  }
  if (icon_alpha_ > 0.0) {
    // The plain icon, and under a press the title faintly beside it.
    p.save();
    p.setOpacity(p.opacity() * icon_alpha_);
    QSvgRenderer(icon_).render(
        &p, QRectF(centre.x() - icon_side / 2, centre.y() - icon_side / 2, icon_side, icon_side));
    p.restore();
  }
  p.restore();

  if (count_ > 0) {
    // The badge: a red disc at the top right with the count, and the shine's band of light.
    const double d = 30 * unit;
    const QRectF disc(area.right() - d * 0.9, area.top() - d * 0.15, d, d);
    QPainterPath round;
    const QString text = count_ > 99 ? QStringLiteral("99+") : QString::number(count_);
    // The pill is at least as wide as the disc, and its right edge stays put, so longer counts
    // grow to the left.
    const double w = std::max(d, QFontMetricsF(kit::ui::LookFont(kit::ui::TextStyle::Caption, unit))
                                         .horizontalAdvance(text) +
                                     12 * unit);
    const QRectF pill(disc.right() - w, disc.top(), w, d);
    round.addRoundedRect(pill, d / 2, d / 2);
    p.setPen(QPen(palette.surface, 2 * unit));
    p.setBrush(palette.badge);
    p.drawPath(round);
    if (shine_at_ > 0.0 && shine_at_ < 1.0) {
      p.save();
      p.setClipPath(round);
      const double band = pill.width() * 0.45;
      // The band starts and ends outside the pill. For a pill 40 wide at x 0 the band is 18, and
      // its centre travels from -18 to 58, passing 20 halfway.
      const double x = pill.left() - band + (pill.width() + 2 * band) * shine_at_;
      QLinearGradient light(QPointF(x - band / 2, 0), QPointF(x + band / 2, 0));
      light.setColorAt(0, QColor(255, 255, 255, 0));
      light.setColorAt(0.5, QColor(255, 255, 255, 170));
      light.setColorAt(1, QColor(255, 255, 255, 0));
      p.fillRect(pill, light);
      p.restore();
    }
    p.setPen(palette.badge_text);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, unit));
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(pill, Qt::AlignCenter, text);
  }
}

void BottomBarButton::SetTitle(const QString& title) {
  title_ = title;
  update();
}

}  // namespace lobby::ui
