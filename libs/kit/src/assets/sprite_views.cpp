/*
 * Shows sprites that load by name, with a spinner only for loads that take more than a few frames.
 * Setting a new name clears did_load_, starts a delayed spinner and passes the name to the
 * provider; OnLoaded sets the flag, which the spinner reads after its wait. A failed load, or a
 * null sprite, asks for the default name instead. The last class has no spinner and shows a
 * default sprite while it loads.
 */
#include "kit/assets/sprite_views.h"

#include <exception>
#include <utility>

#include "engine/log.h"
#include "engine/task_delays.h"

namespace kit {
namespace {

// Frames a sprite may take before the spinner shows.
constexpr int kSpinnerDelayFrames = 5;

}  // namespace

AdvancedSpriteLoader::AdvancedSpriteLoader(engine::FrameLoop& loop, SpriteSource source,
                                           ISpriteImage& target, ISpinnerObject& spinner,
                                           LoaderAnimator& animator, bool anim_on_start)
    : loop_(loop),
      source_(std::move(source)),
      target_(target),
      spinner_(spinner),
      animator_(animator),
      anim_on_start_(anim_on_start) {}

AdvancedSpriteLoader::~AdvancedSpriteLoader() {
  // DelayedSpinner uses members after its wait, so the wait must not outlive the loader.
  destroyed_.Cancel();
}

void AdvancedSpriteLoader::Start() {
  if (anim_on_start_) engine::FireAndForget(DelayedSpinner(), "The sprite's spinner");
}

void AdvancedSpriteLoader::SetAssetName(std::optional<std::string> name) {
  // Made on the first name, which is why Release has to allow for no provider.
  if (!provider_) {
    provider_ = source_.MakeProvider();
    provider_->on_loaded = [this](TexturePtr sprite) { OnLoaded(std::move(sprite)); };
    provider_->on_failed = [this] { SetAssetName(default_name_); };
  }
  if (name != provider_->AssetName()) {
    did_load_ = false;
    engine::FireAndForget(DelayedSpinner(), "The sprite's spinner");
  }
  // Comes after the flag is cleared: if the provider delivers within this call, OnLoaded's true
  // must not be overwritten.
  provider_->SetAssetName(std::move(name));
}

void AdvancedSpriteLoader::Release() {
  if (provider_) provider_->Release();
}

engine::Task<void> AdvancedSpriteLoader::DelayedSpinner() {
  target_.SetEnabled(false);
  auto wait = engine::DelayFrames(loop_, kSpinnerDelayFrames, destroyed_.Token());
  co_await wait;
  // The target was hidden at the start of the wait, so a sprite that arrived in time is made
  // visible here.
  if (did_load_) {
    target_.SetEnabled(true);
  } else {
    spinner_.SetActive(true);
    animator_.StartAnimation();
  }
}

void AdvancedSpriteLoader::OnLoaded(TexturePtr sprite) {
  if (!sprite) {
    SetAssetName(default_name_);
    return;
  }
  // An error thrown by the view is logged here and does not reach the provider that made the call.
  try {
    spinner_.SetActive(false);
    animator_.StopAnimation();
    did_load_ = true;
    target_.SetEnabled(true);
    target_.SetSprite(std::move(sprite));
  } catch (const std::exception& error) {
    engine::Log::Channel("assets").Warn("Showing a loaded sprite failed: {}", error.what());
  }
}

SpriteLoader::SpriteLoader(engine::FrameLoop& loop, engine::TweenManager& tweens,
                           SpriteSource source, ISpriteImage& target, TexturePtr loader_sprite)
    : loop_(loop),
      target_(target),
      loader_sprite_(std::move(loader_sprite)),
      rotation_(tweens, [&target](double angle) { target.SetAngle(angle); }),
      provider_(source.MakeProvider()) {
  provider_->on_loaded = [this](TexturePtr sprite) { OnLoaded(std::move(sprite)); };
  provider_->on_failed = [this] { SetAssetName(default_name_); };
}

SpriteLoader::~SpriteLoader() {
  destroyed_.Cancel();
}

void SpriteLoader::Start() {
  engine::FireAndForget(DelayedSpinner(), "The sprite's spinner");
}

void SpriteLoader::SetAssetName(std::optional<std::string> name) {
  if (name != provider_->AssetName()) {
    did_load_ = false;
    engine::FireAndForget(DelayedSpinner(), "The sprite's spinner");
  }
  provider_->SetAssetName(std::move(name));
}

engine::Task<void> SpriteLoader::DelayedSpinner() {
  target_.SetEnabled(false);
  // Cancelled with the loader: a view gone within the 5 frames is never touched.
  auto wait = engine::DelayFrames(loop_, kSpinnerDelayFrames, destroyed_.Token());
  co_await wait;
  if (did_load_) co_return;
  target_.SetEnabled(true);
  // The target itself serves as the spinner: it shows the loader picture and is turned until the
  // sprite arrives.
  target_.SetSprite(loader_sprite_);
  rotation_.StartAnimation();
}

void SpriteLoader::OnLoaded(TexturePtr sprite) {
  if (!sprite) {
    SetAssetName(default_name_);
    return;
  }
  did_load_ = true;
  target_.SetEnabled(true);
  rotation_.StopAnimation();
  // Stopping leaves the turn where it is, so without this a sprite that arrives at -180 degrees
  // would stand upside down.
  target_.SetAngle(0);
  target_.SetSprite(std::move(sprite));
}

LoadedSpriteReplacer::LoadedSpriteReplacer(SpriteSource source, ISpriteImage& target,
                                           TexturePtr default_sprite)
    : target_(target),
      default_sprite_(std::move(default_sprite)),
      provider_(source.MakeProvider()) {
  // No failure handler is set, so after a failed load the default sprite stays.
  provider_->on_loaded = [this](TexturePtr sprite) { target_.SetSprite(std::move(sprite)); };
}

void LoadedSpriteReplacer::ReplaceWith(const std::string& address) {
  // Skips only a sprite that has already loaded; the same address still loading goes through the
  // steps below.
  if (provider_->DidLoad() && provider_->AssetName() == address) return;
  // Set before the request, so a sprite delivered at once is not covered by the default.
  target_.SetSprite(default_sprite_);
  provider_->SetAssetName(address);
}

}  // namespace kit
