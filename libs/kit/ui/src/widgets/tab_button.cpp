/*
 * Paints a checkable tab with a label, a small dot near its lower edge and an optional counter in
 * the corner. Motion is optional: AnimateWith() creates a TabMotion on look_, whose setters store
 * position, scale and dot alpha and ask the owner to repaint. paintEvent() reads those values
 * whether or not a motion exists.
 */
#include "kit/ui/widgets/tab_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/counter_badge.h"
#include "kit/ui/widgets/press_sound.h"

namespace kit::ui {

TabButton::TabButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFlat(true);
  PressSound::Attach(*this, core::Sounds::FlatButtonClick);
  // The setters of look_ call through this pointer, so it must be set before a motion writes to
  // them.
  look_.owner = this;
}

TabButton::~TabButton() = default;

void TabButton::AnimateWith(engine::TweenManager& tweens, TabMotionSettings settings) {
  motion_ = std::make_unique<TabMotion>(tweens, look_, std::move(settings));
  // A tab that is already checked emitted toggled before the connection below existed, so its
  // state is passed on by hand.
  if (isChecked()) motion_->SetActive(true);
  connect(this, &QAbstractButton::toggled, this, [this](bool on) { motion_->SetActive(on); });
}

// Qt calls this on a click. Skipping the base leaves the checked state to setChecked() from code,
// while clicked is still emitted.
void TabButton::nextCheckState() {
  if (checks_on_click_) QPushButton::nextCheckState();
}

void TabButton::Look::SetIconPosition(engine::Vec2 p) {
  position = p;
  owner->update();
}

void TabButton::Look::SetIconScale(double s) {
  scale = s;
  owner->update();
}

void TabButton::Look::SetDotAlpha(double a) {
  dot = a;
  owner->update();
}

void TabButton::SetCount(int count) {
  count_ = count;
  update();
}

QSize TabButton::minimumSizeHint() const {
  const int side = static_cast<int>(kTouchMin * UnitOf(this));
  return {side, side};
}

QSize TabButton::sizeHint() const {
  const double unit = UnitOf(this);
  const QFontMetricsF metrics(LookFont(TextStyle::Label, unit));
  return QSize(static_cast<int>(metrics.horizontalAdvance(text()) + 2 * kSpaceXxl * unit),
               static_cast<int>(kTouchMin * unit));
}

void TabButton::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = QRectF(rect()).adjusted(2 * unit, 4 * unit, -2 * unit, -4 * unit);
  const double radius = kRadiusS * unit;
  QRectF face = body;
  QColor text_colour = palette.text_muted;
  if (isChecked()) {
    face = PaintRaisedFace(painter, body, radius, 4 * unit, palette.tab_on, isDown());
    text_colour = palette.tab_on.text;
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.surface_sunken);
    painter.drawRoundedRect(body, radius, radius);
  }
  painter.save();
  const QPointF centre = face.center();
  // Shifts the label by the look's offset, given in units, and scales it about the face's centre.
  // An offset of (0, -4) at unit 1.5 lifts it by 6 pixels. The restore() below keeps the dot and
  // the counter out of this.
  painter.translate(centre + QPointF(look_.position.x, look_.position.y) * unit);
  painter.scale(look_.scale, look_.scale);
  painter.translate(-centre);
  painter.setFont(LookFont(TextStyle::Label, unit));
  PaintLabel(painter, face, text(), text_colour, unit, isChecked());
  painter.restore();
  if (look_.dot > 0) {
    QColor dot = text_colour;
    // The motion's alpha multiplies the colour's own: 0.5 on a colour of alpha 0.5 gives 0.25.
    dot.setAlphaF(static_cast<float>(look_.dot * dot.alphaF()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    const double r = 3.5 * unit;
    painter.drawEllipse(QPointF(face.center().x(), face.bottom() - 7 * unit), r, r);
  }
  if (count_ > 0) {
    const double d = 24 * unit;
    // Placed from the body and not the face, so the counter holds still when the face changes. At
    // unit 1 it is 24 by 24, set in 2 from the top and right.
    PaintCounter(painter, QRectF(body.right() - d - 2 * unit, body.top() + 2 * unit, d, d), count_,
                 palette, unit);
  }
}

}  // namespace kit::ui
