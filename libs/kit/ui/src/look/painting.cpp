#include "kit/ui/look/painting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>

namespace kit::ui {

QColor Shade(QColor colour, double amount) {
  const double a = std::clamp(amount, -1.0, 1.0);
  const auto mix = [a](int c) {
    return static_cast<int>(std::lround(a >= 0 ? c + (255 - c) * a : c * (1.0 + a)));
  };
  return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()), colour.alpha());
}

namespace {

void DrawSoftShadow(QPainter& painter, const QRectF& rect, double radius, double spread,
                    double drop, QColor colour) {
  painter.save();
  painter.setPen(Qt::NoPen);
  const int steps = std::clamp(static_cast<int>(spread), 4, 14);
  const double base_alpha = colour.alphaF();
  for (int i = steps; i >= 1; --i) {
    const double t = static_cast<double>(i) / steps;  // 1 at the outside
    const double grow = spread * t;
    QColor c = colour;
    c.setAlphaF(base_alpha * (1.0 - t) * (1.0 - t) * 2.2 / steps);
    painter.setBrush(c);
    const QRectF r = rect.adjusted(-grow, -grow + drop, grow, grow + drop);
    painter.drawRoundedRect(r, radius + grow, radius + grow);
  }
  painter.restore();
}

// Shadows drawn once per look: buttons and cards repaint under every animation near them, and
// the stacked outlines cost far more than one copy of their pixels.
struct ShadowKey {
  QSizeF size;
  double radius = 0, spread = 0;
  QRgb colour = 0;
  qreal ratio = 1;
  bool operator==(const ShadowKey&) const = default;
};
struct CachedShadow {
  ShadowKey key;
  QPixmap pixmap;
};
constexpr std::size_t kCachedShadows = 64;

// The cached picture of the shadow, or null the first time a look is asked for: a shape whose
// size changes every frame would otherwise draw a new picture every frame.
const QPixmap* ShadowPixmap(const ShadowKey& key) {
  static std::deque<CachedShadow> cache;
  static std::deque<ShadowKey> seen_once;
  const auto found =
      std::find_if(cache.begin(), cache.end(), [&](const CachedShadow& c) { return c.key == key; });
  if (found != cache.end()) {
    if (found != cache.begin()) std::rotate(cache.begin(), found, std::next(found));
    return &cache.front().pixmap;
  }
  const auto seen = std::find(seen_once.begin(), seen_once.end(), key);
  if (seen == seen_once.end()) {
    seen_once.push_front(key);
    if (seen_once.size() > kCachedShadows) seen_once.pop_back();
    return nullptr;
  }
  seen_once.erase(seen);
  const QSizeF area(key.size.width() + 2 * key.spread, key.size.height() + 2 * key.spread);
  QPixmap pixmap((area * key.ratio).toSize() + QSize(2, 2));
  pixmap.setDevicePixelRatio(key.ratio);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSoftShadow(p, QRectF(QPointF(key.spread, key.spread), key.size), key.radius, key.spread, 0,
                   QColor::fromRgba(key.colour));
  }
  cache.push_front({key, std::move(pixmap)});
  if (cache.size() > kCachedShadows) cache.pop_back();
  return &cache.front().pixmap;
}

}  // namespace

void PaintSoftShadow(QPainter& painter, const QRectF& rect, double radius, double spread,
                     double drop, QColor colour) {
  if (spread <= 0.0 || colour.alpha() == 0) return;
  // A scaled or turned painter (a card under a tween) and sizes that change every frame draw
  // the outlines themselves; a still shape comes from the cache.
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  if (painter.worldTransform().type() > QTransform::TxTranslate ||
      rect.width() * rect.height() > 1200.0 * 900.0) {
    DrawSoftShadow(painter, rect, radius, spread, drop, colour);
    return;
  }
  const ShadowKey key{rect.size(), radius, spread, colour.rgba(), ratio};
  if (const QPixmap* pixmap = ShadowPixmap(key)) {
    painter.drawPixmap(rect.topLeft() + QPointF(-spread, -spread + drop), *pixmap);
  } else {
    DrawSoftShadow(painter, rect, radius, spread, drop, colour);
  }
}

