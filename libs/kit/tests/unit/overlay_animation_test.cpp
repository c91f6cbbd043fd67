// Flying rewards: the waypoint maths as a table, the edge-triggered command and presenter, and
// the animator's schedule, pool and sound on the virtual clock with fake icons.

#include "kit/overlay_animation/overlay_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/effect_signals.h"
#include "engine/container.h"
#include "engine/frame_loop.h"

namespace core::overlay_animation {
namespace {

using engine::Vec3;

// Tests flying reward icons from the inside out: first the three path points as plain maths, then
// the route from a fired signal through the installed bindings to a recording animator, and last
// the real animator over a pool of fake icons. The first two need no clock. In the animator tests
// time passes when a test advances the virtual clock, and each test then reads position, opacity
// and activity straight from the pooled icons. A fake player records the sounds, so starting a
// flight and hearing it can be checked apart.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(OverlayWaypointsTest, TheMiddlePointBendsAQuarterTurnAnticlockwise) {
  struct Row {
    Vec3 start, final_position;
    double bend;
    Vec3 middle;
  };
  const Row rows[] = {
      {{0, 0, 0}, {10, 0, 0}, 0.5, {5, 5, 0}},    // to the right: bends up
      {{0, 0, 0}, {0, 10, 0}, 0.5, {-5, 5, 0}},   // upwards: bends left
      {{2, 2, 0}, {2, 2, 0}, 0.7, {2, 2, 0}},     // start on the target: a point
      {{0, 0, 0}, {10, 0, 0}, -0.2, {5, -2, 0}},  // a negative bend goes the other way
      {{0, 0, 3}, {10, 0, 3}, 0.0, {5, 0, 3}},    // no bend: the straight midpoint
      {{-4, 6, 0}, {4, 0, 0}, 1.0, {6, 11, 0}},   // d = (8, -6): side (6, 8)
  };
  // The middle point is the midpoint plus the bend times the path vector turned a quarter
  // anticlockwise, (x, y) to (-y, x). In the last row the midpoint is (0, 3) and the side (6, 8),
  // so a bend of 1 gives (6, 11).
  for (const Row& row : rows) {
    const auto points = OverlayWaypoints(row.start, row.final_position, row.bend);
    ExpectNear(points[0], row.start);
    ExpectNear(points[1], row.middle);
    ExpectNear(points[2], row.final_position);
  }
}

struct FakeAnimator final : IOverlayAnimator {
  void SetImage(OverlayIcon icon) override {
    calls.push_back(icon == OverlayIcon::Coin ? "coin" : "ticket");
  }
  // The target's x is enough to tell the flights apart, as the test puts coins at 1 and tickets at
  // 2.
  void Animate(Vec3, Vec3 to) override { calls.push_back("fly to " + std::to_string(int(to.x))); }
  void ResetAnimation() override {}
  std::vector<std::string> calls;
};

TEST(OverlayAnimationFlowTest, EverySignalStartsOneAnimationToItsTypesTarget) {
  engine::Container scene;
  auto model = std::make_shared<OverlayAnimationData>();
  model->CoinsFinalPosition = {1, 0, 0};
  model->TicketsFinalPosition = {2, 0, 0};
  auto animator = std::make_shared<FakeAnimator>();
  scene.Bind<ICommandExecutor, CommandExecutor>().FromInstance(
      std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>()));
  // The model and the animator are bound before the installer runs and the container starts,
  // because the start itself already makes a call on the animator.
  scene.BindInstance(model);
  scene.BindInstance<IOverlayAnimator>(animator);
  scene.DeclareSignal<OverlayAnimationSignal>();
  OverlayAnimationInstaller::InstallBindings(scene);
  scene.Start();
  // Starting the scene sets the coin sprite once without any flight, so the later list begins with
  // this entry.
  EXPECT_EQ(animator->calls, std::vector<std::string>{"coin"});

  auto fire = [&](RewardType type) { scene.Signals().Fire(OverlayAnimationSignal{type, -1}); };
  fire(RewardType::Coins);
  fire(RewardType::Coins);  // the same type again still flies
  fire(RewardType::Tickets);
  fire(RewardType::Chest);  // any type but coins flies to the tickets
  // The sprite is set again when the reward type changes, not when the picture does: Tickets to
  // Chest sends a second "ticket", while the repeated Coins sends no second "coin".
  EXPECT_EQ(animator->calls, (std::vector<std::string>{"coin", "fly to 1", "fly to 1", "ticket",
                                                       "fly to 2", "ticket", "fly to 2"}))
      << "the sprite switches before the flight; only coins show the coin";
}

struct FakeIcon final : IOverlayIconView {
  void SetActive(bool value) override { active = value; }
  bool IsActive() const override { return active; }
  void ReturnToPoolParent() override { in_pool = true; }
  void SetOpacity(double value) override { opacity = value; }
  void SetPosition(Vec3 value) override { position = value; }
  void SetIcon(OverlayIcon value) override { icon = value; }
  void AttachToAnimator() override { in_pool = false; }
  bool active = true;
  bool in_pool = true;
  double opacity = 1;
  Vec3 position{};
  OverlayIcon icon = OverlayIcon::Coin;
};

