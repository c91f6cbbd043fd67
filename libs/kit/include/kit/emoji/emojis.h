#pragma once
// Animated emojis (stickers): the emoji's mould (its picture, a character of the colour emoji
// font, and its frame-sequence animation), a shared, awaitable cache of moulds with a 40 s time
// limit per request, and EmojiAnimation, the playing logic every emoji view runs. Frame loop
// only.
//
// Our emojis are built in: the built-in source answers "emoji/<name>" at once; any other
// address never loads, so its request ends as none when the limit ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "kit/emoji/frame_sequence.h"
#include "kit/emoji/remote_asset_cache.h"

namespace core::emoji {

struct EmojiMould {
  std::string address;    // "emoji/<name>"
  std::string glyph;      // UTF-8, drawn from the colour emoji font
  std::string idle_name;  // the animation it plays
  std::shared_ptr<const SkeletonData> skeleton;
};

using EmojiSource = remote_assets::IRemoteAssetSource<EmojiMould>;

class BuiltInEmojis final : public EmojiSource {
 public:
  // Our emojis' names (without "emoji/").
  static std::vector<std::string> Names();
  void Load(const std::string& address,
            std::function<void(std::shared_ptr<const EmojiMould>)> done) override;
};

class IEmojisProvider {
 public:
  virtual ~IEmojisProvider() = default;
  // The mould of "emoji/<address>", or null.
  virtual engine::Task<std::shared_ptr<const EmojiMould>> GetEmojiMouldAsync(
      std::string emoji_address, engine::CancellationToken token) = 0;
  virtual void ReleaseEmojiMouldByAddress(const std::string& emoji_address) = 0;
  virtual void ReleaseEmojiMoulds() = 0;
};

// The emojis the client is built with, each answered at once; nothing to release.
class BuiltInEmojisProvider final : public IEmojisProvider {
 public:
  engine::Task<std::shared_ptr<const EmojiMould>> GetEmojiMouldAsync(
      std::string emoji_address, engine::CancellationToken token) override;
  void ReleaseEmojiMouldByAddress(const std::string&) override {}
  void ReleaseEmojiMoulds() override {}
};

class EmojisProvider final : public IEmojisProvider {
 public:
  static constexpr int kMillisecondsThresholdToLoad = 40000;
  static constexpr std::string_view kAddressFormat = "emoji/{0}";
  static std::string CacheKey(const std::string& emoji_address);

  using Interfaces = std::tuple<IEmojisProvider>;
  using Inject = engine::Inject<engine::FrameLoop, EmojiSource>;
  EmojisProvider(std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<EmojiSource> source);

  engine::Task<std::shared_ptr<const EmojiMould>> GetEmojiMouldAsync(
      std::string emoji_address, engine::CancellationToken token) override;
  void ReleaseEmojiMouldByAddress(const std::string& emoji_address) override;
  void ReleaseEmojiMoulds() override { cache_.ReleaseAll(); }
  bool IsCached(const std::string& cache_key) const { return cache_.Contains(cache_key); }
  std::size_t CachedCount() const { return cache_.Size(); }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  remote_assets::RemoteAssetCache<EmojiMould> cache_;
};

// An RGBA tint (multiplied into the picture); white is none.
struct Tint {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Tint&, const Tint&) = default;
};

// The animation of one shown emoji, advanced by the frame loop's scaled time. Made resting on
// the last frame of its animation; destroyed, it puts the empty animation on its track.
// `on_change` runs after each change of pose or tint (the view repaints).
class EmojiAnimation {
 public:
  EmojiAnimation(engine::FrameLoop& loop, std::shared_ptr<const EmojiMould> mould,
                 std::function<void()> on_change);
  EmojiAnimation(const EmojiAnimation&) = delete;
  EmojiAnimation& operator=(const EmojiAnimation&) = delete;
  ~EmojiAnimation();

  void ShowAnimationOnce();
  void ShowAnimationLoop();
  void StopAnimation();
  // Completes after Duration() seconds of scaled time once the animation has started; cancelled
  // by `token` or by the end of this object.
  engine::Task<void> ShowAnimationOnceTask(engine::CancellationToken token);
  void SetColor(Tint tint);

  // Seconds of the emoji's animation (looked up once, a 0 looked up again).
  double Duration();
  EmojiPose Pose() const { return player_.Pose(); }
  const Tint& Color() const { return tint_; }
  const FrameSequencePlayer& Track() const { return player_; }
  const EmojiMould& Mould() const { return *mould_; }

 private:
  void Changed() {
    if (on_change_) on_change_();
  }

  engine::FrameLoop& loop_;
  std::shared_ptr<const EmojiMould> mould_;
  std::function<void()> on_change_;
  FrameSequencePlayer player_;
  Tint tint_;
  double duration_ = 0.0;
  engine::Lifetime lifetime_;
  engine::Disposable ticking_;
};

struct EmojiProviderInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::emoji
