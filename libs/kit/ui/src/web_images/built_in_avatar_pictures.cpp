/*
 * Draws the built-in avatars in code: a figure with head, hair and shoulders on a shaded
 * background, clipped to a circle or rounded square. All measures are shares of the side, so a
 * picture keeps its proportions at any size. MakeBuiltInAvatars turns one drawing of each shape
 * into a texture for the avatar set.
 */
#include "kit/ui/web_images/built_in_avatar_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {
namespace {

struct Variant {
  QColor back;
  QColor figure;
  QColor hair;
};

// Muted backgrounds with a lighter figure: calm behind a name, distinct side by side.
const std::array<Variant, kBuiltInAvatarVariants> kVariants = {{
    {QColor("#4f7f9f"), QColor("#d9e8f2"), QColor("#2f4f66")},
    {QColor("#7a6aa8"), QColor("#e6def7"), QColor("#4a3d73")},
    {QColor("#5e9479"), QColor("#dcefe3"), QColor("#335d48")},
    {QColor("#b07a55"), QColor("#f5e4d6"), QColor("#6e4529")},
    {QColor("#a85f72"), QColor("#f6dde3"), QColor("#6b3242")},
}};

}  // namespace

QImage DrawBuiltInAvatar(BuiltInAvatar shape, int variant, int side) {
  // The double remainder wraps any variant into the table, negative ones too. With five variants,
  // 7 gives 2, while -1 gives -1, then 4 after adding five, and stays 4.
  const Variant& v = kVariants[static_cast<std::size_t>(
      ((variant % kBuiltInAvatarVariants) + kBuiltInAvatarVariants) % kBuiltInAvatarVariants)];
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined memory; clearing it makes the corners outside the outline
  // transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, side, side);
  QPainterPath outline;
  if (shape == BuiltInAvatar::kRound) {
    outline.addEllipse(box);
  } else {
    outline.addRoundedRect(box, side * 0.18, side * 0.18);
  }
  // Everything drawn from here on is cut to the outline, so the shapes below may run past the
  // edges.
  p.setClipPath(outline);
  QRadialGradient back(box.center().x(), side * 0.3, side * 0.9);
  back.setColorAt(0, v.back.lighter(135));
  back.setColorAt(1, v.back.darker(115));
  p.fillRect(box, back);

  const double w = side;
  p.setPen(Qt::NoPen);
  // Shoulders: a wide rounded body rising from the bottom edge.
  QPainterPath body;
  // At a side of 100 the ellipse is centred at 102 and reaches up to 68, where the cloth gradient
  // begins. Its lower half falls outside the image.
  body.addEllipse(QPointF(w * 0.5, w * 1.02), w * 0.38, w * 0.34);
  QLinearGradient cloth(0, w * 0.68, 0, w);
  cloth.setColorAt(0, v.figure);
  cloth.setColorAt(1, v.figure.darker(112));
  p.setBrush(cloth);
  p.drawPath(body);
  // Neck, head and hair.
  p.setBrush(v.figure.darker(106));
  // The neck spans 52% to 68% of the side, meeting the top of the shoulders. The head is painted
  // afterwards and covers its upper part.
  p.drawRoundedRect(QRectF(w * 0.44, w * 0.52, w * 0.12, w * 0.16), w * 0.04, w * 0.04);
  p.setBrush(v.figure);
  p.drawEllipse(QPointF(w * 0.5, w * 0.42), w * 0.17, w * 0.19);
  QPainterPath hair;
  // The hair starts and ends on the head's left and right edges, 0.5 minus and plus 0.17. The
  // second curve returns lower down as the fringe, closing the shape.
  hair.moveTo(w * 0.33, w * 0.42);
  hair.cubicTo(w * 0.31, w * 0.18, w * 0.69, w * 0.18, w * 0.67, w * 0.42);
  hair.cubicTo(w * 0.62, w * 0.31, w * 0.45, w * 0.27, w * 0.33, w * 0.42);
  p.setBrush(v.hair);
  p.drawPath(hair);
  // A soft shine across the top.
  QLinearGradient shine(0, 0, 0, w * 0.5);
  shine.setColorAt(0, QColor(255, 255, 255, 46));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(QRectF(0, 0, w, w * 0.5), shine);
  return image;
}

// Both shapes use variant 0, and the round one must be passed first.
std::shared_ptr<const BuiltInAvatars> MakeBuiltInAvatars(int side) {
  auto texture = [side](BuiltInAvatar shape) {
    return std::make_shared<const Texture>(FromImage(DrawBuiltInAvatar(shape, 0, side)));
  };
  return std::make_shared<const BuiltInAvatars>(texture(BuiltInAvatar::kRound),
                                                texture(BuiltInAvatar::kSquare));
}

}  // namespace kit::ui
