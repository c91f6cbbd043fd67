/*
 * Draws a decorative ring for an avatar: a band built from three strokes, then ornaments spaced
 * evenly around it, with sizes taken as fractions of the widget's shorter side. The outer view
 * owns one child that does the painting. Setting a frame shows or hides that child and hands it
 * the sprite, while a resize stretches it over the whole view. Both widgets let mouse events
 * through, so whatever lies beneath still gets the clicks.
 */
#include "kit/ui/avatar_frames/avatar_frame_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kit::ui {
namespace {

using Ornament = core::avatar_frames::AvatarFrameSprite::Ornament;

// Reads 0xRRGGBB and ignores higher bits: 0x2f7a63 gives 47, 122, 99.
QColor Rgb(std::uint32_t rgb) {
  return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// Walks 2 * points corners, alternating the outer and inner radius. With 5 points each step is 36
// degrees. Since y grows downwards, the -90 degree offset puts the first tip at the top when turn
// is 0.
QPainterPath Star(QPointF c, double outer, double inner, int points, double turn) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = turn + i * M_PI / points - M_PI / 2;
    const QPointF p = c + QPointF(std::cos(a) * r, std::sin(a) * r);
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}

}  // namespace

class AvatarFrameImage final : public QWidget {
 public:
  explicit AvatarFrameImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetSprite(std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> sprite) {
    sprite_ = std::move(sprite);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!sprite_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double side = std::min(width(), height());
    // In a 100 pixel widget the radius is 40 and the widest stroke is 9, so the ring ends at 44.5,
    // inside the 50 available.
    const double ring_r = side * 0.40;
    const double band = side * 0.07;
    const QColor ring = Rgb(sprite_->ring);
    const QColor accent = Rgb(sprite_->accent);
    // The band: a darker rim under a lit face.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ring.darker(150), band + side * 0.02));
    p.drawEllipse(c, ring_r, ring_r);
    p.setPen(QPen(ring, band));
    p.drawEllipse(c, ring_r, ring_r);
    p.setPen(QPen(ring.lighter(140), band * 0.25));
    p.drawEllipse(c, ring_r - band * 0.2, ring_r - band * 0.2);
    // A count of zero or less still gives one ornament, at the top.
    const int count = std::max(1, sprite_->ornaments);
    for (int i = 0; i < count; ++i) {
      // Four ornaments land at -90, 0, 90 and 180 degrees: top, right, bottom, left.
      const double a = i * 2 * M_PI / count - M_PI / 2;
      const QPointF at = c + QPointF(std::cos(a) * ring_r, std::sin(a) * ring_r);
      p.save();
      p.translate(at);
      // Turns the local axes so that negative y points away from the ring's centre. The top
      // ornament gets 0 degrees and the right one 90, so the shapes below are drawn as if at the
      // top.
      p.rotate(a * 180 / M_PI + 90);
      switch (sprite_->ornament) {
        case Ornament::Gems: {
          // The first gem, at the top, is half as large again as the others.
          const double s = side * (i == 0 ? 0.075 : 0.05);
          QPainterPath gem;
          gem.moveTo(0, -s);
          gem.lineTo(s * 0.8, 0);
          gem.lineTo(0, s);
          gem.lineTo(-s * 0.8, 0);
          gem.closeSubpath();
          p.setPen(QPen(ring.darker(170), side * 0.008));
          p.setBrush(accent);
          p.drawPath(gem);
          p.setPen(Qt::NoPen);
          p.setBrush(accent.lighter(160));
          p.drawEllipse(QPointF(-s * 0.2, -s * 0.35), s * 0.18, s * 0.18);
          break;
        }
        case Ornament::Leaves: {
          const double s = side * 0.07;
          QPainterPath leaf;
          leaf.moveTo(0, -s);
          leaf.quadTo(s * 0.7, 0, 0, s);
          leaf.quadTo(-s * 0.7, 0, 0, -s);
          // Leans the leaf off the radial line; the restore after the switch undoes it for the
          // next ornament.
          p.rotate(35);
          p.setPen(QPen(ring.darker(160), side * 0.006));
          p.setBrush(accent);
          p.drawPath(leaf);
          p.drawLine(QPointF(0, -s * 0.8), QPointF(0, s * 0.8));
          break;
        }
        case Ornament::Spikes: {
          const double s = side * 0.085;
          QPainterPath spike;
          // The base starts 0.4 of the band from its centre line, still inside the half width of
          // 0.5, so no gap shows under the spike.
          spike.moveTo(-s * 0.3, -band * 0.4);
          spike.lineTo(0, -band * 0.4 - s);
          spike.lineTo(s * 0.3, -band * 0.4);
          spike.closeSubpath();
          p.setPen(QPen(ring.darker(140), side * 0.005));
          p.setBrush(accent);
          p.drawPath(spike);
          break;
        }
        case Ornament::Stars: {
          const double s = side * 0.06;
          p.setPen(QPen(ring.darker(160), side * 0.006));
          p.setBrush(accent);
          p.drawPath(Star(QPointF(0, 0), s, s * 0.45, 5, 0));
          break;
        }
      }
      p.restore();
    }
  }

 private:
  std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> sprite_;
};

AvatarFrameView::AvatarFrameView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  image_ = new AvatarFrameImage(this);
  image_->hide();
}

void AvatarFrameView::SetAvatarFrame(
    std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> frame) {
  // Must come before the move below, which empties the pointer.
  image_->setVisible(frame != nullptr);
  image_->SetSprite(std::move(frame));
}

QWidget& AvatarFrameView::FrameImage() const {
  return *image_;
}

void AvatarFrameView::resizeEvent(QResizeEvent*) {
  image_->setGeometry(rect());
}

}  // namespace kit::ui
