/*
 * Supplies emoji with short animations generated in code, and plays them. BuiltInEmojis turns a
 * table entry into a mould, EmojisProvider caches moulds by formatted address, and EmojiAnimation
 * plays one mould frame by frame, calling on_change when it should be redrawn. Both providers pass
 * names through CacheKey, so loading, caching and releasing agree on the same key.
 */
#include "kit/emoji/emojis.h"

#include <chrono>
#include <cmath>

#include "core/format/composite_format.h"
#include "engine/task_delays.h"

namespace core::emoji {
namespace {

// Holds a function rather than finished frames, so the poses are only computed when an emoji is
// loaded.
struct BuiltIn {
  const char* name;
  const char* glyph;
  std::vector<EmojiPose> (*frames)();
};

constexpr int kFrames = 24;  // 0.8 s at 30 frames per second

double Phase(int i) {
  // Dividing by kFrames - 1 makes the last frame reach exactly 1: frame 0 gives 0 and frame 23
  // gives 1.
  return static_cast<double>(i) / (kFrames - 1);
}

std::vector<EmojiPose> Bounce() {
  std::vector<EmojiPose> frames;
  for (int i = 0; i < kFrames; ++i) {
    const double t = Phase(i);
    // The absolute sine over one full turn gives two hops, and the factor 1 - t makes the second
    // lower and brings the last frame back to rest.
    const double hop = std::abs(std::sin(t * 2.0 * M_PI)) * (1.0 - t);
    frames.push_back(
        {static_cast<float>(1.0 + 0.08 * hop), 0.0f, static_cast<float>(0.25 * hop), 1.0f});
  }
  return frames;
}

std::vector<EmojiPose> Wobble() {
  std::vector<EmojiPose> frames;
  for (int i = 0; i < kFrames; ++i) {
    const double t = Phase(i);
    // Two full swings to either side, starting from an amplitude of 18 and fading to zero at the
    // end.
    frames.push_back(
        {1.0f, static_cast<float>(18.0 * std::sin(t * 4.0 * M_PI) * (1.0 - t)), 0.0f, 1.0f});
  }
  return frames;
}

std::vector<EmojiPose> Pulse() {
  std::vector<EmojiPose> frames;
  for (int i = 0; i < kFrames; ++i) {
    const double t = Phase(i);
    // One and a half sine waves, so it grows, shrinks and grows again, each time by less, before
    // it settles at 1.
    frames.push_back(
        {static_cast<float>(1.0 + 0.25 * std::sin(t * 3.0 * M_PI) * (1.0 - t)), 0.0f, 0.0f, 1.0f});
  }
  return frames;
}

std::vector<EmojiPose> Spin() {
  std::vector<EmojiPose> frames;
  for (int i = 0; i < kFrames; ++i) {
    const double t = Phase(i);
    // Starts fast and slows down: halfway through, at t = 0.5, eased is already 0.875 and the turn
    // stands at 315 of 360.
    const double eased = 1.0 - std::pow(1.0 - t, 3.0);
    frames.push_back({static_cast<float>(0.6 + 0.4 * eased), static_cast<float>(360.0 * eased),
                      0.0f, static_cast<float>(0.4 + 0.6 * eased)});
  }
  return frames;
}

const std::vector<BuiltIn>& Table() {
  // Built on first use and then shared; Names lists the emoji in this order.
  static const std::vector<BuiltIn> table = {
      {"laugh", "\xF0\x9F\x98\x82", &Bounce},   {"wink", "\xF0\x9F\x98\x89", &Wobble},
      {"love", "\xF0\x9F\x98\x8D", &Pulse},     {"cool", "\xF0\x9F\x98\x8E", &Spin},
      {"angry", "\xF0\x9F\x98\xA1", &Wobble},   {"thumbs_up", "\xF0\x9F\x91\x8D", &Bounce},
      {"clap", "\xF0\x9F\x91\x8F", &Pulse},     {"fire", "\xF0\x9F\x94\xA5", &Pulse},
      {"cry", "\xF0\x9F\x98\xAD", &Wobble},     {"party", "\xF0\x9F\x8E\x89", &Spin},
      {"smile", "\xF0\x9F\x98\x8A", &Bounce},   {"crown", "\xF0\x9F\x91\x91", &Pulse},
      {"fireworks", "\xF0\x9F\x8E\x86", &Spin},
  };
  return table;
}

}  // namespace

std::vector<std::string> BuiltInEmojis::Names() {
  std::vector<std::string> names;
  for (const auto& emoji : Table()) names.emplace_back(emoji.name);
  return names;
}

void BuiltInEmojis::Load(const std::string& address,
                         std::function<void(std::shared_ptr<const EmojiMould>)> done) {
  for (const auto& emoji : Table()) {
    // The address must already be a cache key, not a bare emoji name, so each table name is
    // formatted before the comparison.
    if (EmojisProvider::CacheKey(emoji.name) != address) continue;
    auto skeleton = std::make_shared<SkeletonData>();
    // At 30 frames per second the 24 generated frames last 0.8 seconds. The name must match the
    // idle_name given to the mould below, since the player finds the sequence by it.
    skeleton->animations.push_back({"idle", 30.0, emoji.frames()});
    done(std::make_shared<const EmojiMould>(
        EmojiMould{address, emoji.glyph, "idle", std::move(skeleton)}));
    // Stops at the first match; for an address outside the table, done is not called.
    return;
  }
}

engine::Task<std::shared_ptr<const EmojiMould>> BuiltInEmojisProvider::GetEmojiMouldAsync(
    std::string emoji_address, engine::CancellationToken) {
  std::shared_ptr<const EmojiMould> mould;
  // Capturing the local by reference works because Load calls back before it returns. An unknown
  // emoji leaves the mould null.
  BuiltInEmojis().Load(EmojisProvider::CacheKey(emoji_address),
                       [&mould](auto loaded) { mould = std::move(loaded); });
  co_return mould;
}

std::string EmojisProvider::CacheKey(const std::string& emoji_address) {
  const std::string arguments[] = {emoji_address};
  // If the address can't be formatted, it serves as the key unchanged.
  return TryFormatComposite(kAddressFormat, arguments).value_or(emoji_address);
}

EmojisProvider::EmojisProvider(std::shared_ptr<engine::FrameLoop> loop,
                               std::shared_ptr<EmojiSource> source)
    : loop_(std::move(loop)),
      cache_(*loop_, std::move(source),
             std::chrono::duration_cast<engine::Seconds>(
                 std::chrono::milliseconds(kMillisecondsThresholdToLoad))) {}

engine::Task<std::shared_ptr<const EmojiMould>> EmojisProvider::GetEmojiMouldAsync(
    std::string emoji_address, engine::CancellationToken token) {
  std::string key = CacheKey(emoji_address);
  // Copied before the key is moved into the call; here the key and the address to load are the
  // same text.
  std::string address = key;
  return cache_.Get(std::move(key), std::move(address), token);
}

void EmojisProvider::ReleaseEmojiMouldByAddress(const std::string& emoji_address) {
  // Takes the plain address, as GetEmojiMouldAsync does, and forms the same key from it.
  cache_.Release(CacheKey(emoji_address));
}

EmojiAnimation::EmojiAnimation(engine::FrameLoop& loop, std::shared_ptr<const EmojiMould> mould,
                               std::function<void()> on_change)
    : loop_(loop),
      mould_(std::move(mould)),
      on_change_(std::move(on_change)),
      player_(mould_ ? mould_->skeleton.get() : nullptr) {
  // Made resting on the animation's last frame.
  if (mould_) player_.SetAnimation(mould_->idle_name, false);
  player_.MoveToEnd();
  ticking_ = loop_.Add(
      [this](const engine::FrameTime& time) {
        // A finished or empty animation skips the frame, so on_change isn't called while nothing
        // moves.
        if (!player_.Playing()) return;
        player_.Advance(time.delta);
        Changed();
      },
      "EmojiAnimation");
}

EmojiAnimation::~EmojiAnimation() {
  // The frame callback goes first, as it uses this object; ending the lifetime then cancels waits
  // started by ShowAnimationOnceTask.
  ticking_.Dispose();
  lifetime_.End();
  player_.SetEmptyAnimation();
}

void EmojiAnimation::ShowAnimationOnce() {
  // Without a mould the empty name finds no sequence, so nothing plays, but the change is still
  // reported.
  player_.SetAnimation(mould_ ? mould_->idle_name : std::string(), false);
  Changed();
}

void EmojiAnimation::ShowAnimationLoop() {
  player_.SetAnimation(mould_ ? mould_->idle_name : std::string(), true);
  Changed();
}

void EmojiAnimation::StopAnimation() {
  player_.SetEmptyAnimation();
  Changed();
}

void EmojiAnimation::SetColor(Tint tint) {
  tint_ = tint;
  Changed();
}

double EmojiAnimation::Duration() {
  // Zero stands for not yet known, so the sequence is looked up until it gives a real length,
  // which is then kept.
  if (duration_ == 0.0 && mould_ && mould_->skeleton) {
    if (const auto* sequence = mould_->skeleton->Find(mould_->idle_name)) {
      duration_ = sequence->Duration();
    }
  }
  return duration_;
}

engine::Task<void> EmojiAnimation::ShowAnimationOnceTask(engine::CancellationToken token) {
  // The wait ends early if either the caller cancels or this animation is destroyed.
  engine::CancellationSource linked =
      engine::CancellationSource::CreateLinked({token, engine::TokenOf(lifetime_)});
  const engine::CancellationToken wait_token = linked.Token();
  engine::FrameLoop& loop = loop_;
  ShowAnimationOnce();
  const engine::Seconds duration(Duration());
  auto wait = engine::Delay(loop, duration, wait_token);
  // The object may be destroyed during this wait, so no member is touched after it.
  co_await std::move(wait);
}

void EmojiProviderInstaller::InstallBindings(engine::Container& container) {
  container.Bind<EmojiSource, BuiltInEmojis>().AsSingle();
  // One shared provider means one cache for everything resolved from this container.
  container.BindInterfacesAndSelfTo<EmojisProvider>().AsSingle();
}

}  // namespace core::emoji
