/*
 * Draws one animated emoji glyph, tinted and posed. The animation owns the pose and the colour and
 * asks for a repaint through its callback, and paintEvent reads both afresh. The glyph is first
 * drawn upright into an image and tinted there, then that image is moved, turned, scaled and faded
 * onto the widget.
 */
#include "kit/ui/emoji/emoji_content_view.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "kit/ui/look/metrics.h"

namespace kit::ui {

EmojiContentView::EmojiContentView(engine::FrameLoop& loop,
                                   std::shared_ptr<const core::emoji::EmojiMould> mould,
                                   QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  animation_ =
      std::make_unique<core::emoji::EmojiAnimation>(loop, std::move(mould), [this] { update(); });
}

EmojiContentView::~EmojiContentView() = default;

void EmojiContentView::SetColor(const QColor& colour) {
  animation_->SetColor({static_cast<float>(colour.redF()), static_cast<float>(colour.greenF()),
                        static_cast<float>(colour.blueF()), static_cast<float>(colour.alphaF())});
}

QSize EmojiContentView::sizeHint() const {
  const int side = static_cast<int>(96 * UnitOf(this));
  return QSize(side, side);
}

void EmojiContentView::paintEvent(QPaintEvent*) {
  const core::emoji::EmojiPose pose = animation_->Pose();
  const core::emoji::Tint tint = animation_->Color();
  const QString glyph = QString::fromStdString(animation_->Mould().glyph);
  if (glyph.isEmpty() || pose.opacity <= 0.0f) return;
  // The picture is drawn at rest into an image first, so the tint multiplies only its pixels.
  const qreal ratio = devicePixelRatioF();
  // At least one pixel, so a widget of no size still gives a valid image and font.
  const int side = std::max(1, std::min(width(), height()));
  // The image is made in device pixels to stay sharp: a side of 96 at a ratio of 2 gives 192 by
  // 192. Drawing into it still uses widget units.
  QImage picture(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(std::max(1, static_cast<int>(side * 0.62)));
    p.setFont(font);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, glyph);
  }
  if (tint != core::emoji::Tint{}) {
    // The fill below also colours the transparent pixels around the glyph, so the untouched copy
    // is needed to cut the outline out again.
    const QImage shape = picture.copy();
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(QRectF(0, 0, side, side), QColor::fromRgbF(tint.r, tint.g, tint.b));
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(QPointF(0, 0), shape);  // back to the glyph's own outline
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The tint's alpha was left out of the fill and acts here, multiplied with the pose's opacity.
  painter.setOpacity(std::clamp(static_cast<double>(pose.opacity * tint.a), 0.0, 1.0));
  // The origin moves to the centre, so the turn and the scaling pivot there. Lift is a share of
  // the side and points up: 0.25 on a side of 96 raises the picture by 24.
  painter.translate(width() / 2.0, height() / 2.0 - pose.lift * side);
  painter.rotate(pose.rotation);
  painter.scale(pose.scale, pose.scale);
  painter.drawImage(QRectF(-side / 2.0, -side / 2.0, side, side), picture);
}

}  // namespace kit::ui
