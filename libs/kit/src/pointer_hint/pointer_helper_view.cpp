/*
 * Animates a finger that presses and two waves that spread from it, purely as values in pose_.
 * Resets and tween setters write to pose_ and then call Changed, which lets the drawing side know
 * through on_changed_. AnimateClick resets the pose and builds one sequence out of all the tweens,
 * and ResetPointer kills that sequence.
 */
#include "kit/pointer_hint/pointer_helper_view.h"

#include <utility>

namespace core::pointer_hint {

namespace {
constexpr engine::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

PointerHelperView::PointerHelperView(engine::TweenManager& tweens, PointerHelperLook look,
                                     std::shared_ptr<ITaggedObjectLocator> locator)
    : tweens_(tweens), look_(look), locator_(std::move(locator)) {}

PointerHelperView::~PointerHelperView() {
  on_changed_ = nullptr;  // the drawing side may be half gone
  // The click sequence is bound to this lifetime, and its callbacks capture this, so it has to end
  // here.
  lifetime_.End();
}

void PointerHelperView::Start() {
  ResetPointer();
  ResetPositionsandScale();
}

void PointerHelperView::ResetView() {
  ResetPointer();
  ResetPositionsandScale();
}

void PointerHelperView::ResetPointer() {
  // The sequence goes first, since a running tween would write its alpha over the transparent
  // colours on the next step.
  if (pointer_sequence_.IsValid()) pointer_sequence_.Kill();
  pose_.pointer_color = look_.color_transparent;
  pose_.wave_color[0] = look_.color_transparent;
  pose_.wave_color[1] = look_.color_transparent;
  Changed();
}

// Leaves root_position alone, so the hint stays at its tagged object. It does not stop running
// tweens, which is why callers use ResetPointer first.
void PointerHelperView::ResetPositionsandScale() {
  pose_.pointer_position = {look_.pointer_position_initial.x, look_.pointer_position_initial.y,
                            0.0f};
  pose_.wave_scale[0] = {};
  pose_.wave_scale[1] = {};
  pose_.pointer_scale = {1.0f, 1.0f, 1.0f};
  Changed();
}

// Moves the hint only if the locator yields a position. A missing locator and an empty result are
// treated like the exception caught below.
void PointerHelperView::SetPositionByTag(const std::string& tag) {
  if (!locator_) return;
  std::optional<engine::Vec3> position;
  try {
    position = locator_->FindActivePosition(tag);
  } catch (...) {
    return;  // a tag the lookup does not know: the hint stays where it is
  }
  if (position) SetPosition(*position);
}

void PointerHelperView::SetPosition(engine::Vec3 position) {
  pose_.root_position = position;
  Changed();
}

// Grows one wave to full size while it fades. The fade takes 1.1 times as long, so with a duration
// of 1.0 the wave reaches full size at 1.0 and is gone at 1.1. The caller places the returned
// sequence on its own timeline.
engine::Sequence PointerHelperView::GetWaveAnimation(int wave) {
  const double duration = look_.wave_duration.count();
  auto scale = tweens_.To([this, wave] { return pose_.wave_scale[wave]; },
                          [this, wave](engine::Vec3 value) {
                            pose_.wave_scale[wave] = value;
                            Changed();
                          },
                          engine::Vec3{1.0f, 1.0f, 1.0f}, engine::Seconds(duration));
  scale.SetEase(engine::Ease::OutSine);
  auto fade = tweens_.To([this, wave] { return pose_.wave_color[wave].a; },
                         [this, wave](float alpha) {
                           pose_.wave_color[wave].a = alpha;
                           Changed();
                         },
                         0.0f, engine::Seconds(duration * 1.1));
  fade.SetEase(engine::Ease::OutQuad);
  auto sequence = tweens_.CreateSequence();
  sequence.Append(scale).Join(fade);
  return sequence;
}

void PointerHelperView::AnimateClick() {
  // A click that is still running is cut off here, so each call starts from the initial pose.
  ResetPointer();
  ResetPositionsandScale();
  // The waves can be opaque from the start because their scale is zero until their own tweens
  // begin.
  pose_.wave_color[0] = kOpaqueWhite;
  pose_.wave_color[1] = kOpaqueWhite;
  Changed();

  const double move = look_.finger_move_duration.count();
  const double wave = look_.wave_duration.count();
  auto finger_y = tweens_.To([this] { return pose_.pointer_position.y; },
                             [this](float y) {
                               pose_.pointer_position.y = y;
                               Changed();
                             },
                             look_.pointer_position_final.y, engine::Seconds(move));
  finger_y.SetEase(engine::Ease::OutQuad);
  // Takes half of the move, so the finger is fully visible while it is still travelling.
  auto finger_in = tweens_.To([this] { return pose_.pointer_color.a; },
                              [this](float alpha) {
                                pose_.pointer_color.a = alpha;
                                Changed();
                              },
                              1.0f, engine::Seconds(move * 0.5));
  finger_in.SetEase(engine::Ease::OutCubic);
  const float out = look_.pointer_scale_out;
  auto finger_press = tweens_.To([this] { return pose_.pointer_scale; },
                                 [this](engine::Vec3 scale) {
                                   pose_.pointer_scale = scale;
                                   Changed();
                                 },
                                 engine::Vec3{out, out, 1.0f}, engine::Seconds(move));
  finger_press.SetEase(engine::Ease::InQuart);
  auto finger_out = tweens_.To([this] { return pose_.pointer_color.a; },
                               [this](float alpha) {
                                 pose_.pointer_color.a = alpha;
                                 Changed();
                               },
                               0.0f, engine::Seconds(move));
  finger_out.SetEase(engine::Ease::InCubic);

  pointer_sequence_ = tweens_.CreateSequence();
  // Held back until each part is in place and the lifetime is bound.
  pointer_sequence_.Pause();
  // Insert times count from the start of the sequence, not from the previous part. With a move of
  // 0.4 and a wave of 1.0, the finger moves and presses from 0 to 0.4, the first wave runs from
  // 0.4 to 1.5, the second from 0.5 to 1.6, and the finger fades out from 1.5 to 1.9. Changing one
  // duration therefore shifts how the parts overlap.
  pointer_sequence_.Append(finger_y)
      .Join(finger_in)
      .Join(finger_press)
      .Append(GetWaveAnimation(0))
      .Insert(engine::Seconds(wave * 0.5), GetWaveAnimation(1))
      .Insert(engine::Seconds(wave * 1.5), finger_out)
      .BindTo(lifetime_);
  pointer_sequence_.Play();
}

void PointerHelperView::Changed() const {
  // The callback is optional, and the destructor clears it, so it is tested on each call.
  if (on_changed_) on_changed_();
}

}  // namespace core::pointer_hint
