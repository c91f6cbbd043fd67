// The login screen at every screen size in both themes: the logo alone, the sign-in buttons,
// and the connecting loader; presses reach the delegate only once the buttons are visible.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "accounts/ui/login_screen_widget.h"
#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"

namespace accounts::ui {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;
using views::LoginScreenState;

// One counter per button, so a press that arrives at the wrong callback shows up.
struct Presses final : views::ILoginScreenViewDelegate {
  int guest = 0;
  int social = 0;
  void OnGuestPressed() override { ++guest; }
  void OnSocialPressed() override { ++social; }
};

// The time and animation setup a login widget runs on; time is moved by Advance. Declare it before
// the widget, which is built on tweens and must be destroyed before them.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  void Advance(double seconds) { clock.Advance(engine::Seconds(seconds)); }
  // Declared first because the clock and the tween manager are both constructed from the loop, and
  // members are built in declaration order.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// The buttons fade under a graphics effect, which rendering into an image at the screen's pixel
// ratio leaves out (a grab draws it): these shots are grabs of the logical window, named so.
std::string WindowName(const kit::ui::testing::ScreenSize& size) {
  // A 1280 by 720 window gives the ending _window_1280x720.
  return std::string(size.name) + "_window_" + std::to_string(size.window.width()) + "x" +
         std::to_string(size.window.height());
}

TEST(LoginScreenViews, LogoButtonsAndLoaderAtEverySizeInBothThemes) {
  ForEachThemeAndSize([&](kit::ui::Theme theme, const std::string& theme_name,
                          const ScreenSize& size) {
    SCOPED_TRACE(theme_name + " " + std::string(size.name));
    // A new loop, clock and tween manager for each combination, so no animation carries over from
    // the last one.
    Screen s;
    LoginScreenWidget widget(s.tweens);
    kit::ui::SetLookTheme(widget, theme);
    const QColor gold = kit::ui::PaletteFor(theme).accent;

    widget.SetButtonTexts("Play as guest", "Sign in");
    widget.ResetView();
    widget.StartLogoAnimation();
    // This shot shows the intro 0.15 s after its start; the logo shot below is taken at 1.15 s.
    s.Advance(0.15);
    const QImage intro = Render(widget, size.window);
    EXPECT_FALSE(SaveScreenshot(intro, "login_intro_" + theme_name, WindowName(size)).empty());
    s.Advance(1.0);
    widget.SetState(LoginScreenState::LogoAnimation);
    const QImage logo = Render(widget, size.window);
    EXPECT_FALSE(SaveScreenshot(logo, "login_logo_" + theme_name, WindowName(size)).empty());
    EXPECT_DOUBLE_EQ(widget.ButtonsAlpha(), 0.0);
    EXPECT_GT(ColourShare(logo, gold, 24), 0.004);  // the title

    widget.SetState(LoginScreenState::Idle);
    // Halfway check: the fade must be past 0.3 but unfinished after 0.5 s, then complete after
    // another 0.6 s, at 1.1 s in total. Changing the view's fade time can break either bound.
    s.Advance(0.5);
    EXPECT_GT(widget.ButtonsAlpha(), 0.3);  // fading in
    EXPECT_LT(widget.ButtonsAlpha(), 1.0);
    s.Advance(0.6);
    EXPECT_DOUBLE_EQ(widget.ButtonsAlpha(), 1.0);
    const QImage idle = Render(widget, size.window);
    EXPECT_FALSE(SaveScreenshot(idle, "login_buttons_" + theme_name, WindowName(size)).empty());
    const auto green = kit::ui::PaletteFor(theme).green.face;
    // The logo shot is the baseline, so green that is on the screen without the buttons does not
    // count towards them.
    EXPECT_GT(ColourShare(idle, green, 20), ColourShare(logo, green, 20) + 0.004);
    // Touch targets of at least 48 logical pixels with a gap between them.
    const double unit = kit::ui::UnitOf(&widget);
    // The 48 pixel minimum shrinks with the interface unit below 0.8, less one pixel of slack: a
    // unit of 0.8 or more asks for 47, a unit of 0.4 for 23.
    EXPECT_GE(widget.GuestButton().height(), 48 * std::min(1.0, unit / 0.8) - 1);
    // The guest button's left edge minus the social button's right edge. This also fixes their
    // order: with guest on the left the result would be negative.
    EXPECT_GT(
        widget.GuestButton().mapTo(&widget, QPoint()).x() -
            (widget.SocialButton().mapTo(&widget, QPoint()).x() + widget.SocialButton().width()),
        8);

    widget.SetState(LoginScreenState::Connecting);
    widget.SetLoadingProgress(42);
    s.Advance(0.3);
    EXPECT_TRUE(widget.LoaderShown());
    EXPECT_FALSE(widget.GuestButton().isVisible());
    const QImage connecting = Render(widget, size.window);
    EXPECT_FALSE(
        SaveScreenshot(connecting, "login_connecting_" + theme_name, WindowName(size)).empty());
    // Measured against the idle shot of the same theme and size: with the buttons gone there must
    // be less green.
    EXPECT_LT(ColourShare(connecting, green, 20), ColourShare(idle, green, 20));
  });
}

TEST(LoginScreenViews, RussianButtons) {
  Screen s;
  LoginScreenWidget widget(s.tweens);
  kit::ui::SetLookTheme(widget, kit::ui::Theme::White);
  // The language is set through static calls, so it is not tied to this test. Both texts are
  // fetched while Russian is active, and Reset comes before the ASSERT below, which would leave
  // the test early on failure.
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian);
  widget.SetButtonTexts(core::LocalizationManager::GetTranslation("login/play_as_guest"),
                        core::LocalizationManager::GetTranslation("login/sign_in"));
  core::LocalizationManager::Reset();
  const auto& size = ScreenSizes()[1];
  // Pins the entry picked by index: logical width times pixel ratio must give 2340 physical
  // pixels, so a reordered size list fails here instead of quietly testing another screen.
  ASSERT_EQ(size.window.width() * size.ratio, 2340.0);
  widget.ResetView();
  widget.StartLogoAnimation();
  s.Advance(0.15);
  Render(widget, size);
  s.Advance(1.0);
  widget.SetState(LoginScreenState::LogoAnimation);
  Render(widget, size);
  widget.SetState(LoginScreenState::Idle);
  // The same 1.1 s after which the fade is checked as complete in the test above.
  s.Advance(1.1);
  EXPECT_DOUBLE_EQ(widget.ButtonsAlpha(), 1.0);
  EXPECT_FALSE(SaveScreenshot(Render(widget, size.window), "login_buttons", "russian").empty());
  // The text outlives the Reset above, since the button was given the translated string and not
  // its key.
  EXPECT_EQ(widget.GuestButton().text(), QString::fromUtf8("Играть гостем"));
}

