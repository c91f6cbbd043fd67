#pragma once
// The shared score star: a gold star with the increment that pops in the middle of the desk and
// flies to the scoring seat's panel. Main thread (the frame loop's).

#include <QGraphicsItem>

#include "engine/tween/tween_manager.h"
#include "table/views/player_panel_view.h"

namespace game::ui {

class StarItem final : public QGraphicsItem, public views::IScoreStarView {
 public:
  StarItem(engine::TweenManager& tweens, QGraphicsItem* parent);
  QRectF boundingRect() const override { return {-40, -40, 80, 80}; }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
  void SetCentre(QPointF centre) { centre_ = centre; }
  float AnimateIncrement(int increment, views::TablePoint to) override;

 private:
  engine::TweenManager& tweens_;
  QPointF centre_;
  int text_ = 0;
};

}  // namespace game::ui
