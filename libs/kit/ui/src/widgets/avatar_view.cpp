/*
 * Shows a player's avatar, or coloured initials while there is no picture. AvatarPicture does the
 * loading and painting without being a widget; its changed callback lets AvatarView repaint when a
 * picture arrives. The loader is shared by the whole process, so it should be set before the first
 * Load: a URL already requested isn't asked for again when the loader changes.
 */
#include "kit/ui/widgets/avatar_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/web_images/built_in_avatar_pictures.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {
namespace {

std::shared_ptr<IAvatarLoader>& ProcessLoader() {
  static std::shared_ptr<IAvatarLoader> loader;
  return loader;
}

}  // namespace

// Takes the first letter of the first two words, so "red fox den" gives "RF". A name that is empty
// or just spaces gives "?".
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
  // The hash picks only the hue; saturation and lightness are fixed so white initials stand out
  // equally on all names. An empty name leaves the start value, which gives hue 61.
  return QColor::fromHsl(static_cast<int>(hash % 360), 150, 92);
}

AvatarPicture::AvatarPicture(std::function<void()> changed, BuiltInAvatar shape)
    : shape_(shape), changed_(std::move(changed)) {
  image_.OnChanged([this](const TexturePtr& sprite) {
    // Converted once per change and kept, so painting needs no conversion. A null sprite leaves a
    // null image, which Paint takes as the sign to draw initials.
    picture_ = sprite ? ToImage(*sprite) : QImage();
    if (changed_) changed_();
  });
}

void AvatarPicture::SetLoader(std::shared_ptr<IAvatarLoader> loader) {
  ProcessLoader() = std::move(loader);
}

void AvatarPicture::Load(const std::string& url, bool save_persistently) {
  // The flag lets a first call with an empty URL through, although url_ is also empty at that
  // point. Later calls with the same URL do nothing.
  if (loaded_once_ && url == url_) return;
  loaded_once_ = true;
  url_ = url;
  const auto& loader = ProcessLoader();
  if (!loader) {
    // What the loader would answer for no URL; a URL keeps the initials.
    static const TexturePtr built_in = MakeBuiltInAvatars()->GetAvatar(BuiltInAvatar::kSquare);
    image_.SetSprite(url.empty() ? built_in : nullptr);
    return;
  }
  image_.SetSprite(nullptr);  // the initials until the answer, never the previous player
  // The built-in square is the fallback everywhere; the view's shape clips it.
  loader->Load(url, image_, save_persistently, BuiltInAvatar::kSquare);
}

void AvatarPicture::Paint(QPainter& p, const QRectF& outer, const QColor& ring,
                          double ring_width) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The ring is drawn on the outline: inset by half its width so it stays whole.
  const double full = std::min(outer.width(), outer.height());
  // With a full size of 48 and a ring of 2, the box has a side of 46 and starts 1 in from the
  // edge, so the ring's outer rim touches the edge exactly.
  const double side = full - ring_width;
  const QRectF box(outer.center().x() - side / 2, outer.center().y() - side / 2, side, side);
  QPainterPath shape;
  if (shape_ == BuiltInAvatar::kRound) {
    shape.addEllipse(box);
  } else {
    shape.addRoundedRect(box, side * 0.18, side * 0.18);
  }
  // Intersecting keeps any clip the caller has set, such as the limits of a scrolled list.
  p.setClipPath(shape, Qt::IntersectClip);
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
  // Half of the ring lies outside the shape and would be cut off with the clip still on. The
  // restore below brings the caller's clip back.
  p.setClipping(false);
  if (ring_width > 0) {
    p.setPen(QPen(ring, ring_width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
  }
  p.restore();
}

AvatarView::AvatarView(QWidget* parent, BuiltInAvatar shape)
    : QWidget(parent), picture_([this] { update(); }, shape) {}

void AvatarView::SetName(const QString& name) {
  picture_.SetName(name);
  update();
}

void AvatarView::SetRingColour(const QColor& colour) {
  ring_ = colour;
  update();
}

QSize AvatarView::sizeHint() const {
  const int side = static_cast<int>(kTouchMin * UnitOf(this));
  return {side, side};
}

void AvatarView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double full = std::min(width(), height());
  // The ring is 4.5% of the shorter side, so 4.5 at 100, but at least 1.5 on small avatars. An
  // unset ring colour is invalid and falls back to the accent, looked up on each paint.
  picture_.Paint(p, QRectF(rect()), ring_.isValid() ? ring_ : PaletteOf(this).accent,
                 std::max(1.5, full * 0.045));
}

}  // namespace kit::ui
