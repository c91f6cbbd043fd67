// The shell mini game in its scene's container: the game-data reply, the entry state from the
// stars, the pick, the state routes and the leave, and the wait for the assets.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collections/shell_game/resource_loading_watcher.h"
#include "collections/shell_game/rewards_mini_game.h"
#include "collections/shell_game/shell_game_installer.h"
#include "collections/shell_game/shell_game_offer.h"
#include "collections/shell_game/shell_game_signals.h"
#include "collections/views/shell_game/mini_game_view.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/testing/fake_rewarded_ad.h"
#include "core/testing/project_harness.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"
#include "ostrin/value.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace collections {
namespace {

using core::AdStatus;
using core::RewardType;
using ostrin::OstrinHashtable;
using ostrin::Value;
using S = MiniGameState;

// Wraps a hashtable as a Value behind a shared pointer, the form in which records nest inside
// replies and arrays here. The table is moved in, so the caller's copy must not be used
// afterwards.
Value Table(OstrinHashtable table) {
  return Value(std::make_shared<OstrinHashtable>(std::move(table)));
}

// One reward as the reply nests it, under the byte keys 0, 1 and 2. The type is narrowed to a
// byte, so it has to stay within 0 to 255.
Value RewardRecord(int type, const std::string& name, int value) {
  OstrinHashtable record;
  record.Add(Value::Byte(0), Value::Byte(static_cast<std::uint8_t>(type)));
  record.Add(Value::Byte(1), Value(name));
  record.Add(Value::Byte(2), Value::Int(value));
  return Table(std::move(record));
}

// The game-data reply: three shells of one coin reward each (100, 200, 300), a pack as the
// highest drop, level 4, the winning shell and the stars after. `drop` leaves that key out.
OstrinHashtable GameData(int win_index, int stars_after, int drop = -1) {
  ostrin::ObjectArray shells;
  // The coin amount identifies the shell in later checks: index 0 holds 100, index 1 holds 200 and
  // index 2 holds 300.
  for (int i = 0; i < 3; ++i) {
    shells.push_back(Value::Array({RewardRecord(0, "coins", 100 * (i + 1))}));
  }
  OstrinHashtable reply;
  // Every key goes through this filter, so one argument can remove one field while the rest of the
  // reply stays well formed. The default drop of -1 equals no key, so nothing is left out.
  const auto put = [&](int key, Value value) {
    if (key != drop) reply.Add(Value::Byte(static_cast<std::uint8_t>(key)), std::move(value));
  };
  put(0, Value::Array(std::move(shells)));
  put(1, Value::Array({RewardRecord(5, "gold_pack", 1)}));
  put(2, Value::Short(4));
  put(3, Value("gifts/level5"));
  put(4, Value("boxes/level4"));
  put(5, Value::Byte(static_cast<std::uint8_t>(win_index)));
  put(6, Value::Int(stars_after));
  return reply;
}

// With nullopt key 2 is missing from the reply altogether, which is not the same as a key holding
// a nil value.
OstrinHashtable CollectionsReply(std::optional<Value> progress) {
  OstrinHashtable reply;
  if (progress) reply.Add(Value::Byte(2), std::move(*progress));
  return reply;
}

// The record that sits under key 2 of a collections reply: gift address, stars held and stars
// required, in that key order.
Value Progress(int stars, int required) {
  OstrinHashtable record;
  record.Add(Value::Byte(0), Value("gifts/level4"));
  record.Add(Value::Byte(1), Value::Int(stars));
  record.Add(Value::Byte(2), Value::Int(required));
  return Table(std::move(record));
}

// A load whose completion the test decides. It starts unfinished, so a test that wants the ready
// signal has to set the flag on the loads involved.
struct FakeLoad final : IAssetLoad {
  bool loaded = false;
  bool IsLoaded() const override { return loaded; }
};

// Every call as text, and the loads the watcher reads.
struct FakeMiniGameView final : views::IMiniGameView {
  void SetDelegate(views::IMiniGameViewDelegate* d) override { delegate = d; }
  void SetState(MiniGameState state) override {
    // The number is the enum's own value: the screen test expects 1 for ReadyToShuffle and 3 for
    // ReadyToPick. Reordering the enum breaks those checks.
    last_state = static_cast<int>(state);
    calls.push_back("state " + std::to_string(last_state));
  }
  void SetStarsProgress(int current, int required) override {
    calls.push_back("stars " + std::to_string(current) + "/" + std::to_string(required));
  }
  void SetRewards(const std::array<views::PrizeList, 3>& lists) override {
    std::string text = "boxes";
    // Only the first prize of each box is recorded, and at(0) throws if a box arrives empty. Three
    // boxes of 100, 200 and 300 coins become "boxes 100 200 300".
    for (const auto& list : lists) text += " " + std::to_string(list.at(0).value);
    calls.push_back(text);
  }
  void SetRewardByIndex(int index, const views::PrizeList& prizes) override {
    calls.push_back("box " + std::to_string(index) + " gets " + std::to_string(prizes.at(0).value));
  }
  void SelectReward(int index) override { calls.push_back("reveal " + std::to_string(index)); }
  void ClearHighestDrop() override { calls.push_back("drop cleared"); }
  void AddHighestDrop(const views::PrizeViewData& prize) override {
    calls.push_back("drop " + prize.name);
  }
  void SetLevelText(const std::string& text) override { calls.push_back("level " + text); }
  // The panel flag and the addresses below keep just their latest value and leave no entry in
  // calls, so their order against other calls can't be checked.
  void SetBottomPanelShown(bool shown) override { bottom_panel = shown; }
  void SetLeftGift(const std::string& address) override { left_gift = address; }
  void SetRightGift(const std::string& address) override { right_gift = address; }
  void SetBoxArt(const std::string& address) override { box_art = address; }
  std::shared_ptr<const IAssetLoad> BoxArtLoad() const override { return box; }
  // The art and the single prize sprite are separate loads, so a test can hold back either one
  // alone.
  std::vector<std::shared_ptr<const IAssetLoad>> BoxContentLoads() const override {
    return {sprite};
  }
  // Matches a whole entry anywhere in the list and says nothing about order or repeats. Entries
  // stay until a test clears them, so an old call can satisfy a later check.
  bool Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  views::IMiniGameViewDelegate* delegate = nullptr;
  std::vector<std::string> calls;
  // -1 stands for no state received yet.
  int last_state = -1;
  bool bottom_panel = false;
  std::string left_gift, right_gift, box_art;
  // The loads are shared, not copied: flipping loaded here is seen by whoever already obtained the
  // pointer through BoxArtLoad or BoxContentLoads.
  std::shared_ptr<FakeLoad> box = std::make_shared<FakeLoad>();
  std::shared_ptr<FakeLoad> sprite = std::make_shared<FakeLoad>();
};

// Keeps the last stars text and requesting flag for the tests, and the delegate through which they
// press the bar. Address and visibility are ignored.
struct FakeGiftBar final : views::IGiftBarView {
  void SetDelegate(views::IGiftBarViewDelegate* d) override { delegate = d; }
  void SetStars(int current, int total) override {
    stars = std::to_string(current) + "/" + std::to_string(total);
  }
  void SetRequesting(bool value) override { requesting = value; }
  void SetRewardAddress(const std::string&) override {}
  void SetVisible(bool) override {}
  views::IGiftBarViewDelegate* delegate = nullptr;
  std::string stars;
  bool requesting = false;
};

// Runs the real installers of the mini game and of the collection's offer inside a project
// harness, with fakes for messaging, views and the advert. Both scenes are registered whichever
// one starts, since the flows move between them. Tests push replies with Deliver, raise signals on
// the project bus or on the game scene's own bus, let time pass with Frames, then read the model,
// the fakes or Shown.
struct ShellGameFixture : core::testing_support::ProjectHarness {
  // The scene shown first: the mini game itself, or the collection that offers it.
  explicit ShellGameFixture(std::string_view start = core::SceneNames::ShellGame)
      : ProjectHarness("shell_game") {
    // The fake is bound before StartProject, so the messaging bindings installed there find it in
    // place of a real connection.
    services.Bind<core::IRealtimeMessaging, core::testing_support::FakeRealtimeMessaging>()
        .FromInstance(messaging);
    for (auto name : {core::SceneNames::ShellGame, core::SceneNames::Collection}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) {
        return std::make_unique<core::testing_support::NullSceneView>();
      };
      // This runs when a scene is loaded, after the loop has ended, so name is captured by value.
      // It also stores pointers into the fixture, which therefore has to outlive the project.
      description.installers.push_back([this, name](engine::Container& container) {
        auto& scene = *container.Resolve<engine::Scene>();
        auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
            core::testing_support::TestActivity::Mode::kInstant, std::string(name), &journal);
        core::InstallSceneSetup(
            container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
        // Held weakly, so the map doesn't keep the activity of an unloaded scene alive. Loading
        // the scene again replaces the entry.
        activities[std::string(name)] = activity;
        if (name == core::SceneNames::Collection) {
          ShellGameOfferInstaller([this](engine::Container& c) {
            c.Bind<views::IGiftBarView>().FromInstance(gift_bar);
          }).InstallBindings(container);
          collection = &container;
          // The collection gets only the offer's bindings. Without this return it would also
          // install the game's and set the scene pointer to the wrong container.
          return;
        }
        ShellGameInstaller([this](engine::Container& c) {
          c.Bind<views::IMiniGameView>().FromInstance(view);
          c.Bind<core::IShowRewardedAd>().FromInstance(advert);
        }).InstallBindings(container);
        // Stays null until the game scene is installed, so a fixture started in the collection has
        // no scene before the gift bar is pressed.
        this->scene = &container;
      });
      registry.Replace(std::string(name), std::move(description));
    }
    StartProject(core::InstallMessagingBindings, {});
    // The result is dropped on purpose: resolving the cache here makes sure it exists before a
    // test delivers its first reply.
    project->Resolve<core::IResponseCache>();
    // The recorders subscribe before the scene is loaded, so signals fired during loading are
    // counted as well.
    recorders.Add(bus->Subscribe<core::ShellGameAssetsReadySignal>([this](auto&) { ++ready; }));
    recorders.Add(
        bus->Subscribe<core::SetTopBarSignal>([this](auto& s) { top_bars.push_back(s.bar_type); }));
    project->Resolve<core::SceneTransitionController>()->LoadAndActivate(start);
    Frames(10);
    // Resolved once, here. A fixture started in the collection keeps a null game even after the
    // game scene loads, and its tests must resolve the game from scene instead.
    if (scene != nullptr) game = scene->Resolve<RewardsMiniGame>();
    // Drops what loading may have sent, so SentOperations lists only what the test itself causes.
    messaging->sent.clear();
  }
  // The recorders capture this, so they are released first. The project is disposed next, while
  // the fakes it was given are still alive, because members are destroyed only after this body.
  ~ShellGameFixture() {
    recorders.Clear();
    project->Dispose();
    Shutdown();
  }

