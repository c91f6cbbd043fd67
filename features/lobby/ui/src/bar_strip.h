#pragma once
// A strip along the top or bottom edge of the lobby. Main thread (the frame loop's).

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "lobby_units.h"

namespace lobby::ui {

// A strip along the top or bottom edge: a surface with a soft shadow towards the screen.
class BarStrip final : public QWidget {
 public:
  BarStrip(bool top, QWidget* parent) : QWidget(parent), top_(top) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    QColor face = palette.surface;
    face.setAlpha(top_ ? 0 : 242);
    if (!top_) {
      const double r = U(this, kit::ui::kRadiusL);
      QRectF body = QRectF(rect()).adjusted(0, 0, 0, r);
      p.setPen(QPen(palette.outline, std::max(1, U(this, 1))));
      p.setBrush(face);
      p.drawRoundedRect(body, r, r);
    }
  }

 private:
  bool top_;
};

}  // namespace lobby::ui
