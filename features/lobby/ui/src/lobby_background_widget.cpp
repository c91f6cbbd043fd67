#include "lobby/ui/lobby_background_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "kit/ui/look/palette.h"

namespace lobby::ui {

LobbyBackgroundWidget::LobbyBackgroundWidget() = default;

void LobbyBackgroundWidget::showEvent(QShowEvent* event) {
  lower();
  QWidget::showEvent(event);
}

void LobbyBackgroundWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
  shade.setColorAt(0, palette.background_top);
  shade.setColorAt(1, palette.background_bottom);
  p.fillRect(rect(), shade);
  // A soft pool of light behind the play button, like a lamp over the table.
  QRadialGradient glow(QPointF(width() / 2.0, height() * 0.45), std::max(width(), height()) * 0.5);
  QColor light = palette.accent;
  light.setAlpha(46);
  glow.setColorAt(0, light);
  light.setAlpha(0);
  glow.setColorAt(1, light);
  p.fillRect(rect(), glow);
}

}  // namespace lobby::ui