  // The tests use code 55 for the game data and code 49 for the collections reply.
  void Deliver(std::uint8_t code, OstrinHashtable reply) {
    messaging->DeliverResponse(code, std::move(reply));
  }
  // The collections reply with that progress, then the scene's activation.
  void Enter(int stars, int required) {
    // The reply has to come before the activation, so that the stars are already there when the
    // entry state is chosen from them.
    Deliver(49, CollectionsReply(Progress(stars, required)));
    bus->Fire(core::SceneActivatedSignal(std::string(core::SceneNames::ShellGame)));
  }
  template <class T>
  void Fire(T signal) {
    // Goes to the game scene's own signals, not to the project bus, so it needs the game scene
    // loaded; scene is dereferenced unchecked.
    scene->Signals().Fire(signal);
  }
  // Sixty frames make one second, so Frames(30) is half a second. Dividing by 60.0 matters: with
  // integers, Frames(2) would advance by nothing.
  void Frames(int count) { clock.Advance(engine::Seconds(count / 60.0)); }
  // False also for a scene that was never loaded and for one whose activity has been destroyed, so
  // it can be asked about either scene at any time.
  bool Shown(std::string_view name) const {
    const auto found = activities.find(std::string(name));
    if (found == activities.end()) return false;
    const auto activity = found->second.lock();
    return activity && activity->shown;
  }

  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<FakeMiniGameView> view = std::make_shared<FakeMiniGameView>();
  std::shared_ptr<FakeGiftBar> gift_bar = std::make_shared<FakeGiftBar>();
  engine::Container* collection = nullptr;
  std::shared_ptr<core::testing_support::FakeRewardedAd> advert =
      std::make_shared<core::testing_support::FakeRewardedAd>();
  std::shared_ptr<RewardsMiniGame> game;
  engine::Container* scene = nullptr;
  core::testing_support::Journal journal;
  std::map<std::string, std::weak_ptr<core::testing_support::TestActivity>> activities;
  std::vector<core::BarType> top_bars;
  int ready = 0;
  engine::CompositeDisposable recorders;
};

