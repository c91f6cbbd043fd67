#pragma once
// The intro of the game's logo and the crown's hop, on the frame loop's tweens. Frame loop
// only; the tween manager outlives both.
//
// The logo is L parts (at least 4; fewer do not animate): part 0 the head, 1 to L-3 the middle
// letters, L-2 and L-1 the tail. Start: every part goes to its start x plus `initial_offset`,
// unrotated, the middle letters flat (height 0, pivot at their centre). Then three sequences, each
// starting when the previous one ends:
//  1. the middle letters grow to full height from the last one to the first, each starting a
//     tenth of its time after the previous one (a negative pause), the whole run eased in-quad;
//     then their pivots go to the bottom right without moving them;
//  2. they slide to their final x in the same order and overlap, each in-back, the whole run
//     in-quad;
//  3. the head slides in (out-sine), middle letters 1 to L-4 tip to their final rotations one
//     after another, then the tail rolls 11 units past its place while part L-2 tilts, and
//     both settle back; then the completion callback runs.
// The views read the parts; `changed` runs after every frame that moved them.

#include <functional>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/logo/logo_part.h"

namespace kit::logo {

struct LogoAnimationSettings {
  float initial_offset = -25.0f;  // added to every part's start x
  engine::Seconds initial_scale_time{0.8};
  engine::Seconds initial_offset_move_time{0.4};
  float initial_z_rotation = 0.0f;  // part L-2's resting tilt
  float z_rotation = 12.0f;         // part L-2's tilt while the tail rolls
  engine::Seconds head_hit_time{0.5};
  engine::Seconds drop_time{0.2};
  engine::Seconds tail_roll_time{0.7};
  engine::Seconds roll_back_time{0.2};
  float tail_roll = 11.0f;  // how far past its place the tail rolls
};

// The designer's data of one logo.
struct LogoLayout {
  std::vector<engine::Vec2> sizes;
  std::vector<engine::Vec3> start_positions;
  std::vector<engine::Vec3> final_positions;
  // For middle letters 1 to L-4, in order.
  std::vector<engine::Vec3> final_rotations;
};

class LogoAnimation {
 public:
  LogoAnimation(engine::TweenManager& tweens, LogoLayout layout,
                LogoAnimationSettings settings = {}, std::function<void()> changed = {});
  ~LogoAnimation();
  LogoAnimation(const LogoAnimation&) = delete;
  LogoAnimation& operator=(const LogoAnimation&) = delete;

  // From the start: a run still playing is stopped first, so two runs never drive the parts.
  void StartLogoAnimation();
  // Every sequence jumps to its end (their end callbacks run, the completion callback too),
  // then the parts go back to their start.
  void ResetLogoAnimation();
  void ResetTransforms();

  const std::vector<LogoPart>& Parts() const { return parts_; }
  std::function<void()> OnLogoAnimationComplete;

 private:
  std::size_t Count() const { return parts_.size(); }
  engine::Tween MoveX(std::size_t part, float x, engine::Seconds time);
  engine::Tween RotateTo(std::size_t part, engine::Vec3 rotation, engine::Seconds time);
  engine::Tween ScaleHeightTo(std::size_t part, float height, engine::Seconds time);
  void Build();
  void Changed() const {
    if (changed_) changed_();
  }

  engine::TweenManager& tweens_;
  LogoLayout layout_;
  LogoAnimationSettings settings_;
  std::function<void()> changed_;
  std::vector<LogoPart> parts_;
  engine::Sequence show_;
  engine::Sequence move_;
  engine::Sequence next_;
};

struct CrownAnimationSettings {
  float jump_altitude = 16.0f;
  engine::Seconds jump_duration{0.17};
  float jump_recession = 0.6f;  // each hop's height over the one before
};

// Three shrinking hops of the crown's local y: up (out-cubic) and down, twice more lower (all
// in-out-quad), six steps of the jump duration. Every Play() builds a new sequence of its own,
// so a second Play() before the first ends moves the crown too.
class CrownAnimation {
 public:
  CrownAnimation(engine::TweenManager& tweens, CrownAnimationSettings settings = {},
                 std::function<void()> changed = {});
  ~CrownAnimation();
  CrownAnimation(const CrownAnimation&) = delete;
  CrownAnimation& operator=(const CrownAnimation&) = delete;

  void Play();
  float CrownY() const { return crown_y_; }
  // Sequences of this crown still running.
  std::size_t Running() const;

 private:
  engine::TweenManager& tweens_;
  CrownAnimationSettings settings_;
  std::function<void()> changed_;
  float crown_y_ = 0.0f;
  std::vector<engine::Sequence> jumps_;
};

}  // namespace kit::logo