struct FakePlayer final : ISoundPlayer {
  // The short form is recorded as a play without overlap, so both lists stay the same length and
  // share indices.
  void Play(Sounds sound) override { Play(sound, false); }
  void Play(Sounds sound, bool overlap) override {
    plays.push_back(sound);
    overlaps.push_back(overlap);
  }
  void Stop(Sounds) override {}
  std::vector<Sounds> plays;
  std::vector<bool> overlaps;
};

class OverlayAnimatorTest : public ::testing::Test {
 protected:
  // A linear curve keeps progress in proportion to time, and the supplied function returns 1.0 on
  // each call, so runs repeat exactly. A second call replaces the animator but keeps the same pool
  // and player, and so their contents.
  OverlayAnimator& Make(OverlayAnimatorSettings settings) {
    settings.movement_curve = engine::Ease::Linear;
    animator_ =
        std::make_unique<OverlayAnimator>(tweens_, pool_, player_, settings, [] { return 1.0; });
    return *animator_;
  }
  int Flying() const {
    int n = 0;
    for (const auto& icon : pool_->PoolOfObjects()) n += icon->IsActive();
    return n;
  }
  // The cast holds because the pool's factory makes nothing but FakeIcon.
  FakeIcon& Icon(std::size_t i) { return static_cast<FakeIcon&>(*pool_->PoolOfObjects()[i]); }

  // The loop comes first because the clock and the tweens refer to it; the animator comes last, so
  // it is destroyed before everything it was built on.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  std::shared_ptr<MonoObjectPool<IOverlayIconView>> pool_ =
      std::make_shared<MonoObjectPool<IOverlayIconView>>(
          [] { return std::make_shared<FakeIcon>(); }, 10);
  std::shared_ptr<FakePlayer> player_ = std::make_shared<FakePlayer>();
  std::unique_ptr<OverlayAnimator> animator_;
};

TEST_F(OverlayAnimatorTest, IconsFlyOneIntervalApartFadeAndReturnToThePool) {
  OverlayAnimatorSettings settings;
  settings.burst = false;
  settings.path_offset = 0.0;
  auto& animator = Make(settings);
  EXPECT_EQ(pool_->PoolOfObjects().size(), 10u);
  EXPECT_EQ(Flying(), 0);
  animator.Animate({0, 0, 0}, {100, 0, 0});
  // All four icons are taken from the pool at once; those still waiting for their turn are active
  // but fully transparent.
  EXPECT_EQ(Flying(), 4);
  EXPECT_EQ(player_->plays, std::vector<Sounds>{Sounds::CollectDailyBonus});
  EXPECT_FALSE(player_->overlaps[0]);
  EXPECT_DOUBLE_EQ(Icon(3).opacity, 0.0);
  // The checks fit starts at 0, 0.05, 0.1 and 0.15 s with 0.3 s of flight each. The first icon is
  // then at x = 50, and the margin of 6 covers one frame of 1/60 s, about 5.6 units.
  clock_.Advance(engine::Seconds(0.15));  // half-way for the first, the fourth just starting
  EXPECT_NEAR(Icon(0).position.x, 50, 6);
  EXPECT_NEAR(Icon(0).opacity, 1.0, 1e-9);
  EXPECT_NEAR(Icon(3).position.x, 0, 6);
  clock_.Advance(engine::Seconds(0.2));  // the first has landed
  EXPECT_FALSE(Icon(0).IsActive());
  EXPECT_TRUE(Icon(0).in_pool);
  EXPECT_TRUE(Icon(3).IsActive());
  clock_.Advance(engine::Seconds(0.12));  // 0.45 s: the last lands
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(animator.Running(), 0u);
}

TEST_F(OverlayAnimatorTest, APointPathFadesInPlaceAndNoIconsStillSound) {
  OverlayAnimatorSettings settings;
  // With no icons there is nothing to animate, yet the sound is still played once.
  settings.count = 0;
  Make(settings).Animate({5, 5, 0}, {5, 5, 0});
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(player_->plays.size(), 1u);

  settings.count = 2;
  // Start and target are equal, so the path has no length; the icon must stay exactly there and
  // still end its flight.
  Make(settings).Animate({5, 5, 0}, {5, 5, 0});
  clock_.Advance(engine::Seconds(0.1));
  ExpectNear(Icon(0).position, {5, 5, 0});
  clock_.Advance(engine::Seconds(1));
  EXPECT_EQ(Flying(), 0);
}

TEST_F(OverlayAnimatorTest, ABusyPoolGrowsByOneAndKeepsTheNewIcon) {
  auto& animator = Make({});
  animator.Animate({0, 0, 0}, {10, 10, 0});
  animator.Animate({0, 0, 0}, {10, 10, 0});
  animator.Animate({0, 0, 0}, {10, 10, 0});
  // Four icons per call: two calls take 8 of the 10, the third finds 2 free and has to make 2
  // more.
  EXPECT_EQ(pool_->PoolOfObjects().size(), 12u);  // 10 prepared, two made on demand
  animator.SetImage(OverlayIcon::Ticket);
  for (const auto& icon : pool_->PoolOfObjects()) {
    EXPECT_EQ(static_cast<FakeIcon&>(*icon).icon, OverlayIcon::Ticket);
  }
  // A reset ends all flights at once without the clock moving, and the pool keeps its grown size.
  animator.ResetAnimation();
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(animator.Running(), 0u);
  EXPECT_EQ(pool_->PoolOfObjects().size(), 12u);
}

}  // namespace
}  // namespace core::overlay_animation