// Reads the amount that tells the shells apart; at(0) throws for a shell without rewards.
int FirstValue(const Shell& shell) {
  return shell.rewards.at(0).Value();
}

// All replies go to the same game, one after another. What is left over from an earlier reply
// shows how far the later one was applied.
TEST(ShellGameData, TheReplyIsAppliedInKeyOrderAndStopsAtAFault) {
  {
    ShellGameFixture f;
    f.Deliver(55, GameData(2, 1));
    ASSERT_EQ(f.game->Shells().Count(), 3u);
    EXPECT_EQ(FirstValue(f.game->Shells()[2]), 300);
    ASSERT_EQ(f.game->HighestPossibleDrop().Count(), 1u);
    EXPECT_EQ(f.game->HighestPossibleDrop()[0].Name(), "gold_pack_s");  // packs get the suffix
    EXPECT_EQ(f.game->Shells()[0].rewards[0].Name(), "coins");
    EXPECT_EQ(f.game->Level(), 4);
    EXPECT_EQ(f.game->NextBoxPreviewAddress().Get(), "gifts/level5");
    EXPECT_EQ(f.game->BoxDataAddress().Get(), "boxes/level4");
    EXPECT_EQ(f.game->WinShellIndex(), 2);
    EXPECT_EQ(f.game->NewStartBalance(), 1);

    // A missing key 4 leaves what came before it applied and stops there.
    f.Deliver(55, GameData(0, 7, /*drop=*/4));
    EXPECT_EQ(f.game->NextBoxPreviewAddress().Get(), "gifts/level5");
    // The faulty reply carried winning index 0 and 7 stars under keys 5 and 6. Both come after the
    // missing key 4, so the earlier 2 and 1 remain.
    EXPECT_EQ(f.game->WinShellIndex(), 2);
    EXPECT_EQ(f.game->NewStartBalance(), 1);

    // Without key 0 nothing at all is applied.
    f.game->SetLevel(9);
    f.Deliver(55, GameData(0, 7, /*drop=*/0));
    EXPECT_EQ(f.game->Shells().Count(), 3u);
    EXPECT_EQ(f.game->Level(), 9);

    // A nil key 0 empties the shells; the rest still applies.
    auto nil_shells = GameData(1, 5);
    // The key is removed and added again with an empty Value, so it is present but nil. That
    // separates this case from the missing key above, which stops everything.
    nil_shells.Remove(Value::Byte(0));
    nil_shells.Add(Value::Byte(0), Value());
    f.Deliver(55, std::move(nil_shells));
    EXPECT_EQ(f.game->Shells().Count(), 0u);
    EXPECT_EQ(f.game->WinShellIndex(), 1);
  }
}