QRectF PaintRaisedFace(QPainter& painter, const QRectF& rect, double radius, double lip,
                       const ButtonColours& colours, bool pressed) {
  painter.save();
  painter.setPen(Qt::NoPen);
  const double sink = pressed ? lip * 0.7 : 0.0;
  // The lip: the whole shape in the dark colour; the face covers all but its bottom edge.
  painter.setBrush(colours.lip);
  painter.drawRoundedRect(rect.adjusted(0, lip * 0.3, 0, 0), radius, radius);
  const QRectF face = rect.adjusted(0, sink, 0, -lip + sink);
  QLinearGradient gradient(face.topLeft(), face.bottomLeft());
  gradient.setColorAt(0.0, colours.face_top);
  gradient.setColorAt(0.55, colours.face);
  gradient.setColorAt(1.0, Shade(colours.face, -0.06));
  painter.setBrush(gradient);
  painter.drawRoundedRect(face, radius, radius);
  // A thin gloss along the top, inset from the corners.
  QColor gloss(255, 255, 255, pressed ? 20 : 48);
  painter.setBrush(gloss);
  const double inset = std::min(radius, face.height() / 2.0);
  painter.drawRoundedRect(QRectF(face.left() + inset * 0.6, face.top() + lip * 0.35,
                                 face.width() - inset * 1.2, std::max(1.0, face.height() * 0.16)),
                          face.height() * 0.08, face.height() * 0.08);
  painter.restore();
  return face;
}

namespace {

void PaintBackdropGradients(QPainter& painter, const QRectF& rect, const Palette& palette) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0.0, palette.background_top);
  gradient.setColorAt(1.0, palette.background_bottom);
  painter.fillRect(rect, gradient);
  QRadialGradient spot(QPointF(rect.center().x(), rect.top()), rect.width() * 0.6);
  spot.setColorAt(0.0, QColor(255, 255, 255, 46));
  spot.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.fillRect(rect, spot);
}

// The backdrops drawn last, at device resolution, newest first: a screen under an animation
// repaints its backdrop whole on every frame, and two gradient fills over the window cost far
// more than one copy of pixels.
struct CachedBackdrop {
  QSize pixels;
  QRgb top = 0;
  QRgb bottom = 0;
  QPixmap pixmap;
};
constexpr std::size_t kCachedBackdrops = 3;

const QPixmap& BackdropPixmap(const QSizeF& size, qreal ratio, const Palette& palette) {
  static std::deque<CachedBackdrop> cache;
  const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)),
                     static_cast<int>(std::lround(size.height() * ratio)));
  const QRgb top = palette.background_top.rgba();
  const QRgb bottom = palette.background_bottom.rgba();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->pixels == pixels && it->top == top && it->bottom == bottom &&
        it->pixmap.devicePixelRatio() == ratio) {
      if (it != cache.begin()) std::rotate(cache.begin(), it, std::next(it));
      return cache.front().pixmap;
    }
  }
  QPixmap pixmap(pixels);
  pixmap.setDevicePixelRatio(ratio);
  {
    QPainter p(&pixmap);
    PaintBackdropGradients(p, QRectF(QPointF(), size), palette);
  }
  cache.push_front({pixels, top, bottom, std::move(pixmap)});
  if (cache.size() > kCachedBackdrops) cache.pop_back();
  return cache.front().pixmap;
}

}  // namespace

void PaintBackdrop(QPainter& painter, const QRectF& rect, const Palette& palette) {
  // A scaled or turned painter (a card under a tween) draws the gradients themselves.
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  if (painter.worldTransform().type() > QTransform::TxTranslate || rect.isEmpty() || ratio <= 0.0) {
    PaintBackdropGradients(painter, rect, palette);
    return;
  }
  painter.drawPixmap(rect.topLeft(), BackdropPixmap(rect.size(), ratio, palette));
}

void PaintLabel(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour,
                double unit, bool drop) {
  painter.save();
  if (drop) {
    painter.setPen(QColor(0, 0, 0, 70));
    painter.drawText(rect.translated(0, std::max(1.0, 1.5 * unit)), Qt::AlignCenter, text);
  }
  painter.setPen(colour);
  painter.drawText(rect, Qt::AlignCenter, text);
  painter.restore();
}

}  // namespace kit::ui
