#pragma once
// What the table's layers share to move their pictures: the timings, the frame the table was
// laid out in, and the tweened move of one item (position and the shortest turn) with the tag
// that lets a later move of the same job replace it. Main thread (the frame loop's).

#include <QColor>
#include <QPointF>
#include <string>

#include "engine/tween/tween_manager.h"

class QGraphicsItem;

namespace game::ui {

class BoneItem;

struct TableTiming {
  float bone_flight = 0.25f;  // hand to desk, and the desk's re-layout
  float hand_flight = 0.3f;   // boneyard to hand
  float boneyard_slide = 0.25f;
  float sweep = 0.4f;
  float min_drag_angle = 30.0f;
};

// The view's size in logical pixels, the look's unit for it, and the seats in play.
struct TableFrame {
  double width = 1280;
  double height = 720;
  double unit = 1;
  int players = 2;
};

// The gold of highlights, the active seat and the score star.
QColor TableGold();

// The id of the move tagged `tag` ("desk", "hand", "boneyard") of `item`.
engine::TweenId MotionId(const std::string& tag, const QGraphicsItem* item);

// Moves `item` to `to` turned to `rotation`; at once when there is neither time nor delay.
void MoveItem(engine::TweenManager& tweens, QGraphicsItem* item, QPointF to, double rotation,
              float duration, float delay, const std::string& tag);

// Ends whatever still moves a pooled picture (a sweep, a hand slide, the reveal's removal),
// so a bone the pool hands out again is not carried off by its previous job's tween.
void StopBoneMotion(engine::TweenManager& tweens, BoneItem* bone);

}  // namespace game::ui