TEST(ShellGameEntry, TheStarsChooseTheFirstStateAndTheBarsHide) {
  struct Case {
    int stars, required;
    S expected;
  };
  // The two cases sit on either side of the limit: having exactly the required stars, 5 of 5, is
  // enough, and one fewer is not.
  for (const Case& c : {Case{5, 5, S::ReadyToShuffle}, Case{4, 5, S::IncompleteStars}}) {
    // A new fixture for each case, so neither the state nor the recorded bars carry over.
    ShellGameFixture f;
    f.Enter(c.stars, c.required);
    EXPECT_EQ(f.game->CurrentState(), c.expected) << c.stars << "/" << c.required;
    EXPECT_EQ(f.game->CurrentBoxPreviewAddress().Get(), "gifts/level4");
    // Must stop the test when nothing was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(f.top_bars.empty());
    EXPECT_EQ(f.top_bars.back(), core::BarType::Hidden);
  }
  // Without the progress record the stars stay, and the state still follows them.
  ShellGameFixture f;
  // Starts above the requirement, with 6 of 5. The stars are then set to 2 by hand, and the
  // required 5 from this reply is still in force, so 2 of 5 gives IncompleteStars.
  f.Enter(6, 5);
  f.game->SetCurrentStars(2);
  f.Deliver(49, CollectionsReply(std::nullopt));
  f.bus->Fire(core::SceneActivatedSignal(std::string(core::SceneNames::ShellGame)));
  EXPECT_EQ(f.game->CurrentStars(), 2);
  EXPECT_EQ(f.game->CurrentState(), S::IncompleteStars);
}

