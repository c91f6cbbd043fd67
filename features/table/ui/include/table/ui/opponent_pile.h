#pragma once
// An opponent's face-down pile with its count: a fanned stack, close enough to read as one
// pile, each bone still visible at its edge. Its pictures come from and go back through the
// table's transit. Main thread (the frame loop's).

#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/views/hand_view.h"

class QGraphicsItem;

namespace game::ui {

class BadgeItem;
class BoneItem;
class BoneTransit;

class OpponentPile final : public views::IOpponentHandView {
 public:
  OpponentPile(BoneTransit& transit, engine::TweenManager& tweens, QGraphicsItem* layer);
  ~OpponentPile() override;
  void SetPlace(QPointF at, double cell, bool vertical);
  void SetVisible(bool visible);
  // What the pile's bones cover, in table coordinates.
  QRectF Bounds() const;

  void AddBone(float delay) override;
  void PrepareForTransition() override;
  void Clear() override;

 private:
  void Arrange(bool animate, float delay = 0);

  BoneTransit& transit_;
  engine::TweenManager& tweens_;
  QGraphicsItem* layer_;
  std::vector<BoneItem*> bones_;
  std::unique_ptr<BadgeItem> count_;
  QPointF at_;
  double cell_ = 10;
  bool vertical_ = false;
  bool visible_ = true;
};

}  // namespace game::ui
