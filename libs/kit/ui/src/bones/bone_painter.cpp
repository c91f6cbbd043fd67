/*
 * Paints domino tiles directly with a QPainter: shadow, then face or back, then pips, then a dark
 * shade over the result. PaintBone runs the steps in that order, and the other painters can also
 * be called separately. Measures derive from the tile's short side, and the main line widths never
 * drop below one device pixel, so small tiles keep their outlines. Face and pips are placed on the
 * same pixel-snapped rectangle so that they line up.
 */
#include "kit/ui/bones/bone_painter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "kit/bones/pip_layout.h"
#include "kit/ui/look/painting.h"

namespace kit::ui {
namespace {

// Drops the top byte; fromRgb makes the colour opaque.
QColor Rgb(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb & 0xffffffu));
}

double ShortSide(const QRectF& body) {
  return std::min(body.width(), body.height());
}

// One device pixel in the painter's logical units.
double DevicePixel(const QPainter& painter) {
  // The determinant is the area scale, so its root is the length scale, even under rotation. A
  // painter scaled by 2 both ways has determinant 4 and a pixel of 0.5 units.
  const QTransform& t = painter.deviceTransform();
  const double scale = std::sqrt(std::abs(t.determinant()));
  return scale > 0 ? 1.0 / scale : 1.0;
}

// Edges on whole device pixels while the painter only scales and moves; a rotated tile keeps
// its own edges (antialiasing smooths them).
QRectF Snapped(const QPainter& painter, const QRectF& body) {
  const QTransform& t = painter.deviceTransform();
  // Transform types above TxScale rotate, shear or project, where rounding the mapped bounds would
  // distort the tile.
  if (t.type() > QTransform::TxScale) return body;
  bool invertible = false;
  const QTransform back = t.inverted(&invertible);
  if (!invertible) return body;
  const QRectF device = t.mapRect(body);
  const QRectF rounded(QPointF(std::round(device.left()), std::round(device.top())),
                       QPointF(std::round(device.right()), std::round(device.bottom())));
  // At scale 1.5 a left edge at 3 maps to 4.5, rounds to 5 and comes back as 3.33. A tile so small
  // that it rounds to nothing keeps its original body.
  return rounded.isEmpty() ? body : back.mapRect(rounded);
}

// The tile's body: a diagonal gradient of its fill inside a rim of its edge colour; returns the
// rectangle inside the rim's centre line.
QRectF PaintTileBody(QPainter& painter, const QRectF& body, const bones::BoneSprite& sprite,
                     double rim, double radius, double lighten, double darken) {
  const QColor fill = Rgb(sprite.fill);
  QLinearGradient gradient(body.topLeft(), body.bottomRight());
  gradient.setColorAt(0, Shade(fill, lighten));
  gradient.setColorAt(1, Shade(fill, darken));
  // A pen straddles its path, so moving the path in by half the rim puts the rim's outer side on
  // the body's edge.
  const QRectF inner = body.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
  painter.setPen(QPen(Rgb(sprite.edge), rim));
  painter.setBrush(gradient);
  painter.drawRoundedRect(inner, radius, radius);
  return inner;
}

}  // namespace

// A tile with a short side of 50 gets corners of radius 9.
double BoneCornerRadius(const QRectF& body) {
  return ShortSide(body) * 0.18;
}

double PipRadius(const QRectF& body) {
  return ShortSide(body) * 0.095;
}

// Half 0 is the top or left one, half 1 the bottom or right. For an upright 40 by 80 tile, half 1
// starts 40 below the top.
QRectF BoneHalf(const QRectF& body, BoneOrientation orientation, int half) {
  if (orientation == BoneOrientation::Vertical) {
    const double h = body.height() / 2;
    return QRectF(body.left(), body.top() + half * h, body.width(), h);
  }
  const double w = body.width() / 2;
  return QRectF(body.left() + half * w, body.top(), w, body.height());
}

