/*
 * Animates a logo made of parts, and separately a jumping crown, through tweens that write into
 * local fields and call changed_ after updates. The logo runs in three stages, each started when
 * the one before completes: show_ grows the middle parts, move_ slides them into place, and next_
 * moves the first part, turns the middle ones and rolls the last two. StartLogoAnimation resets
 * and rebuilds all of it. Crown jumps are independent sequences.
 */
#include "kit/logo/logo_animation.h"

#include <algorithm>

namespace kit::logo {

using engine::Ease;
using engine::Seconds;
using engine::Vec3;

LogoAnimation::LogoAnimation(engine::TweenManager& tweens, LogoLayout layout,
                             LogoAnimationSettings settings, std::function<void()> changed)
    : tweens_(tweens),
      layout_(std::move(layout)),
      settings_(settings),
      changed_(std::move(changed)) {
  // Missing designer data reads as zero rather than past the end.
  const std::size_t count = layout_.sizes.size();
  layout_.start_positions.resize(count);
  layout_.final_positions.resize(count);
  // Only the parts from 1 to count - 4 are turned, so there are four fewer rotations than parts.
  if (count >= 4) layout_.final_rotations.resize(count - 4);
  parts_.resize(count);
  for (std::size_t k = 0; k < count; ++k) parts_[k].size = layout_.sizes[k];
  ResetTransforms();
}

LogoAnimation::~LogoAnimation() {
  // The tweens capture this object, so all three stages must stop before it goes away.
  show_.Kill();
  move_.Kill();
  next_.Kill();
}

void LogoAnimation::ResetTransforms() {
  const std::size_t count = Count();
  for (std::size_t k = 0; k < count; ++k) {
    LogoPart& part = parts_[k];
    // Picks the middle parts, 1 to count - 3: with seven parts, 1 to 4. Adding on the left avoids
    // an unsigned underflow for small counts.
    if (k >= 1 && k + 3 <= count) {
      SetPivot(part, {0.5f, 0.5f});
      // No height at first, so the middle parts are invisible until show_ grows them.
      part.local_scale = {1.0f, 0.0f, 1.0f};
    }
    part.local_position = {layout_.start_positions[k].x + settings_.initial_offset,
                           layout_.start_positions[k].y, 0.0f};
    part.local_rotation = {};
  }
  Changed();
}

engine::Tween LogoAnimation::MoveX(std::size_t part, float x, Seconds time) {
  // The part is captured by index and read through parts_, so no reference to an element is held.
  return tweens_.To([this, part] { return parts_[part].local_position.x; },
                    [this, part](float value) { parts_[part].local_position.x = value; }, x, time);
}

engine::Tween LogoAnimation::RotateTo(std::size_t part, Vec3 rotation, Seconds time) {
  return tweens_.To([this, part] { return parts_[part].local_rotation; },
                    [this, part](Vec3 value) { parts_[part].local_rotation = value; }, rotation,
                    time);
}

engine::Tween LogoAnimation::ScaleHeightTo(std::size_t part, float height, Seconds time) {
  return tweens_.To([this, part] { return parts_[part].local_scale.y; },
                    [this, part](float value) { parts_[part].local_scale.y = value; }, height,
                    time);
}

void LogoAnimation::StartLogoAnimation() {
  show_.Kill();
  move_.Kill();
  next_.Kill();
  // Comes after the kills, so no old tween can overwrite the start pose, and before Build, which
  // only describes the way from there.
  ResetTransforms();
  if (Count() < 4) return;  // no middle letter to animate
  Build();
  show_.Play();
}

// Needs at least four parts, which StartLogoAnimation checks; with fewer, count - 3 would
// underflow or no middle part would be left.
void LogoAnimation::Build() {
  const std::size_t count = Count();
  const std::size_t last_middle = count - 3;
  // Signed because the loops below count down; with four parts it is 0 and those loops don't run.
  const int first_down = static_cast<int>(count) - 4;
  const auto& s = settings_;
  auto changed = [this] { Changed(); };

  show_ = tweens_.CreateSequence();
  // All three sequences are built paused, so that each waits for its own Play.
  show_.Pause();
  auto grow = ScaleHeightTo(last_middle, 1.0f, s.initial_scale_time);
  show_.Append(grow);
  for (int k = first_down; k >= 1; --k) {
    // The negative interval overlaps the steps: with a scale time of 1 s, the parts start at 0,
    // 0.1, 0.2 s and so on, before the easing of the whole sequence.
    show_.AppendInterval(Seconds(-0.9 * s.initial_scale_time.count()));
    auto next = ScaleHeightTo(static_cast<std::size_t>(k), 1.0f, s.initial_scale_time);
    show_.Append(next);
  }
  show_.SetEase(Ease::InQuad).OnUpdate(changed).OnComplete([this, last_middle] {
    // Growth uses the centre as pivot, but the later turns need this corner, so the pivot changes
    // between the two stages.
    for (std::size_t k = 1; k <= last_middle; ++k) SetPivot(parts_[k], {1.0f, 0.0f});
    Changed();
    move_.Play();
  });

  move_ = tweens_.CreateSequence();
  move_.Pause();
  auto slide =
      MoveX(last_middle, layout_.final_positions[last_middle].x, s.initial_offset_move_time);
  slide.SetEase(Ease::InBack);
  move_.Append(slide);
  for (int k = first_down; k >= 1; --k) {
    // The same overlap as for growing: each slide begins a tenth of its time after the previous
    // one, from the last middle part backwards.
    move_.AppendInterval(Seconds(-0.9 * s.initial_offset_move_time.count()));
    const auto part = static_cast<std::size_t>(k);
    auto next = MoveX(part, layout_.final_positions[part].x, s.initial_offset_move_time);
    next.SetEase(Ease::InBack);
    move_.Append(next);
  }
  move_.SetEase(Ease::InQuad).OnUpdate(changed).OnComplete([this] { next_.Play(); });

  next_ = tweens_.CreateSequence();
  next_.Pause();
  auto head = MoveX(0, layout_.final_positions[0].x, s.head_hit_time);
  head.SetEase(Ease::OutSine);
  next_.Append(head);
  // Turns parts 1 to count - 4 one after another; the last middle part stays upright. With seven
  // parts, k runs from 1 to 3 and reads rotations 0 to 2.
  for (std::size_t k = 1; k + 4 <= count; ++k) {
    auto drop = RotateTo(k, layout_.final_rotations[k - 1], s.drop_time);
    next_.Append(drop);
  }
  const std::size_t tail = count - 2;
  const std::size_t end = count - 1;
  // The last two parts first overshoot their final place by tail_roll and roll back below.
  auto roll_tail = MoveX(tail, layout_.final_positions[tail].x + s.tail_roll, s.tail_roll_time);
  roll_tail.SetEase(Ease::OutCubic);
  auto roll_end = MoveX(end, layout_.final_positions[end].x + s.tail_roll, s.tail_roll_time);
  roll_end.SetEase(Ease::OutCubic);
  auto tilt = RotateTo(tail, {0.0f, 0.0f, s.z_rotation}, s.tail_roll_time);
  tilt.SetEase(Ease::Linear);
  // Append starts after the last turn, and the joined tweens run alongside it, so both parts roll
  // while one of them tilts.
  next_.Append(roll_tail).Join(roll_end).Join(tilt);
  auto untilt = RotateTo(tail, {0.0f, 0.0f, s.initial_z_rotation}, s.roll_back_time);
  untilt.SetEase(Ease::OutQuart);
  auto back_end = MoveX(end, layout_.final_positions[end].x, s.roll_back_time);
  back_end.SetEase(Ease::OutQuart);
  auto back_tail = MoveX(tail, layout_.final_positions[tail].x, s.roll_back_time);
  back_tail.SetEase(Ease::OutQuart);
  next_.Append(untilt).Join(back_end).Join(back_tail);
  next_.OnUpdate(changed).OnComplete([this] {
    // The last change is reported before the completion callback, which may be empty.
    Changed();
    if (OnLogoAnimationComplete) OnLogoAnimationComplete();
  });
}

void LogoAnimation::ResetLogoAnimation() {
  show_.Complete();
  move_.Complete();
  next_.Complete();
  // Comes last, so the start pose overwrites whatever the completed tweens have set.
  ResetTransforms();
}

CrownAnimation::CrownAnimation(engine::TweenManager& tweens, CrownAnimationSettings settings,
                               std::function<void()> changed)
    : tweens_(tweens), settings_(settings), changed_(std::move(changed)) {}

CrownAnimation::~CrownAnimation() {
  // Jumps may still be running, and their tweens write to this object.
  for (auto& jump : jumps_) jump.Kill();
}

void CrownAnimation::Play() {
  // Finished jumps are dropped here, so the list doesn't grow with each call. Running ones are
  // kept, and a new jump doesn't stop them.
  std::erase_if(jumps_, [](const engine::Sequence& jump) { return !jump.IsActive(); });
  const float a = settings_.jump_altitude;
  const float r = settings_.jump_recession;
  // Three hops, each lower by the factor r: with a = 100 and r = 0.5 the targets are 100, 0, 50,
  // 0, 25 and 0.
  const float heights[6] = {a, 0.0f, a * r, 0.0f, r * (a * r), 0.0f};
  auto jump = tweens_.CreateSequence();
  for (int step = 0; step < 6; ++step) {
    auto hop = tweens_.To([this] { return crown_y_; }, [this](float y) { crown_y_ = y; },
                          heights[step], settings_.jump_duration);
    hop.SetEase(step == 0 ? Ease::OutCubic : Ease::InOutQuad);
    jump.Append(hop);
  }
  jump.OnUpdate([this] {
    if (changed_) changed_();
  });
  jumps_.push_back(jump);
}

std::size_t CrownAnimation::Running() const {
  // Counts only active jumps, because finished ones stay in the list until the next Play.
  return static_cast<std::size_t>(std::count_if(
      jumps_.begin(), jumps_.end(), [](const engine::Sequence& jump) { return jump.IsActive(); }));
}

}  // namespace kit::logo
