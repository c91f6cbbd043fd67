#pragma once
// BlurredBackground: a still, blurred copy of what was on screen, shown behind a popup.
// Frame loop only.
//
// Show(end_action) makes a new snapshot at once: the image's picture is cleared, the previous
// result is released, the renderer grabs the screen and blurs it in two passes into a new
// result, and the image shows it, active and opaque white; then end_action runs. The blur is
// computed once per Show, never per frame. Only one result exists at any time; the last one
// stays allocated, unseen, until the next Show or the background's destruction.
//
// Hide(end_action) fades the image's alpha from where it is to 0 over FadeTime (0.1 s unless
// set) and returns; when the fade ends the image is deactivated, end_action runs, and the
// image lets go of the picture of the last Show. A Hide during a fade joins it: its end_action
// runs when that fade ends. A Show during a fade first ends the fade (its completion runs as
// above), so the new picture is never hidden by an old fade.
//
// Destroying the background stops a running fade without running its completion.

#include <functional>
#include <memory>
#include <vector>

#include "core/scenes/stage_elements.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_values.h"

namespace core {

// One blurred snapshot, owned by whoever holds it.
class IBlurPicture {
 public:
  virtual ~IBlurPicture() = default;
};

// The drawing side: the grab of the window behind the popup and the two blur passes.
class IBlurRenderer {
 public:
  virtual ~IBlurRenderer() = default;
  // A new blurred snapshot of what is on screen now; null when nothing can be grabbed.
  virtual std::unique_ptr<IBlurPicture> RenderBlurredSnapshot() = 0;
};

// The full-screen image element that shows the result.
class IBlurredImage {
 public:
  virtual ~IBlurredImage() = default;
  // The picture shown; null shows none. The picture outlives its use here.
  virtual void SetPicture(const IBlurPicture* picture) = 0;
  virtual void SetImageActive(bool active) = 0;
  virtual bool IsImageActive() const = 0;
  virtual void SetColor(engine::Color color) = 0;
  virtual engine::Color GetColor() const = 0;
};

class BlurredBackground final : public IBlurredBackground {
 public:
  static constexpr engine::Seconds kDefaultFadeTime{0.1};

  // The tween manager, the renderer, the image and the background's own object outlive it.
  BlurredBackground(engine::TweenManager& tweens, IBlurRenderer& renderer, IBlurredImage& image,
                    IStageObject& object, engine::Seconds fade_time = kDefaultFadeTime);
  BlurredBackground(const BlurredBackground&) = delete;
  BlurredBackground& operator=(const BlurredBackground&) = delete;
  ~BlurredBackground() override;

  // The background's own object (the popup's activity switches it with the blur).
  void SetActive(bool active) override { object_.SetActive(active); }
  bool IsActive() const override { return object_.IsActive(); }

  void Show(std::function<void()> end_action) override;
  void Hide(std::function<void()> end_action) override;

  // Read by code that waits for the fade.
  engine::Seconds FadeTime() const { return fade_time_; }
  void SetFadeTime(engine::Seconds fade_time);

  bool IsFading() const { return fade_.IsActive(); }
  // The result of the last Show; null before the first.
  const IBlurPicture* Result() const { return result_.get(); }

 private:
  void FadeCompleted();

  engine::TweenManager& tweens_;
  IBlurRenderer& renderer_;
  IBlurredImage& image_;
  IStageObject& object_;
  engine::Seconds fade_time_;
  std::unique_ptr<IBlurPicture> result_;
  bool image_holds_last_capture_ = false;
  engine::Tween fade_;
  std::vector<std::function<void()>> fade_end_actions_;
  engine::Lifetime lifetime_;
};

}  // namespace core