// The table serves upright tiles and LyingPlace gives the positions for lying ones. The place
// indexes the table unchecked, so it must be in range. A table offset of 0.25 in a half of size 40
// moves the pip 11.2 from the centre.
QPointF PipCentre(const QRectF& half, int place, BoneOrientation orientation) {
  const double size = std::min(half.width(), half.height());
  const bones::PipPlace at = orientation == BoneOrientation::Vertical
                                 ? bones::kPipPlaceCentres[static_cast<std::size_t>(place)]
                                 : bones::LyingPlace(place);
  // The places spread a little wider than the table's unit half so the pips fill the half.
  return half.center() + QPointF(at.x * size * 1.12, at.y * size * 1.12);
}

void PaintBoneShadow(QPainter& painter, const QRectF& body) {
  const double s = ShortSide(body);
  PaintSoftShadow(painter, body.translated(s * 0.03, s * 0.05), BoneCornerRadius(body), s * 0.08,
                  s * 0.04, QColor(0, 0, 0, 70));
}

void PaintBoneShade(QPainter& painter, const QRectF& body, double shade) {
  if (shade <= 0) return;
  const double r = BoneCornerRadius(body);
  painter.save();
  painter.setPen(Qt::NoPen);
  // Shade is capped at 1 and alpha at 150, so the tile stays visible: 0.5 gives alpha 75.
  painter.setBrush(QColor(20, 24, 32, static_cast<int>(std::clamp(shade, 0.0, 1.0) * 150)));
  painter.drawRoundedRect(body, r, r);
  painter.restore();
}

