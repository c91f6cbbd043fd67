/*
 * Paints the rounded surfaces that other widgets sit on: a raised card with a soft shadow, a
 * sunken panel and a backdrop. The card draws its shadow inside its own rectangle, so Face() gives
 * the smaller visible plate, and ContentMargins() keeps a layout clear of both the shadow room and
 * the plate's edge. Both work from the same shadow room and must change together.
 */
#include "kit/ui/widgets/card.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace kit::ui {

namespace {
constexpr double kShadowRoom = 14;  // units
}

Card::Card(QWidget* parent) : QWidget(parent) {}

QRectF Card::Face() const {
  // The room is uneven, with more left below than above: at unit 1 the face is inset by 14 at the
  // sides, 8.4 at the top and 19.6 at the bottom.
  const double room = kShadowRoom * UnitOf(this);
  return QRectF(rect()).adjusted(room, room * 0.6, -room, -room * 1.4);
}

QMargins Card::ContentMargins() const {
  const double unit = UnitOf(this);
  const double room = kShadowRoom * unit;
  const double pad = kSpaceXl * unit;
  return QMargins(static_cast<int>(room + pad), static_cast<int>(room * 0.6 + pad),
                  static_cast<int>(room + pad), static_cast<int>(room * 1.4 + pad));
}

void Card::resizeEvent(QResizeEvent*) {
  // Margins are set on resize, so a layout installed later keeps its own margins until the next
  // resize.
  if (layout() != nullptr) layout()->setContentsMargins(ContentMargins());
}

void Card::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = Face();
  const double radius = kRadiusL * unit;
  PaintSoftShadow(painter, face, radius, kShadowRoom * unit, 4 * unit, palette.shadow);
  painter.setPen(Qt::NoPen);
  // This copy lies two units lower, so once the surface is painted over it just a thin lip shows
  // below.
  painter.setBrush(Shade(palette.surface, -0.08));
  painter.drawRoundedRect(face.adjusted(0, 2 * unit, 0, 2 * unit), radius, radius);
  painter.setBrush(palette.surface);
  painter.drawRoundedRect(face, radius, radius);
}

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double radius = kRadiusM * unit;
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.surface_sunken);
  painter.drawRoundedRect(face, radius, radius);
  // An inner shade along the top edge makes the panel read as sunken.
  QPainterPath clip;
  clip.addRoundedRect(face, radius, radius);
  painter.setClipPath(clip);
  painter.setBrush(QColor(0, 0, 0, 22));
  // The strip is a plain rectangle; the clip cuts it to the rounded top corners.
  painter.drawRect(QRectF(face.left(), face.top(), face.width(), 3 * unit));
}

Backdrop::Backdrop(QWidget* parent) : QWidget(parent) {}

void Backdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintBackdrop(painter, rect(), PaletteOf(this));
}

}  // namespace kit::ui
