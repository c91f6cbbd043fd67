#pragma once
// The drawing the collection box and the bone sets share: reward tiles, the progress bar, the
// season's box, and a set's bone in its style, spinning or locked. Main thread, inside a paint
// event.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "collections/views/bone_sets/bone_sets_view.h"
#include "collections/views/box/collection_box_view.h"
#include "kit/ui/look/palette.h"

namespace collections::ui {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The painted part of a screen whose root paints nothing itself (its scene layer takes input
// only on the root's children): a child under the others that draws the screen in the root's
// coordinates. Presses it does not take go on to the root.
class PaintLayer final : public QWidget {
 public:
  PaintLayer(QWidget* parent, std::function<void(QPainter&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {
    setObjectName("PaintLayer");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-pos());
    paint_(p);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

// The tiles side by side, centred in `area`, each at most `tile` units square.
void PaintRewardTiles(QPainter& p, const QRectF& area,
                      const std::vector<views::BoxRewardViewData>& rewards,
                      const kit::ui::Palette& palette, double unit, double tile);

// A rounded track with its fill at `fraction` (0 to 1).
void PaintProgressBar(QPainter& p, const QRectF& rect, double fraction,
                      const kit::ui::Palette& palette);

// The season's box (a chest-like gift box), lit or dimmed.
void PaintSeasonBox(QPainter& p, const QRectF& rect, bool enabled, const kit::ui::Palette& palette);

// One tile of a set: its background variant, the bone standing in it, the stars above. The
// spinner's `angle` in degrees.
void PaintSetTile(QPainter& p, const QRectF& rect, const views::BoneTileViewData& tile,
                  kit::ui::Theme theme, const kit::ui::Palette& palette, double unit, double angle);

// A five-pointed star.
void PaintStar(QPainter& p, const QPointF& centre, double radius, const QColor& colour);

}  // namespace collections::ui
