// The shell mini game in its scene's container: the game-data reply, the entry state from the
// stars, the pick, the state routes and the leave, and the wait for the assets.

#include <gtest/gtest.h>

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
#include "collections/shell_game/shell_game_signals.h"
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

Value Table(OstrinHashtable table) {
  return Value(std::make_shared<OstrinHashtable>(std::move(table)));
}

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
  for (int i = 0; i < 3; ++i) {
    shells.push_back(Value::Array({RewardRecord(0, "coins", 100 * (i + 1))}));
  }
  OstrinHashtable reply;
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

OstrinHashtable CollectionsReply(std::optional<Value> progress) {
  OstrinHashtable reply;
  if (progress) reply.Add(Value::Byte(2), std::move(*progress));
  return reply;
}

Value Progress(int stars, int required) {
  OstrinHashtable record;
  record.Add(Value::Byte(0), Value("gifts/level4"));
  record.Add(Value::Byte(1), Value::Int(stars));
  record.Add(Value::Byte(2), Value::Int(required));
  return Table(std::move(record));
}

class FakeBoxResources final : public IBoxResources {
 public:
  bool loaded = false;
  bool IsLoaded() const override { return loaded; }
};

struct ShellGameFixture : core::testing_support::ProjectHarness {
  ShellGameFixture() : ProjectHarness("shell_game") {
    services.Bind<core::IRealtimeMessaging, core::testing_support::FakeRealtimeMessaging>()
        .FromInstance(messaging);
    for (auto name : {core::SceneNames::ShellGame, core::SceneNames::Collection}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) {
        return std::make_unique<core::testing_support::NullSceneView>();
      };
      description.installers.push_back([this, name](engine::Container& container) {
        auto& scene = *container.Resolve<engine::Scene>();
        auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
            core::testing_support::TestActivity::Mode::kInstant, std::string(name), &journal);
        core::InstallSceneSetup(
            container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
        activities[std::string(name)] = activity;
        if (name != core::SceneNames::ShellGame) return;
        ShellGameInstaller([this](engine::Container& c) {
          c.Bind<IBoxResources>().FromInstance(box);
          c.Bind<core::IShowRewardedAd>().FromInstance(advert);
        }).InstallBindings(container);
        this->scene = &container;
      });
      registry.Replace(std::string(name), std::move(description));
    }
    StartProject(core::InstallMessagingBindings, {});
    project->Resolve<core::IResponseCache>();
    recorders.Add(bus->Subscribe<core::ShellGameAssetsReadySignal>([this](auto&) { ++ready; }));
    recorders.Add(
        bus->Subscribe<core::SetTopBarSignal>([this](auto& s) { top_bars.push_back(s.bar_type); }));
    project->Resolve<core::SceneTransitionController>()->LoadAndActivate(
        core::SceneNames::ShellGame);
    Frames(10);
    game = scene->Resolve<RewardsMiniGame>();
    messaging->sent.clear();
  }
  ~ShellGameFixture() {
    recorders.Clear();
    project->Dispose();
    Shutdown();
  }

  void Deliver(std::uint8_t code, OstrinHashtable reply) {
    messaging->DeliverResponse(code, std::move(reply));
  }
  // The collections reply with that progress, then the scene's activation.
  void Enter(int stars, int required) {
    Deliver(49, CollectionsReply(Progress(stars, required)));
    bus->Fire(core::SceneActivatedSignal(std::string(core::SceneNames::ShellGame)));
  }
  template <class T>
  void Fire(T signal) {
    scene->Signals().Fire(signal);
  }
  void Frames(int count) { clock.Advance(engine::Seconds(count / 60.0)); }
  bool Shown(std::string_view name) const {
    const auto found = activities.find(std::string(name));
    if (found == activities.end()) return false;
    const auto activity = found->second.lock();
    return activity && activity->shown;
  }

  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<FakeBoxResources> box = std::make_shared<FakeBoxResources>();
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

int FirstValue(const Shell& shell) {
  return shell.rewards.at(0).Value();
}