// Walks one game through its whole round: shuffle, a pick whose advert is skipped, then a pick
// whose advert ends. The winning index (2) and the rewarded tap (box 0) differ on purpose, so
// mixing up the two indices would show.
TEST(ShellGamePick, TheWinningShellShowsInTheTappedBoxOnlyAfterTheAdvertsReward) {
  ShellGameFixture f;
  f.Deliver(55, GameData(/*win_index=*/2, /*stars_after=*/1));
  f.Enter(5, 5);
  std::vector<std::vector<core::Reward>> published;
  auto recording = f.game->SelectedShellRewards().Subscribe(
      [&](const std::vector<core::Reward>& r) { published.push_back(r); });

  // Not yet pickable: a tap does nothing.
  f.Fire(BoxClickedSignal{0});
  EXPECT_TRUE(f.advert->placements.empty());

  // The two signals have to come in this order: the end of the placement starts the shuffle, and
  // the end of the shuffle opens the pick.
  f.Fire(RewardPlacementEndedSignal{});
  EXPECT_EQ(f.game->CurrentState(), S::Shuffling);
  f.Fire(ShufflingEndedSignal{});
  ASSERT_EQ(f.game->CurrentState(), S::ReadyToPick);

  // An advert without its reward returns to the pick with nothing credited.
  f.Fire(BoxClickedSignal{1});
  EXPECT_EQ(f.game->CurrentState(), S::Picking);
  f.Fire(BoxClickedSignal{2});  // a second tap while picking starts nothing
  // Two taps, one advert: the tap on box 2 arrived during Picking and asked for no second
  // placement.
  ASSERT_EQ(f.advert->placements, std::vector<std::string>{"_shellgame"});
  f.advert->Finish(AdStatus::Skipped);
  // The advert's result is followed up over the next frames, so a little time has to pass before
  // the state is read.
  f.Frames(2);
  EXPECT_EQ(f.game->CurrentState(), S::ReadyToPick);
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(f.game->CurrentStars(), 5);
  // Still box 1: the ignored tap on 2 did not overwrite the choice, and the skipped advert did not
  // reset it.
  EXPECT_EQ(f.game->SelectedRewardIndex(), 1);

  // With the reward, box 0 shows shell 2's prize and the stars drop to the balance after.
  f.Fire(BoxClickedSignal{0});
  f.advert->Finish(AdStatus::Ended);
  f.Frames(2);
  ASSERT_EQ(published.size(), 1u);
  // Shell 2 holds 100 * (2 + 1) = 300. Had the tapped box's own shell been used, this would be
  // 100.
  EXPECT_EQ(published[0].at(0).Value(), 300);
  EXPECT_EQ(f.game->SelectedRewardIndex(), 0);
  // The 1 is the stars-after value from the game data, set in place of the 5 rather than
  // subtracted from it.
  EXPECT_EQ(f.game->CurrentStars(), 1);
  // The subscription writes into a local, while the fixture was declared first and so outlives it;
  // it has to end before published is destroyed.
  recording.Dispose();
}