void PaintBoneFace(QPainter& painter, const QRectF& raw, const bones::BoneSprite& face,
                   BoneOrientation orientation) {
  // Snapping comes first because the measures below are taken from the snapped body.
  const QRectF body = Snapped(painter, raw);
  const double s = ShortSide(body);
  const double px = DevicePixel(painter);
  const double r = BoneCornerRadius(body);
  // With a short side of 20 at one unit per pixel, 0.7 is raised to 1.
  const double rim = std::max(px, s * 0.035);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF inner = PaintTileBody(painter, body, face, rim, r, 0.35, -0.07);
  // A thin light bevel inside the rim reads as a tile's raised edge.
  painter.setPen(QPen(QColor(255, 255, 255, 150), std::max(px, s * 0.025)));
  painter.setBrush(Qt::NoBrush);
  const double inset = rim * 1.4;
  // The smaller radius lets the bevel's corners follow the rim's from further in.
  painter.drawRoundedRect(inner.adjusted(inset, inset, -inset, -inset), r * 0.75, r * 0.75);
  // The divider across the middle, and the brass pin at its centre.
  const double divider = std::max(px, s * 0.04);
  painter.setPen(QPen(Rgb(face.ink), divider, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = body.center();
  // An upright tile has its halves one above the other, so its divider runs across; a lying tile's
  // runs down.
  if (orientation == BoneOrientation::Vertical) {
    painter.drawLine(QPointF(body.left() + s * 0.16, c.y()),
                     QPointF(body.right() - s * 0.16, c.y()));
  } else {
    painter.drawLine(QPointF(c.x(), body.top() + s * 0.16),
                     QPointF(c.x(), body.bottom() - s * 0.16));
  }
  const double pin = std::max(px, s * 0.055);
  // The gradient's centre sits up and left of the pin, so the light seems to come from there.
  QRadialGradient brass(c - QPointF(pin * 0.4, pin * 0.4), pin * 1.6);
  brass.setColorAt(0, QColor(0xf6, 0xe0, 0x9a));
  brass.setColorAt(1, QColor(0xa8, 0x7a, 0x2a));
  painter.setPen(Qt::NoPen);
  painter.setBrush(brass);
  painter.drawEllipse(c, pin, pin);
  painter.restore();
}

// Takes no orientation: frame and star are symmetric, and the body's own shape tells upright from
// lying.
void PaintBoneBack(QPainter& painter, const QRectF& raw, const bones::BoneSprite& back) {
  const QRectF body = Snapped(painter, raw);
  const double s = ShortSide(body);
  const double px = DevicePixel(painter);
  const double r = BoneCornerRadius(body);
  const double rim = std::max(px, s * 0.04);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF inner = PaintTileBody(painter, body, back, rim, r, 0.18, -0.12);
  // The inlay: a rounded frame and a four-pointed star in its middle, so the back reads as a
  // domino and not a blank card.
  const QColor ink = Rgb(back.ink);
  painter.setPen(QPen(ink, std::max(px, s * 0.04)));
  painter.setBrush(Qt::NoBrush);
  const double m = s * 0.17;
  painter.drawRoundedRect(inner.adjusted(m, m, -m, -m), r * 0.6, r * 0.6);
  const QPointF c = body.center();
  // Tips lie at distance a along the axes, notches at b on both axes between them. With a short
  // side of 50 that is 10 and 3.
  const double a = s * 0.2;
  const double b = s * 0.06;
  QPainterPath star;
  star.moveTo(c + QPointF(0, -a));
  star.lineTo(c + QPointF(b, -b));
  star.lineTo(c + QPointF(a, 0));
  star.lineTo(c + QPointF(b, b));
  star.lineTo(c + QPointF(0, a));
  star.lineTo(c + QPointF(-b, b));
  star.lineTo(c + QPointF(-a, 0));
  star.lineTo(c + QPointF(-b, -b));
  star.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawPath(star);
  painter.restore();
}

void PaintPip(QPainter& painter, QPointF centre, double radius, const bones::BoneSprite& pip) {
  const double px = DevicePixel(painter);
  // Keeps tiny pips nearly two device pixels wide, so they don't fade out.
  radius = std::max(radius, px * 0.9);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A drilled pip: the colour, a darker rim and a faint light catch at the lower right.
  QRadialGradient body(centre - QPointF(radius * 0.25, radius * 0.25), radius * 1.2);
  const QColor fill = Rgb(pip.fill);
  body.setColorAt(0, Shade(fill, 0.12));
  body.setColorAt(1, fill);
  // At three device pixels or less, a rim would swallow the fill, so it is dropped, and so is the
  // light below.
  painter.setPen(radius > 3 * px ? QPen(Rgb(pip.edge), std::max(px * 0.6, radius * 0.12))
                                 : Qt::NoPen);
  painter.setBrush(body);
  painter.drawEllipse(centre, radius, radius);
  if (radius > 3 * px) {
    QColor catch_light = Rgb(pip.ink);
    catch_light.setAlpha(90);
    painter.setPen(QPen(catch_light, radius * 0.16, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - radius * 0.7, centre.y() - radius * 0.7, radius * 1.4,
                      radius * 1.4);
    // Qt counts arcs in sixteenths of a degree and negative angles run clockwise: this goes from
    // -10 to -80 degrees, the lower right.
    painter.drawArc(ring, -10 * 16, -70 * 16);
  }
  painter.restore();
}

void PaintBone(QPainter& painter, const QRectF& body, bones::IBoneViewResources& skin, int first,
               int second, const BonePaint& paint) {
  if (paint.shadow) PaintBoneShadow(painter, body);
  if (paint.back) {
    // Without a back sprite the body is skipped, yet the shadow and shade are still painted.
    if (auto back = skin.GetBack()) PaintBoneBack(painter, body, *back);
  } else {
    const bool vertical = paint.orientation == BoneOrientation::Vertical;
    const auto face = vertical ? skin.GetFrontVertical() : skin.GetFrontHorizontal();
    if (face != nullptr) PaintBoneFace(painter, body, *face, paint.orientation);
    // PaintBoneFace snaps a copy of its own, so the same snapping is repeated here; raw
    // coordinates could shift the pips against the face.
    const QRectF snapped = Snapped(painter, body);
    const double radius = PipRadius(snapped);
    const int values[2] = {first, second};
    for (int half = 0; half < 2; ++half) {
      const auto pip = skin.GetDotForValue(values[half]);
      // A value with no dot sprite leaves just its own half without pips.
      if (pip == nullptr) continue;
      const QRectF area = BoneHalf(snapped, paint.orientation, half);
      for (int place = 0; place < bones::kPipPlaces; ++place) {
        if (!bones::PipLit(values[half], place)) continue;
        PaintPip(painter, PipCentre(area, place, paint.orientation), radius, *pip);
      }
    }
  }
  // Comes last so that it darkens the pips along with the face.
  PaintBoneShade(painter, body, paint.shade);
}

}  // namespace kit::ui