TEST(ShellGameData, TheReplyIsAppliedInKeyOrderAndStopsAtAFault) {
  {
    ShellGameFixture f;
    f.box->loaded = false;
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
    EXPECT_EQ(f.game->WinShellIndex(), 2);
    EXPECT_EQ(f.game->NewStartBalance(), 1);

    // Without key 0 nothing at all is applied.
    f.game->SetLevel(9);
    f.Deliver(55, GameData(0, 7, /*drop=*/0));
    EXPECT_EQ(f.game->Shells().Count(), 3u);
    EXPECT_EQ(f.game->Level(), 9);

    // A nil key 0 empties the shells; the rest still applies.
    auto nil_shells = GameData(1, 5);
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
  for (const Case& c : {Case{5, 5, S::ReadyToShuffle}, Case{4, 5, S::IncompleteStars}}) {
    ShellGameFixture f;
    f.Enter(c.stars, c.required);
    EXPECT_EQ(f.game->CurrentState(), c.expected) << c.stars << "/" << c.required;
    EXPECT_EQ(f.game->CurrentBoxPreviewAddress().Get(), "gifts/level4");
    ASSERT_FALSE(f.top_bars.empty());
    EXPECT_EQ(f.top_bars.back(), core::BarType::Hidden);
  }
  // Without the progress record the stars stay, and the state still follows them.
  ShellGameFixture f;
  f.Enter(6, 5);
  f.game->SetCurrentStars(2);
  f.Deliver(49, CollectionsReply(std::nullopt));
  f.bus->Fire(core::SceneActivatedSignal(std::string(core::SceneNames::ShellGame)));
  EXPECT_EQ(f.game->CurrentStars(), 2);
  EXPECT_EQ(f.game->CurrentState(), S::IncompleteStars);
}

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

  f.Fire(RewardPlacementEndedSignal{});
  EXPECT_EQ(f.game->CurrentState(), S::Shuffling);
  f.Fire(ShufflingEndedSignal{});
  ASSERT_EQ(f.game->CurrentState(), S::ReadyToPick);

  // An advert without its reward returns to the pick with nothing credited.
  f.Fire(BoxClickedSignal{1});
  EXPECT_EQ(f.game->CurrentState(), S::Picking);
  f.Fire(BoxClickedSignal{2});  // a second tap while picking starts nothing
  ASSERT_EQ(f.advert->placements, std::vector<std::string>{"_shellgame"});
  f.advert->Finish(AdStatus::Skipped);
  f.Frames(2);
  EXPECT_EQ(f.game->CurrentState(), S::ReadyToPick);
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(f.game->CurrentStars(), 5);
  EXPECT_EQ(f.game->SelectedRewardIndex(), 1);

  // With the reward, box 0 shows shell 2's prize and the stars drop to the balance after.
  f.Fire(BoxClickedSignal{0});
  f.advert->Finish(AdStatus::Ended);
  f.Frames(2);
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].at(0).Value(), 300);
  EXPECT_EQ(f.game->SelectedRewardIndex(), 0);
  EXPECT_EQ(f.game->CurrentStars(), 1);
  recording.Dispose();
}

TEST(ShellGameLeave, BackIsRefusedWhileTheBoxesMoveAndTheRevealLeavesForTheCollection) {
  ShellGameFixture f;
  f.Enter(5, 5);
  for (S refused : {S::ReadyToShuffle, S::Shuffling, S::Picking}) {
    f.game->SetCurrentState(refused);
    f.Fire(core::HardwareBackPressSignal{});
    f.Frames(30);
    EXPECT_TRUE(f.Shown(core::SceneNames::ShellGame)) << static_cast<int>(refused);
    EXPECT_FALSE(f.Shown(core::SceneNames::Collection));
  }
  f.game->SetCurrentState(S::Picking);
  f.Fire(ReadyToLeaveAfterClaimingSignal{});
  EXPECT_EQ(f.game->CurrentState(), S::Finish);
  f.Frames(30);
  EXPECT_TRUE(f.Shown(core::SceneNames::Collection));
  EXPECT_FALSE(f.Shown(core::SceneNames::ShellGame));
}

TEST(ShellGameAssets, EachReplyWaitsAtMostTenSecondsForTheBoxArtAndThePrizes) {
  ShellGameFixture f;
  // Ready at once: one signal per reply.
  f.box->loaded = true;
  f.Deliver(55, GameData(0, 0));
  f.Deliver(55, GameData(0, 0));
  f.Frames(2);
  EXPECT_EQ(f.ready, 2);

  // A prize sprite still loading holds the signal back; ten seconds later the wait gives up.
  struct Loader final : IAssetLoad {
    bool loaded = false;
    bool IsLoaded() const override { return loaded; }
  };
  auto sprite = std::make_shared<Loader>();
  f.scene->Resolve<ResourceLoadingWatcher>()->SetBoxContentLoaders({sprite});
  f.Deliver(55, GameData(0, 0));
  f.Frames(9 * 60);
  EXPECT_EQ(f.ready, 2);
  f.Frames(2 * 60);
  sprite->loaded = true;
  f.Frames(10);
  EXPECT_EQ(f.ready, 2);

  // Loaded within the time: the signal comes.
  f.Deliver(55, GameData(0, 0));
  f.Frames(2);
  EXPECT_EQ(f.ready, 3);
}

}  // namespace
}  // namespace collections