TEST(ShellGameLeave, BackIsRefusedWhileTheBoxesMoveAndTheRevealLeavesForTheCollection) {
  ShellGameFixture f;
  f.Enter(5, 5);
  // The states are set directly, so each refusal is checked without playing up to it.
  for (S refused : {S::ReadyToShuffle, S::Shuffling, S::Picking}) {
    f.game->SetCurrentState(refused);
    f.Fire(core::HardwareBackPressSignal{});
    // Half a second, the same time the successful leave below is given, so a transition that had
    // wrongly started would be visible.
    f.Frames(30);
    EXPECT_TRUE(f.Shown(core::SceneNames::ShellGame)) << static_cast<int>(refused);
    EXPECT_FALSE(f.Shown(core::SceneNames::Collection));
  }
  f.game->SetCurrentState(S::Picking);
  // The signal first moves the state to Finish and then leads to the collection; the state is
  // checked at once, the scene change only after some frames.
  f.Fire(ReadyToLeaveAfterClaimingSignal{});
  EXPECT_EQ(f.game->CurrentState(), S::Finish);
  f.Frames(30);
  EXPECT_TRUE(f.Shown(core::SceneNames::Collection));
  EXPECT_FALSE(f.Shown(core::SceneNames::ShellGame));
}

TEST(ShellGameAssets, EachReplyWaitsAtMostTenSecondsForTheBoxArtAndThePrizes) {
  ShellGameFixture f;
  // Ready at once: one signal per reply.
  f.view->box->loaded = true;
  f.view->sprite->loaded = true;
  f.Deliver(55, GameData(0, 0));
  f.Deliver(55, GameData(0, 0));
  f.Frames(2);
  EXPECT_EQ(f.ready, 2);

  // A prize sprite still loading holds the signal back; ten seconds later the wait gives up.
  auto& sprite = f.view->sprite;
  sprite->loaded = false;
  f.Deliver(55, GameData(0, 0));
  // Nine seconds are still inside the limit; the two added below make eleven, which is past it.
  f.Frames(9 * 60);
  EXPECT_EQ(f.ready, 2);
  f.Frames(2 * 60);
  // The sprite finishes only after the wait has expired. The count stays at 2, so a late load does
  // not revive an abandoned wait; only a new reply starts another.
  sprite->loaded = true;
  f.Frames(10);
  EXPECT_EQ(f.ready, 2);

  // Loaded within the time: the signal comes.
  f.Deliver(55, GameData(0, 0));
  f.Frames(2);
  EXPECT_EQ(f.ready, 3);

  // Without the box art nothing is ever ready.
  f.view->box->loaded = false;
  f.Deliver(55, GameData(0, 0));
  // Eleven seconds, beyond the limit, so the missing signal isn't just one that is still to come.
  f.Frames(11 * 60);
  EXPECT_EQ(f.ready, 3);
}

