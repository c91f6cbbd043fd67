/*
 * Covers the screen behind other content with a blurred snapshot and fades it away on request.
 * Show finishes a running fade, takes a new snapshot and puts it on the image at full opacity.
 * Hide tweens the image's alpha to zero, and calls made during a fade join it by queueing their
 * end actions, which FadeCompleted then runs together.
 */
#include "kit/blur/blurred_background.h"

#include <utility>

namespace core {

BlurredBackground::BlurredBackground(engine::TweenManager& tweens, IBlurRenderer& renderer,
                                     IBlurredImage& image, IStageObject& object,
                                     engine::Seconds fade_time)
    : tweens_(tweens), renderer_(renderer), image_(image), object_(object) {
  SetFadeTime(fade_time);
}

BlurredBackground::~BlurredBackground() {
  lifetime_.End();  // kills the fade without its completion
  result_.reset();
}

void BlurredBackground::SetFadeTime(engine::Seconds fade_time) {
  fade_time_ = fade_time.count() > 0.0 ? fade_time : engine::Seconds(0.0);
}

void BlurredBackground::Show(std::function<void()> end_action) {
  if (fade_.IsActive()) fade_.Complete();
  // The image gets only a raw pointer to the snapshot, so it lets go before result_ frees the
  // picture.
  image_.SetPicture(nullptr);
  result_.reset();  // released before the next one is made
  result_ = renderer_.RenderBlurredSnapshot();
  image_.SetPicture(result_.get());
  image_.SetImageActive(true);
  image_.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  image_holds_last_capture_ = true;
  if (end_action) end_action();
}

void BlurredBackground::Hide(std::function<void()> end_action) {
  if (end_action) fade_end_actions_.push_back(std::move(end_action));
  if (fade_.IsActive()) return;  // joins the running fade
  fade_ = tweens_.To([this] { return image_.GetColor().a; },
                     [this](float alpha) {
                       engine::Color color = image_.GetColor();
                       color.a = alpha;
                       image_.SetColor(color);
                     },
                     0.0f, fade_time_);
  fade_.OnComplete([this] { FadeCompleted(); }).BindTo(lifetime_);
}

void BlurredBackground::FadeCompleted() {
  image_.SetImageActive(false);
  // The queue is emptied before the actions run, so an action that calls Hide adds to a fresh list
  // and not to the one being walked.
  auto actions = std::exchange(fade_end_actions_, {});
  for (auto& action : actions) action();
  if (image_holds_last_capture_) {
    image_.SetPicture(nullptr);
    image_holds_last_capture_ = false;
  }
}

}  // namespace core
