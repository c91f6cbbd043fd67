/*
 * Slides and turns table items with tweens whose ids join a tag to the item's address, so a new
 * move under the same tag replaces the old one while moves under other tags are untouched.
 */
#include "table/ui/table_motion.h"

#include <QGraphicsItem>
#include <algorithm>
#include <cstdint>

#include "table/ui/bone_item.h"

namespace game::ui {

QColor TableGold() {
  return QColor(0xff, 0xc8, 0x3d);
}

engine::TweenId MotionId(const std::string& tag, const QGraphicsItem* item) {
  return engine::TweenId(tag + std::to_string(reinterpret_cast<std::uintptr_t>(item)));
}

void MoveItem(engine::TweenManager& tweens, QGraphicsItem* item, QPointF to, double rotation,
              float duration, float delay, const std::string& tag) {
  const engine::TweenId id = MotionId(tag, item);
  // Killed before the instant path too, or a running tween would overwrite the position set below.
  tweens.Kill(id);
  if (duration <= 0 && delay <= 0) {
    item->setPos(to);
    item->setRotation(rotation);
    return;
  }
  const QPointF from = item->pos();
  // A turn from 350 to 10 makes r0 -10, so the item turns 20 degrees on, not 340 back.
  double r0 = item->rotation();
  // The shortest way round.
  while (rotation - r0 > 180) r0 += 360;
  while (r0 - rotation > 180) r0 -= 360;
  tweens
      .To([] { return 0.0; },
          [item, from, to, r0, rotation](double t) {
            item->setPos(from + (to - from) * t);
            item->setRotation(r0 + (rotation - r0) * t);
          },
          1.0, engine::Seconds(std::max(duration, 0.0001f)))
      .SetDelay(engine::Seconds(delay))
      .SetEase(engine::Ease::OutQuad)
      .SetId(id);
}

void StopBoneMotion(engine::TweenManager& tweens, BoneItem* bone) {
  const QGraphicsItem* item = bone;
  tweens.Kill(MotionId("desk", item));
  tweens.Kill(MotionId("hand", item));
  tweens.Kill(engine::TweenId::ForObject(bone));
}

}  // namespace game::ui