TEST(LoginScreenViews, PressesReachTheDelegateOnlyWhenTheButtonsCanBeSeen) {
  Screen s;
  LoginScreenWidget widget(s.tweens);
  Presses presses;
  widget.SetDelegate(&presses);
  widget.ResetView();
  Render(widget, {1280, 720});
  QTest::mouseClick(&widget.GuestButton(), Qt::LeftButton);
  EXPECT_EQ(presses.guest + presses.social, 0);  // transparent: not pressable

  widget.SetState(LoginScreenState::Idle);
  // Longer than the 1.1 s by which the fade is known to have ended, so the same click that was
  // ignored before must now arrive.
  s.Advance(1.2);
  QTest::mouseClick(&widget.GuestButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.SocialButton(), Qt::LeftButton);
  EXPECT_EQ(presses.guest, 1);
  EXPECT_EQ(presses.social, 1);

  widget.SetState(LoginScreenState::Authentication);
  EXPECT_FALSE(widget.GuestButton().isEnabled());
  // presses is destroyed before widget, so the pointer is taken back first.
  widget.SetDelegate(nullptr);
}

TEST(LoginScreenViews, TheLoaderTurnsOnlyWhileTheScreenCanBeSeen) {
  Screen s;
  LoginScreenWidget widget(s.tweens);
  widget.SetState(LoginScreenState::Connecting);  // made while hidden: it waits
  s.Advance(1.0);
  // No deadline means that nothing asks the loop for a frame, although the state is already
  // Connecting.
  EXPECT_EQ(s.loop.IdleFor(), engine::kNoDeadline);
  widget.show();
  EXPECT_TRUE(widget.LoaderShown());
  // A wait of zero means the next frame is wanted at once.
  EXPECT_EQ(s.loop.IdleFor(), engine::Seconds(0));  // turning: it needs frames
  widget.hide();  // another screen covers the login: nothing keeps frames coming
  EXPECT_EQ(s.loop.IdleFor(), engine::kNoDeadline);
  widget.show();
  // Showing the screen again resumes the loader without another SetState.
  EXPECT_EQ(s.loop.IdleFor(), engine::Seconds(0));
}

}  // namespace
}  // namespace accounts::ui
