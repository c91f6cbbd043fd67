// The emoji and avatar-frame providers on the virtual clock with a source the test finishes by
// hand: shared loads, the time limits, cancellation, release by name, and the race of a slow
// old frame load against a fast new one; the emoji's animation track.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/models/avatar_frame.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "kit/avatar_frames/avatar_frames.h"
#include "kit/emoji/emojis.h"

namespace core {
namespace {

using avatar_frames::AvatarFrameSprite;
using emoji::EmojiMould;

// Loads that end only when the test says so; a load never finished is a failed one.
template <class T>
class ManualSource final : public remote_assets::IRemoteAssetSource<T> {
 public:
  // The callback is stored, not called, so a request made through this source stays pending until
  // Finish runs for the same address.
  void Load(const std::string& address,
            std::function<void(std::shared_ptr<const T>)> done) override {
    loads.push_back(address);
    pending[address].push_back(std::move(done));
  }
  void Finish(const std::string& address, std::shared_ptr<const T> asset) {
    // The callbacks are moved out and the key erased before the first one runs. A callback that
    // asks for the same address again then adds to a fresh list instead of the one being walked.
    // An address with nothing pending ends up with an empty list, and nothing is called.
    auto callbacks = std::move(pending[address]);
    pending.erase(address);
    for (auto& done : callbacks) done(asset);
  }
  // Finished requests stay in this list, so its size counts the loads that reached the source, and
  // a request answered by the provider's cache does not change it.
  std::vector<std::string> loads;
  std::map<std::string, std::vector<std::function<void(std::shared_ptr<const T>)>>> pending;
};

std::shared_ptr<const AvatarFrameSprite> Frame(const std::string& name) {
  return std::make_shared<const AvatarFrameSprite>(AvatarFrameSprite{name});
}

std::shared_ptr<const EmojiMould> Mould(const std::string& address) {
  auto skeleton = std::make_shared<emoji::SkeletonData>();
  // Four frames at ten a second make 0.4 s. Each frame has its own scale, so a test can tell from
  // the pose alone which frame is showing.
  skeleton->animations.push_back(
      {"idle", 10.0, {{1.0f, 0.0f}, {1.5f, 10.0f}, {2.0f, 20.0f}, {1.2f, 30.0f}}});
  return std::make_shared<const EmojiMould>(EmojiMould{address, "x", "idle", skeleton});
}

class ProvidersTest : public ::testing::Test {
 protected:
  // The loop comes first because the members below are built on it. Members are destroyed in
  // reverse order, so it also outlives them.
  engine::FrameLoop loop_storage;
  // An aliasing pointer with an empty owner: it points at loop_storage but never deletes it, so it
  // must not be used after the fixture is gone.
  std::shared_ptr<engine::FrameLoop> loop{std::shared_ptr<engine::FrameLoop>{}, &loop_storage};
  engine::VirtualClock clock{loop_storage};
  std::shared_ptr<ManualSource<EmojiMould>> emoji_source =
      std::make_shared<ManualSource<EmojiMould>>();
  std::shared_ptr<ManualSource<AvatarFrameSprite>> frame_source =
      std::make_shared<ManualSource<AvatarFrameSprite>>();
  emoji::EmojisProvider emojis{loop, emoji_source};
  avatar_frames::AvatarFramesProvider frames{loop, frame_source};
};

TEST_F(ProvidersTest, EmojiRequestsShareOneLoadAndALoadedOneAnswersOnTheFirstCheck) {
  auto first = emojis.GetEmojiMouldAsync("laugh", {});
  auto second = emojis.GetEmojiMouldAsync("laugh", {});
  // Two requests but one address: the second joined the load already under way. The provider puts
  // "emoji/" before the name to form the address.
  EXPECT_EQ(emoji_source->loads, std::vector<std::string>{"emoji/laugh"});
  emoji_source->Finish("emoji/laugh", Mould("emoji/laugh"));
  // Finish only hands the mould over. The waiting requests look for it on a frame, so without this
  // step they would not be done yet.
  clock.Frame();
  ASSERT_TRUE(first.IsSucceeded() && second.IsSucceeded());
  // Pointers are compared here, so both callers must hold the very same mould and not equal
  // copies.
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(first.Result()->address, "emoji/laugh");
  auto again = emojis.GetEmojiMouldAsync("laugh", {});
  ASSERT_TRUE(again.IsSucceeded());  // no frame needed, no new load
  EXPECT_EQ(again.Result(), first.Result());
  EXPECT_EQ(emoji_source->loads.size(), 1u);
}

// Nothing here finishes the loads in time, so only the limits can end the requests: 8 s for a
// frame and 40 s for an emoji. Each is checked just before and just after its limit.
TEST_F(ProvidersTest, AFailedLoadEndsAsNoneAtTheLimitAndLeavesNoEntry) {
  auto emoji_task = std::make_shared<engine::Task<std::shared_ptr<const EmojiMould>>>();
  auto frame_task = std::make_shared<engine::Task<std::shared_ptr<const AvatarFrameSprite>>>();
  *emoji_task = emojis.GetEmojiMouldAsync("missing", {});
  *frame_task = frames.GetAssetAsync("missing", {});
  // An entry counts as cached from the moment of the request, before its load has ended. The emoji
  // cache is asked by full address, the frame cache by the plain name.
  EXPECT_TRUE(emojis.IsCached("emoji/missing"));
  EXPECT_TRUE(frames.IsCached("missing"));
  clock.Advance(engine::Seconds(7.9));
  EXPECT_FALSE(frame_task->IsDone());
  clock.Advance(engine::Seconds(0.2));
  ASSERT_TRUE(frame_task->IsSucceeded());
  EXPECT_EQ(frame_task->Result(), nullptr);
  EXPECT_FALSE(frames.IsCached("missing"));
  // The clock stands at 7.9 + 0.2 = 8.1 s, so this step leads to 39.9 s, just short of the emoji
  // limit, and the next one to 40.1 s.
  clock.Advance(engine::Seconds(31.8));
  EXPECT_FALSE(emoji_task->IsDone());
  clock.Advance(engine::Seconds(0.2));
  ASSERT_TRUE(emoji_task->IsSucceeded());
  EXPECT_EQ(emoji_task->Result(), nullptr);
  EXPECT_EQ(emojis.CachedCount(), 0u);
  // The late load of a dropped entry is thrown away; the next request loads again.
  emoji_source->Finish("emoji/missing", Mould("emoji/missing"));
  auto retry = emojis.GetEmojiMouldAsync("missing", {});
  // The second load proves that the late mould was not kept: had it been stored, this request
  // would have been answered from the cache and the count would still be 1.
  EXPECT_EQ(emoji_source->loads.size(), 2u);
  emoji_source->Finish("emoji/missing", Mould("emoji/missing"));
  clock.Frame();
  ASSERT_TRUE(retry.IsSucceeded());
  EXPECT_NE(retry.Result(), nullptr);
}

TEST_F(ProvidersTest, ACancelledRequestDropsTheSharedEntryButNotANewerOne) {
  engine::CancellationSource caller;
  auto cancelled = emojis.GetEmojiMouldAsync("wink", caller.Token());
  auto patient = emojis.GetEmojiMouldAsync("wink", {});
  // Only the first request carries this token. The second shares the entry but was given an empty
  // token, so it goes on waiting.
  caller.Cancel();
  clock.Frame();
  ASSERT_TRUE(cancelled.IsSucceeded());  // no error reaches the caller
  EXPECT_EQ(cancelled.Result(), nullptr);
  EXPECT_FALSE(emojis.IsCached("emoji/wink"));
  // A new request makes a new entry and loads; the old entry's waiter, left without a load,
  // gives up at its own limit without dropping the newer entry.
  auto fresh = emojis.GetEmojiMouldAsync("wink", {});
  // Both loads of this address are still pending in the source, so this one call finishes the old
  // entry's load and the new one's. Even so, only the fresh request gets the mould, because the
  // old entry has been dropped.
  emoji_source->Finish("emoji/wink", Mould("emoji/wink"));
  clock.Frame();
  ASSERT_TRUE(fresh.IsSucceeded());
  EXPECT_NE(fresh.Result(), nullptr);
  EXPECT_FALSE(patient.IsDone());
  // The patient request was made two frames earlier, so this step takes it past its own 40 s
  // limit.
  clock.Advance(engine::Seconds(40.1));
  ASSERT_TRUE(patient.IsSucceeded());
  EXPECT_EQ(patient.Result(), nullptr);
  EXPECT_TRUE(emojis.IsCached("emoji/wink"));
}

TEST_F(ProvidersTest, ReleaseByNameAndReleaseAll) {
  auto a = emojis.GetEmojiMouldAsync("love", {});
  auto b = emojis.GetEmojiMouldAsync("cool", {});
  auto f = frames.GetAssetAsync("frame_gold", {});
  auto g = frames.GetAssetAsync("frame_leaf", {});
  // The release takes the short name, while IsCached needs the address with its prefix. The
  // neighbouring entry must survive, which shows that one release does not clear the whole cache.
  emojis.ReleaseEmojiMouldByAddress("love");
  EXPECT_FALSE(emojis.IsCached("emoji/love"));
  EXPECT_TRUE(emojis.IsCached("emoji/cool"));
  frames.ReleaseAssetById("frame_gold");
  EXPECT_FALSE(frames.IsCached("frame_gold"));
  EXPECT_TRUE(frames.IsCached("frame_leaf"));
  emojis.ReleaseEmojiMoulds();
  frames.ReleaseAssets();
  EXPECT_EQ(emojis.CachedCount() + frames.CachedCount(), 0u);
  // An empty frame name is none at once and touches nothing.
  auto empty = frames.GetAssetAsync("", {});
  ASSERT_TRUE(empty.IsSucceeded());
  EXPECT_EQ(empty.Result(), nullptr);
  EXPECT_EQ(frames.CachedCount(), 0u);
  // The two loads are those of frame_gold and frame_leaf, so the empty name never reached the
  // source.
  EXPECT_EQ(frame_source->loads.size(), 2u);
}

// Each call is written down in order, with a null frame as "(hidden)", so a test can check how
// often the view was touched as well as what it showed last.
struct FakeFrameView final : avatar_frames::IAvatarFrameView {
  void SetAvatarFrame(std::shared_ptr<const AvatarFrameSprite> frame) override {
    shown.push_back(frame ? frame->name : "(hidden)");
  }
  std::vector<std::string> shown;
};

TEST_F(ProvidersTest, ANewerFrameNameWinsOverAnOlderSlowerLoad) {
  AvatarFrame player;
  player.SetAvatarFrameName("frame_gold");
  FakeFrameView view;
  engine::Disposable binding =
      avatar_frames::FramePresenter::BindFrame(view, player, frames, engine::CancellationToken{});
  player.SetAvatarFrameName("frame_leaf");
  frame_source->Finish("frame_leaf", Frame("frame_leaf"));
  clock.Frame();
  frame_source->Finish("frame_gold", Frame("frame_gold"));  // the old, slow one ends last
  clock.Frames(2);
  EXPECT_EQ(view.shown, std::vector<std::string>{"frame_leaf"});
  // A newer name that never loads hides the frame at its limit; the older one cannot come back.
  player.SetAvatarFrameName("frame_unknown");
  player.SetAvatarFrameName("");
  clock.Frame();
  // The empty name is answered at once with no frame, so the view is hidden within this one frame,
  // long before the limit of frame_unknown.
  EXPECT_EQ(view.shown, (std::vector<std::string>{"frame_leaf", "(hidden)"}));
  // Nine seconds go past the 8 s limit of the abandoned frame_unknown request. Its empty result
  // must not reach the view as a second "(hidden)".
  clock.Advance(engine::Seconds(9));
  EXPECT_EQ(view.shown.size(), 2u);
  binding.Dispose();
}

TEST_F(ProvidersTest, ADisposedPresenterLeavesTheViewAlone) {
  auto player = std::make_shared<AvatarFrame>();
  player->SetAvatarFrameName("frame_ice");
  auto view = std::make_shared<FakeFrameView>();
  // Another pointer without ownership: the provider is a member of the fixture, and the presenter
  // must not delete it.
  auto provider = std::shared_ptr<avatar_frames::IAvatarFramesProvider>(
      std::shared_ptr<avatar_frames::IAvatarFramesProvider>{}, &frames);
  avatar_frames::FramePresenter presenter(player, view, provider,
                                          std::make_shared<engine::SignalBus>());
  presenter.Initialize();
  // Disposal comes while the load is still pending. The load then finishes and two frames pass,
  // which gives a late result every chance to reach the view.
  presenter.Dispose();
  frame_source->Finish("frame_ice", Frame("frame_ice"));
  clock.Frames(2);
  EXPECT_TRUE(view->shown.empty());
}

TEST_F(ProvidersTest, TheBuiltInTablesAnswerAtOnce) {
  avatar_frames::AvatarFramesProvider built_in_frames{
      loop, std::make_shared<avatar_frames::BuiltInAvatarFrames>()};
  emoji::EmojisProvider built_in_emojis{loop, std::make_shared<emoji::BuiltInEmojis>()};
  emoji::BuiltInEmojisProvider uncached_emojis;
  for (const auto& frame : avatar_frames::BuiltInAvatarFrames::All()) {
    auto task = built_in_frames.GetAssetAsync(frame.name, {});
    // No frame is run anywhere in this test, so a task that has succeeded here was complete when
    // the call returned.
    ASSERT_TRUE(task.IsSucceeded()) << frame.name;
    EXPECT_EQ(task.Result()->name, frame.name);
  }
  for (const auto& name : emoji::BuiltInEmojis::Names()) {
    auto task = built_in_emojis.GetEmojiMouldAsync(name, {});
    ASSERT_TRUE(task.IsSucceeded()) << name;
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_FALSE(task.Result()->glyph.empty());
    EXPECT_GT(emoji::EmojiAnimation(loop_storage, task.Result(), {}).Duration(), 0.0);
    auto uncached = uncached_emojis.GetEmojiMouldAsync(name, {});
    ASSERT_TRUE(uncached.IsSucceeded() && uncached.Result() != nullptr) << name;
    EXPECT_EQ(uncached.Result()->glyph, task.Result()->glyph);
  }
  auto unknown = uncached_emojis.GetEmojiMouldAsync("no_such_emoji", {});
  ASSERT_TRUE(unknown.IsSucceeded());
  EXPECT_EQ(unknown.Result(), nullptr);
}

// The callback only counts the changes reported. The poses are read straight from the animation
// after each step of the clock.
TEST_F(ProvidersTest, TheEmojiRestsOnItsLastFramePlaysOnceLoopsAndStops) {
  int changes = 0;
  auto animation =
      std::make_unique<emoji::EmojiAnimation>(loop_storage, Mould("emoji/x"), [&] { ++changes; });
  EXPECT_DOUBLE_EQ(animation->Duration(), 0.4);
  EXPECT_FLOAT_EQ(animation->Pose().scale, 1.2f);  // made resting on the last frame
  animation->ShowAnimationOnce();
  EXPECT_FLOAT_EQ(animation->Pose().scale, 1.0f);
  // At ten frames a second, 0.15 s falls in the second frame, which holds from 0.1 to 0.2 s. The
  // scale is exactly that frame's 1.5 and is not blended towards the next one's 2.0.
  clock.Advance(engine::Seconds(0.15));
  EXPECT_FLOAT_EQ(animation->Pose().scale, 1.5f);
  clock.Advance(engine::Seconds(1));
  EXPECT_FLOAT_EQ(animation->Pose().scale, 1.2f);
  EXPECT_FALSE(animation->Track().Playing());
  animation->ShowAnimationLoop();
  // The loop is 0.4 s long, so 0.45 s is 0.05 s into the second round, where the first frame's
  // scale of 1.0 shows.
  clock.Advance(engine::Seconds(0.45));  // wrapped round into the first frame again
  EXPECT_FLOAT_EQ(animation->Pose().scale, 1.0f);
  animation->StopAnimation();
  // Stopping goes back to the default pose, unlike a finished single play, which rests on the last
  // frame.
  EXPECT_EQ(animation->Pose(), emoji::EmojiPose{});
  animation->SetColor({1.0f, 0.5f, 0.5f, 1.0f});
  EXPECT_GT(changes, 3);

  auto once = animation->ShowAnimationOnceTask({});
  // 0.3 s is short of the 0.4 s duration, and the next step brings it to 0.45 s, so the task ends
  // with the animation and not earlier.
  clock.Advance(engine::Seconds(0.3));
  EXPECT_FALSE(once.IsDone());
  clock.Advance(engine::Seconds(0.15));
  EXPECT_TRUE(once.IsSucceeded());
  auto cut = animation->ShowAnimationOnceTask({});
  // Destroying the animation must settle the open task as cancelled, or whoever awaits it would
  // wait for an end that can no longer come.
  animation.reset();  // the view goes before the animation ends
  EXPECT_TRUE(cut.IsCancelled());
}

}  // namespace
}  // namespace core
