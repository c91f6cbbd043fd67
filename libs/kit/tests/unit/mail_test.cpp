// The mail card's expand and collapse on the virtual clock (the height from the revealed
// content, a switch turning back mid-way from where the card is), and the mail scene's bar
// presets on each of its activations only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/feature_signals/bar_signals.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/mail/mail_installer.h"
#include "kit/mail/message_item_animation.h"

namespace kit::mail {
namespace {

struct FakeCard final : IExpandableCard {
  double ContentHeight() const override { return content; }
  double MinimumHeight() const override { return height; }
  void SetMinimumHeight(double h) override { height = h; }
  double ArrowScaleY() const override { return arrow; }
  void SetArrowScaleY(double s) override { arrow = s; }
  double content = 300;
  double height = 230;
  double arrow = 1;
};

class MessageItemAnimationTest : public ::testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  FakeCard card;
  MessageItemAnimation animation{tweens, card};
};

TEST_F(MessageItemAnimationTest, ExpandsByTheRevealedContentAndCollapsesBack) {
  animation.Expand();
  EXPECT_TRUE(animation.Expanded());
  // Content read when the expansion starts: a later change does not move the target.
  card.content = 900;
  clock.Advance(engine::Seconds(0.1));
  EXPECT_GT(card.height, 230);
  EXPECT_LT(card.height, 650);
  clock.Advance(engine::Seconds(0.11));
  EXPECT_DOUBLE_EQ(card.height, 650);
  EXPECT_DOUBLE_EQ(card.arrow, -1);

  animation.Collapse();
  EXPECT_FALSE(animation.Expanded());
  clock.Advance(engine::Seconds(0.21));
  EXPECT_DOUBLE_EQ(card.height, 230);
  EXPECT_DOUBLE_EQ(card.arrow, 1);
}

TEST_F(MessageItemAnimationTest, ASecondSwitchMidWayTurnsBackFromTheCurrentHeight) {
  animation.Switch();
  clock.Advance(engine::Seconds(0.05));
  const double reached = card.height;
  ASSERT_GT(reached, 230);
  animation.Switch();
  EXPECT_FALSE(animation.Expanded());
  // No jump to either end: the collapse starts where the expansion was stopped.
  EXPECT_DOUBLE_EQ(card.height, reached);
  clock.Advance(engine::Seconds(0.21));
  EXPECT_DOUBLE_EQ(card.height, 230);
  EXPECT_DOUBLE_EQ(card.arrow, 1);
  // And nothing of the stopped expansion runs on.
  clock.Advance(engine::Seconds(0.5));
  EXPECT_DOUBLE_EQ(card.height, 230);
}

TEST_F(MessageItemAnimationTest, KillTweensStopsWhereTheCardIs) {
  animation.Expand();
  clock.Advance(engine::Seconds(0.1));
  const double height = card.height;
  const double arrow = card.arrow;
  animation.KillTweens();
  clock.Advance(engine::Seconds(0.5));
  EXPECT_DOUBLE_EQ(card.height, height);
  EXPECT_DOUBLE_EQ(card.arrow, arrow);
  // The state stays expanded: the next switch collapses.
  animation.Switch();
  clock.Advance(engine::Seconds(0.21));
  EXPECT_DOUBLE_EQ(card.height, 230);
}

TEST(MailInstallerTest, EveryActivationOfTheMailSceneSetsBothBars) {
  engine::Container container;
  container.DeclareSignal<core::SceneActivatedSignal>();
  container.DeclareSignal<core::SetTopBarSignal>();
  container.DeclareSignal<core::SetBottomBarButtonSignal>();
  container.DeclareSignal<core::HardwareBackPressSignal>();
  MailInstaller::InstallBindings(container);
  container.Start();
  std::vector<std::string> fired;
  engine::Lifetime lifetime;
  container.Signals().Subscribe<core::SetTopBarSignal>(lifetime, [&](core::SetTopBarSignal& s) {
    fired.push_back("top " + std::to_string(static_cast<int>(s.bar_type)));
  });
  container.Signals().Subscribe<core::SetBottomBarButtonSignal>(
      lifetime, [&](core::SetBottomBarButtonSignal& s) {
        fired.push_back("button " + std::to_string(static_cast<int>(s.button)));
      });
  for (const char* scene : {"Mail", "Shop", "Mail"}) {
    core::SceneActivatedSignal activated{scene};
    container.Signals().Fire(activated);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"top 1", "button 4", "top 1", "button 4"}));
}

}  // namespace
}  // namespace kit::mail