TEST(ShellGameScreen, TheModelReachesTheViewAndTheViewsEndsDriveTheGame) {
  ShellGameFixture f;
  auto& view = *f.view;
  // Level 0 hides the level panel.
  EXPECT_FALSE(view.bottom_panel);

  // The boxes fill when the third shell arrives, with the first three; the drop and gifts too.
  f.Deliver(55, GameData(/*win_index=*/1, /*stars_after=*/0));
  EXPECT_TRUE(view.Called("boxes 100 200 300"));
  EXPECT_TRUE(view.Called("drop gold_pack_s"));
  EXPECT_TRUE(view.Called("level Level 4"));
  EXPECT_TRUE(view.bottom_panel);
  EXPECT_EQ(view.right_gift, "gifts/level5");
  EXPECT_EQ(view.box_art, "boxes/level4");
  // Cleared so that the box fill of the first reply can't be mistaken for one caused by the short
  // reply.
  view.calls.clear();
  auto short_reply = GameData(1, 0);
  short_reply.Remove(Value::Byte(0));
  ostrin::ObjectArray two;
  for (int i = 0; i < 2; ++i) two.push_back(Value::Array({RewardRecord(0, "coins", 7)}));
  short_reply.Add(Value::Byte(0), Value::Array(std::move(two)));
  f.Deliver(55, std::move(short_reply));
  // rfind with position 0 yields 0 only if the text begins with "boxes", so this rejects a fill
  // with any values. Two shells are not enough to fill three boxes.
  for (const auto& call : view.calls) EXPECT_NE(call.rfind("boxes", 0), 0u) << call;
  // Brings back three shells with winning index 1, which the pick at the end of the test relies
  // on.
  f.Deliver(55, GameData(1, 0));

  f.Enter(5, 5);
  EXPECT_TRUE(view.Called("stars 5/5"));
  EXPECT_EQ(view.left_gift, "gifts/level4");
  EXPECT_EQ(view.last_state, 1);

  // Each animated state's end moves the game on; the back button is the back key.
  view.delegate->OnStateFinished(S::ReadyToShuffle);
  EXPECT_EQ(f.game->CurrentState(), S::Shuffling);
  view.delegate->OnStateFinished(S::IncompleteStars);  // ignored
  EXPECT_EQ(f.game->CurrentState(), S::Shuffling);
  view.delegate->OnStateFinished(S::Shuffling);
  ASSERT_EQ(f.game->CurrentState(), S::ReadyToPick);
  EXPECT_EQ(view.last_state, 3);

  // A press picks; the advert's reward reveals the winning shell in the pressed box.
  f.advert->immediate = AdStatus::Ended;
  view.delegate->OnBoxPressed(2);
  f.Frames(2);
  // The position is needed, not just the presence: the box must receive its prize directly before
  // it is revealed. Winning index 1 gives 200, shown in pressed box 2. Both asserts guard the
  // dereference of gets + 1.
  const auto gets = std::find(view.calls.begin(), view.calls.end(), "box 2 gets 200");
  ASSERT_NE(gets, view.calls.end());
  ASSERT_NE(gets + 1, view.calls.end());
  EXPECT_EQ(*(gets + 1), "reveal 2");
  // 0 is the stars-after value of the last game data; 5 is the requirement from the progress
  // record.
  EXPECT_TRUE(view.Called("stars 0/5"));
  view.delegate->OnStateFinished(S::Picking);
  f.Frames(30);
  EXPECT_TRUE(f.Shown(core::SceneNames::Collection));
}

