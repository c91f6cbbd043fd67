#pragma once
// PointerHelperView: the pointer hint's look and its tap animation, kept as a pose that the
// drawing side paints (the Qt widget repaints on every change). Frame loop only.
//
// The pose is in the hint's local space, y upwards, the origin on the target: the finger
// starts at PointerPositionInitial and moves vertically to PointerPositionFinal's y; the two
// rings are centred on the origin. One tap (AnimateClick), times from its start:
//   0                         finger y to the final y over fingerMoveDuration (out-quad),
//                             finger alpha to 1 over half of it (out-cubic), finger scale to
//                             (pointerScaleOut, pointerScaleOut, 1) over all of it (in-quart);
//   fingerMoveDuration        ring 1 spreads: scale to 1 over waveDuration (out-sine), alpha to
//                             0 over 1.1 x waveDuration (out-quad);
//   0.5 x waveDuration        ring 2 spreads the same way;
//   1.5 x waveDuration        finger alpha to 0 over fingerMoveDuration (in-cubic).
// The tweens end with the view.

#include <functional>
#include <memory>
#include <string>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_values.h"
#include "kit/pointer_hint/pointer_helper_view_interface.h"
#include "kit/pointer_hint/tagged_object_locator.h"

namespace core::pointer_hint {

// The scene's values for the hint; the defaults are the client's.
struct PointerHelperLook {
  engine::Vec2 pointer_position_initial{12.0f, -44.0f};
  engine::Vec2 pointer_position_final{12.0f, -10.0f};
  engine::Seconds wave_duration{0.6};
  engine::Seconds finger_move_duration{0.4};
  float pointer_scale_out = 0.85f;
  engine::Color color_transparent{1.0f, 1.0f, 1.0f, 0.0f};
};

struct PointerHelperPose {
  engine::Vec3 root_position;  // window coordinates of the hint's origin
  engine::Color pointer_color{1.0f, 1.0f, 1.0f, 0.0f};
  engine::Vec3 pointer_position;
  engine::Vec3 pointer_scale{1.0f, 1.0f, 1.0f};
  engine::Color wave_color[2] = {{1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};
  engine::Vec3 wave_scale[2];
};

class PointerHelperView final : public IPointerHelperView {
 public:
  // The tween manager outlives the view; the locator may be null (no target is ever found).
  PointerHelperView(engine::TweenManager& tweens, PointerHelperLook look,
                    std::shared_ptr<ITaggedObjectLocator> locator);
  PointerHelperView(const PointerHelperView&) = delete;
  PointerHelperView& operator=(const PointerHelperView&) = delete;
  ~PointerHelperView() override;

  // When the view starts: ResetPointer, then ResetPositionsandScale.
  void Start();

  void AnimateClick() override;
  void ResetPointer() override;
  void ResetPositionsandScale() override;
  void ResetView();
  void SetPositionByTag(const std::string& tag) override;
  void SetPosition(engine::Vec3 position);

  const PointerHelperPose& Pose() const { return pose_; }
  const PointerHelperLook& Look() const { return look_; }
  // Runs after every change of the pose.
  void SetOnPoseChanged(std::function<void()> on_changed) { on_changed_ = std::move(on_changed); }
  // The running tap; an ended handle when none runs.
  const engine::Sequence& PointerSequence() const { return pointer_sequence_; }

 private:
  engine::Sequence GetWaveAnimation(int wave);
  void Changed() const;

  engine::TweenManager& tweens_;
  PointerHelperLook look_;
  std::shared_ptr<ITaggedObjectLocator> locator_;
  PointerHelperPose pose_;
  std::function<void()> on_changed_;
  engine::Sequence pointer_sequence_;
  engine::Lifetime lifetime_;
};

}  // namespace core::pointer_hint
