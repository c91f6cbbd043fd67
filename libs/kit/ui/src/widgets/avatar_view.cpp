#include "kit/ui/widgets/avatar_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {

QString AvatarInitials(const QString& name) {
  QString initials;
  for (const QString& word : name.split(QChar(' '), Qt::SkipEmptyParts)) {
    if (initials.size() >= 2) break;
    initials += word.left(1).toUpper();
  }
  return initials.isEmpty() ? QStringLiteral("?") : initials;
}

QColor AvatarColour(const QString& name) {
  // FNV-1a over the UTF-16 text: stable across runs, unlike a seeded hash.
  quint32 hash = 2166136261u;
  for (QChar c : name) {
    hash ^= c.unicode();
    hash *= 16777619u;
  }
  return QColor::fromHsl(static_cast<int>(hash % 360), 150, 92);
}

AvatarView::AvatarView(QWidget* parent, BuiltInAvatar shape) : QWidget(parent), shape_(shape) {
  image_.OnChanged([this](const TexturePtr& sprite) {
    picture_ = sprite ? ToImage(*sprite) : QImage();
    update();
  });
}

void AvatarView::SetName(const QString& name) {
  name_ = name;
  update();
}

QSize AvatarView::sizeHint() const {
  const int side = static_cast<int>(kTouchMin * UnitOf(this));
  return {side, side};
}

void AvatarView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The frame's ring is drawn on the outline: inset by half its width so it stays whole.
  const double full = std::min(width(), height());
  const double ring = std::max(1.5, full * 0.045);
  const double side = full - ring;
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  QPainterPath shape;
  if (shape_ == BuiltInAvatar::kRound) {
    shape.addEllipse(box);
  } else {
    shape.addRoundedRect(box, side * 0.18, side * 0.18);
  }
  p.setClipPath(shape);
  if (!picture_.isNull()) {
    p.drawImage(box, picture_);
  } else {
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    const QColor hue = AvatarColour(name_);
    face.setColorAt(0, hue.lighter(118));
    face.setColorAt(1, hue);
    p.fillRect(box, face);
    p.setPen(QColor(255, 255, 255));
    p.setFont(LookFont(side * 0.4, true));
    p.drawText(box, Qt::AlignCenter, AvatarInitials(name_));
  }
  p.setClipping(false);
  p.setPen(QPen(PaletteOf(this).accent, ring));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

}  // namespace kit::ui
