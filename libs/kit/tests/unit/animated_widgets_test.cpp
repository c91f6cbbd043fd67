// The standard button's press, the request button's spinner state and the balance's count on
// the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/widgets/animated_button.h"
#include "kit/widgets/balance_view.h"
#include "kit/widgets/loader_animator.h"

namespace kit {
namespace {

// Runs tweens on a virtual clock: Run advances the clock, the clock drives loop_ and the loop
// updates the tweens, so timings do not depend on real time. The members are declared in the order
// they depend on each other.
class AnimatedWidgetsTest : public ::testing::Test {
 protected:
  void Run(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
};

TEST_F(AnimatedWidgetsTest, PressShrinksAndReleaseSpringsBackOnlyWhenInteractable) {
  engine::Vec3 shown{1, 1, 1};
  AnimatedButton button(tweens_, [&](engine::Vec3 s) { shown = s; });
  // With false no tween is made at all, so the scale stays at 1 however long the clock runs.
  button.PointerDown(false);
  Run(0.2);
  EXPECT_FLOAT_EQ(shown.x, 1.0f) << "a disabled button does not scale";
  button.PointerDown(true);
  Run(0.1);
  EXPECT_FLOAT_EQ(shown.x, 0.9f);
  EXPECT_FLOAT_EQ(shown.z, 1.0f);
  // Changes only where the next release ends, so the button settles at 1.05 instead of 1.
  button.SetDefaultScale(1.05f);
  button.PointerUp(true);
  Run(0.1);
  EXPECT_FLOAT_EQ(shown.x, 1.05f);
}

// Starts in the idle look, with the label shown and the loader hidden, so the checks after
// Requesting see real changes.
struct FakeParts final : IRequestButtonParts {
  void SetInteractable(bool on) override { interactable = on; }
  void SetLabelShown(bool on) override { label = on; }
  void SetLoaderShown(bool on) override { loader = on; }
  bool interactable = true;
  bool label = true;
  bool loader = false;
};

TEST_F(AnimatedWidgetsTest, RequestingSpinsInPlaceOfTheLabelUntilReset) {
  double angle = 0;
  // One turn takes 1 s, so a quarter of a second is a quarter turn, or -90. The tolerance of 8
  // degrees allows for about 22 ms of frame rounding.
  LoaderAnimator loader(tweens_, [&](double a) { angle = a; }, {engine::Seconds(1.0)});
  Run(0.5);
  EXPECT_EQ(angle, 0.0) << "made paused";
  FakeParts parts;
  // The scale setter is left empty, which ScaleTo allows for by checking it before the call.
  RequestAnimatedButton button(tweens_, {}, parts, loader);
  using S = RequestAnimatedButton::ButtonStates;
  button.SetState(S::Requesting);
  Run(0.25);
  EXPECT_NEAR(angle, -90.0, 8.0);
  EXPECT_FALSE(parts.interactable);
  EXPECT_FALSE(parts.label);
  EXPECT_TRUE(parts.loader);
  // If this restarted the turn, the angle after the next 0.25 s would be near -90 again and not
  // -180.
  button.SetState(S::Requesting);
  Run(0.25);
  EXPECT_NEAR(angle, -180.0, 8.0) << "a second Requesting keeps the turn going";
  button.ResetState();
  // Stopping pauses the tween without rewinding, so the angle is compared with where it stopped
  // and not with 0.
  const double stopped = angle;
  Run(0.5);
  EXPECT_EQ(angle, stopped);
  EXPECT_TRUE(parts.interactable);
  EXPECT_TRUE(parts.label);
  EXPECT_FALSE(parts.loader);
  EXPECT_EQ(button.State(), S::Idle);
}

// Keeps each balance text in order, so a test can show that nothing was written during a delay.
// The colours can be read back because the fades start from the current colour.
struct FakeTexts final : IBalanceTexts {
  void SetBalanceText(const std::string& t) override { balance.push_back(t); }
  void SetBalanceColor(engine::Color c) override { balance_color = c; }
  engine::Color BalanceColor() const override { return balance_color; }
  void SetTemporalText(const std::string& t) override { temporal = t; }
  void SetTemporalColor(engine::Color c) override { temporal_color = c; }
  engine::Color TemporalColor() const override { return temporal_color; }
  std::vector<std::string> balance;
  std::string temporal;
  engine::Color balance_color{1, 1, 1, 1};
  engine::Color temporal_color{1, 1, 1, 1};
};

TEST_F(AnimatedWidgetsTest, BalanceWaitsThenCountsToTheNewValue) {
  FakeTexts texts;
  BalanceView view(tweens_, texts);
  view.SetBalance(1000, false);
  view.SetBalance(1500, true);
  EXPECT_EQ(view.CurrentValue(), 1500) << "at once";
  // The three runs look at 0.18 s, 0.68 s and 1.28 s after the animated call: inside the delay,
  // during the count and after its end.
  Run(0.18);
  EXPECT_EQ(texts.balance, std::vector<std::string>{"1000"}) << "nothing during the delay";
  Run(0.5);
  const int mid = std::stoi(texts.balance.back());
  EXPECT_GT(mid, 1000);
  EXPECT_LT(mid, 1500);
  Run(0.6);
  EXPECT_EQ(texts.balance.back(), "1500");
}

TEST_F(AnimatedWidgetsTest, ALaterBalanceStopsTheRunningCount) {
  FakeTexts texts;
  BalanceView view(tweens_, texts);
  view.SetBalance(1000, false);
  view.SetBalance(1500, true);
  Run(0.6);
  view.SetBalance(700, false);
  // Long enough for the stopped count to have reached 1500, had it still been running.
  Run(2.0);
  EXPECT_EQ(texts.balance.back(), "700") << "never ends on the older target";
  view.SetBalance(900, true);
  Run(0.5);
  // The view's value is already 900 although the count to it was cut short, so this one runs from
  // 900 to 1200.
  view.SetBalance(1200, true);  // counts on from where the value is now
  Run(2.0);
  EXPECT_EQ(texts.balance.back(), "1200");
  EXPECT_EQ(view.CurrentValue(), 1200);
}

TEST_F(AnimatedWidgetsTest, AChangeShowsItsSignBesideTheAmountThenFades) {
  struct Case {
    int add;
    const char* shown;
  };
  for (const Case c : {Case{-50, "-50"}, Case{150, "+150"}, Case{0, "-0"}}) {
    FakeTexts texts;
    BalanceLook look;
    BalanceView view(tweens_, texts, look);
    view.SetBalanceChange(c.add, 950);
    EXPECT_EQ(texts.temporal, c.shown);
    EXPECT_EQ(texts.temporal_color.a, 0.0f) << "starts transparent";
    // The checks fall at 0.45 s, 0.9 s and 3.9 s: after the balance has faded out, with the amount
    // fully shown, and after the whole sequence has ended.
    Run(0.45);
    EXPECT_EQ(texts.balance.back(), "950") << "the amount changes while it is faded out";
    Run(0.45);
    EXPECT_FLOAT_EQ(texts.temporal_color.a, 1.0f);
    Run(3.0);
    EXPECT_FLOAT_EQ(texts.temporal_color.a, 0.0f);
    EXPECT_FLOAT_EQ(texts.balance_color.a, 1.0f);
    // SetBalanceChange writes only texts and colours, so the value keeps its initial 0 although
    // 950 is on show.
    EXPECT_EQ(view.CurrentValue(), 0) << "the current value is left alone";
  }
}

}  // namespace
}  // namespace kit
