#include "lobby/ui/lobby_background_widget.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "kit/ui/look/palette.h"

namespace lobby::ui {

LobbyBackgroundWidget::LobbyBackgroundWidget() {
  // It covers itself whole: what lies beneath is never drawn for it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LobbyBackgroundWidget::showEvent(QShowEvent* event) {
  lower();
  QWidget::showEvent(event);
}

void LobbyBackgroundWidget::paintEvent(QPaintEvent* event) {
  const auto& palette = kit::ui::PaletteOf(this);
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  const QRgb top = palette.background_top.rgba();
  const QRgb bottom = palette.background_bottom.rgba();
  const QRgb accent = palette.accent.rgba();
  // Drawn once per size and theme: the lobby repaints parts of it under every animation.
  if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio || cached_top_ != top ||
      cached_bottom_ != bottom || cached_accent_ != accent) {
    cache_ = QPixmap(pixels);
    cache_.setDevicePixelRatio(ratio);
    cached_top_ = top;
    cached_bottom_ = bottom;
    cached_accent_ = accent;
    QPainter p(&cache_);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, palette.background_top);
    shade.setColorAt(1, palette.background_bottom);
    p.fillRect(area, shade);
    // A soft pool of light behind the play button, like a lamp over the table.
    QRadialGradient glow(QPointF(width() / 2.0, height() * 0.45),
                         std::max(width(), height()) * 0.5);
    QColor light = palette.accent;
    light.setAlpha(46);
    glow.setColorAt(0, light);
    light.setAlpha(0);
    glow.setColorAt(1, light);
    p.fillRect(area, glow);
  }
  QPainter p(this);
  const QRect dirty = event->rect();
  p.drawPixmap(dirty, cache_,
               QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio).toRect());
}

}  // namespace lobby::ui