TEST(ShellGameOffer, TheGiftBarShowsTheStarsAndOpensTheGameOnceItsAssetsAreReady) {
  ShellGameFixture f(core::SceneNames::Collection);
  // Showing the collection asks for the progress; any collections reply fills the bar.
  EXPECT_EQ(f.messaging->SentOperations(), std::vector<std::uint8_t>{});
  f.bus->Fire(core::ActivateSceneSignal(std::string(core::SceneNames::Collection)));
  EXPECT_EQ(f.messaging->SentOperations(), std::vector<std::uint8_t>{49});
  f.Deliver(49, CollectionsReply(Progress(3, 5)));
  EXPECT_EQ(f.gift_bar->stars, "3/5");

  // A tap loads the game hidden, marks the offer preparing and asks the game for its data.
  f.messaging->sent.clear();
  // The loads are finished before the tap, so the game's own data reply is the only thing still
  // awaited.
  f.view->box->loaded = true;
  f.view->sprite->loaded = true;
  f.gift_bar->delegate->OnGiftBarPressed();
  f.Frames(10);
  EXPECT_TRUE(f.gift_bar->requesting);
  EXPECT_EQ(f.messaging->SentOperations(), std::vector<std::uint8_t>{55});
  // The collection stays on screen while the game loads behind it; the hand-over waits for the
  // ready signal.
  EXPECT_TRUE(f.Shown(core::SceneNames::Collection));
  EXPECT_FALSE(f.Shown(core::SceneNames::ShellGame));

  // The game's reply and loaded assets hand the collection over to it.
  f.Deliver(55, GameData(0, 0));
  f.Frames(30);
  EXPECT_TRUE(f.Shown(core::SceneNames::ShellGame));
  EXPECT_FALSE(f.Shown(core::SceneNames::Collection));
  // The 3 stars came with the collections reply, delivered before the game scene existed, so they
  // have to reach the game from outside its scene.
  EXPECT_EQ(f.scene->Resolve<RewardsMiniGame>()->CurrentStars(), 3);

  // Leaving returns to the collection, which is ready again once shown.
  f.bus->Fire(core::HardwareBackPressSignal{});
  f.Frames(30);
  EXPECT_TRUE(f.Shown(core::SceneNames::Collection));
  EXPECT_FALSE(f.gift_bar->requesting);
}

TEST(ShellGameOffer, AReadySignalOutsideTheCollectionMovesNothingAndAFaultyRecordStopsThere) {
  ShellGameFixture f(core::SceneNames::Collection);
  f.view->box->loaded = true;
  f.gift_bar->delegate->OnGiftBarPressed();
  f.Frames(10);
  // The collection's context ends (the player moved on) before the game is ready.
  f.project->Resolve<core::IContextManger>()->DeactivateContext(core::ExecutionContext::Collection);
  f.Deliver(55, GameData(0, 0));
  f.Frames(30);
  EXPECT_FALSE(f.Shown(core::SceneNames::ShellGame));

  // A collections reply whose stars are faulty keeps the gift's address and the old stars.
  auto progress = std::make_shared<ShellGameProgress>();
  OstrinHashtable record;
  record.Add(Value::Byte(0), Value("gifts/level9"));
  // Text where a number belongs makes key 1 the faulty one, with a good key on either side of it.
  record.Add(Value::Byte(1), Value("many"));
  record.Add(Value::Byte(2), Value::Int(5));
  f.Deliver(49, CollectionsReply(Table(std::move(record))));
  HandleOfferProgressCommand handle(f.project->Resolve<core::IResponseCache>(), progress);
  // Set before the command runs, so a fault that reset or overwrote the stars would be seen.
  progress->SetCurrent(2);
  EXPECT_FALSE(handle.Execute().IsSuccess());
  EXPECT_EQ(progress->RewardAddress().Get(), "gifts/level9");
  EXPECT_EQ(progress->Current(), 2);
  // The record did carry a total of 5, but under key 2, after the fault, so it is never reached
  // and the total keeps its initial 0.
  EXPECT_EQ(progress->Total(), 0);
}

}  // namespace
}  // namespace collections
