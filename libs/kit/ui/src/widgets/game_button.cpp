/*
 * Paints a push button with a raised face, an optional icon and a label that shrinks to fit.
 * paintEvent() gathers the state the picture depends on into a Look and passes it to picture_ with
 * a callback to PaintFace(), which does the drawing. Setters store a value and ask for a repaint,
 * and those that affect the size hint also refresh the geometry. State newly read by PaintFace()
 * belongs in the Look as well.
 */
#include "kit/ui/widgets/game_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/press_sound.h"

namespace kit::ui {

namespace {

const ButtonColours& ColoursOf(const Palette& palette, ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Red:
      return palette.red;
    case ButtonKind::Green:
      return palette.green;
    case ButtonKind::White:
      return palette.white;
  }
  // The switch has no default label, so a compiler can warn about a kind that is not handled; this
  // return covers values outside the enumerators.
  return palette.white;
}

}  // namespace

GameButton::GameButton(ButtonKind kind, const QString& text, QWidget* parent)
    : QPushButton(text, parent), kind_(kind) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFlat(true);
  PressSound::Attach(*this, core::Sounds::ButtonClick);
}

void GameButton::SetKind(ButtonKind kind) {
  kind_ = kind;
  update();
}

void GameButton::SetIconPath(const QString& svg) {
  icon_path_ = svg;
  updateGeometry();
  update();
}

void GameButton::SetPressScale(double scale) {
  // An animation may send the same scale again; differences below 1e-9 cause no repaint.
  if (std::abs(scale - press_scale_) < 1e-9) return;
  press_scale_ = scale;
  update();
}

void GameButton::SetLabelShown(bool shown) {
  label_shown_ = shown;
  // sizeHint() does not look at this flag, so hiding the label leaves the layout alone.
  update();
}

void GameButton::SetLabelStyle(TextStyle style) {
  if (label_style_ == style) return;
  label_style_ = style;
  updateGeometry();
  update();
}

QSize GameButton::sizeHint() const {
  const double unit = UnitOf(this);
  const QFontMetricsF metrics(LookFont(label_style_, unit));
  const double height = kTouchMin * unit;
  double width = metrics.horizontalAdvance(text()) + 2 * kSpaceXl * unit;
  if (!icon_path_.isEmpty()) width += height * 0.5 + kSpaceS * unit;
  // Short labels still get a button 2.6 times as wide as it is high: at a height of 50 the width
  // is at least 130.
  return QSize(static_cast<int>(std::max(width, height * 2.6)), static_cast<int>(height));
}

// A layout may squeeze the button down to a square touch target; FitLabel() then shrinks or cuts
// the label.
QSize GameButton::minimumSizeHint() const {
  const double height = kTouchMin * UnitOf(this);
  return QSize(static_cast<int>(height), static_cast<int>(height));
}

void GameButton::paintEvent(QPaintEvent*) {
  const Look look{kind_,        text(),      icon_path_, press_scale_, label_shown_,
                  label_style_, isEnabled(), isDown(),   UnitOf(this), &PaletteOf(this)};
  picture_.Draw(*this, look, [this](QPainter& painter) { PaintFace(painter); });
}

void GameButton::PaintFace(QPainter& painter) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // A button waiting on its request keeps its colour; only a disabled one fades.
  if (!isEnabled() && label_shown_) painter.setOpacity(0.5);
  const QPointF centre = QRectF(rect()).center();
  // Moves the centre to the origin, scales and moves back, so the button shrinks towards its
  // middle and not towards the top left corner.
  painter.translate(centre);
  painter.scale(press_scale_, press_scale_);
  painter.translate(-centre);

  const double margin = 3.0 * unit;  // room for the shadow inside our own rectangle
  // At unit 1 the body is inset by 3 at the sides, 1.5 at the top and 4.5 at the bottom.
  const QRectF body = QRectF(rect()).adjusted(margin, margin * 0.5, -margin, -margin * 1.5);
  const double radius = std::min(body.height() * 0.42, kRadiusM * unit);
  PaintSoftShadow(painter, body, radius, margin * 1.5, margin * 0.6, palette.shadow);
  const ButtonColours& colours = ColoursOf(palette, kind_);
  const bool pressed = isDown();
  const QRectF face = PaintRaisedFace(painter, body, radius, 5.0 * unit, colours, pressed);
  if (!label_shown_) return;

  const double padding = kSpaceL * unit;
  double icon_size = icon_path_.isEmpty() ? 0.0 : face.height() * 0.55;
  // With a face 200 wide, padding of 16, an icon of 30 and a space of 8, the label gets 200 - 32 -
  // 38 = 130.
  const double room = face.width() - 2 * padding - (icon_size > 0 ? icon_size + kSpaceS * unit : 0);
  const FittedLabel label = FitLabel(text(), LookFont(label_style_, unit), room);
  // Keeps the text as last painted, which may be elided. With the label hidden the method returns
  // earlier and the old value stays.
  shown_label_ = label.text;
  painter.setFont(label.font);
  const double text_width = std::min(room, QFontMetricsF(label.font).horizontalAdvance(label.text));
  // Without text the gap is dropped, so an icon alone sits in the middle.
  const double gap = icon_size > 0 && !text().isEmpty() ? kSpaceS * unit : 0.0;
  const double total = icon_size + gap + text_width;
  double x = face.center().x() - total / 2.0;
  if (icon_size > 0) {
    QSvgRenderer svg(icon_path_);
    svg.render(&painter, QRectF(x, face.center().y() - icon_size / 2.0, icon_size, icon_size));
    x += icon_size + gap;
  }
  const bool drop = kind_ != ButtonKind::White;
  PaintLabel(painter, QRectF(x, face.top(), text_width, face.height()), label.text, colours.text,
             unit, drop);
}

// Shrinks the font by about a tenth at a time until the text fits or the floor is reached, then
// cuts the text with an ellipsis. The font must be sized in pixels, since pixelSize() is -1 for
// one sized in points. From 20 pixels with smallest at 0.5, the sizes tried are 20, 18, 16, 14, 12
// and 10.
FittedLabel FitLabel(const QString& text, QFont font, double room, double smallest) {
  const int full = font.pixelSize();
  const int floor = std::max(8, static_cast<int>(std::ceil(full * smallest)));
  const auto width = [&] { return QFontMetricsF(font).horizontalAdvance(text); };
  while (width() > room && font.pixelSize() > floor) {
    // Truncation makes the size at least one pixel smaller each time, so the loop ends at the
    // floor at the latest.
    font.setPixelSize(std::max(floor, static_cast<int>(font.pixelSize() * 0.9)));
  }
  if (width() <= room) return {font, text};
  // A very narrow button can make the room negative, so it is raised to zero before eliding.
  const int whole = static_cast<int>(std::max(0.0, std::floor(room)));
  return {font, QFontMetricsF(font).elidedText(text, Qt::ElideRight, whole)};
}

}  // namespace kit::ui
