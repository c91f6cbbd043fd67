// The social sign-in popup at every screen size, in both themes and both languages: the card
// fits the screen with its three provider buttons (Apple hidden), and presses on a provider,
// on the close button and outside the card reach the delegate; a press on the card does not.

#include <gtest/gtest.h>

#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "accounts/ui/auth_social_popup_widget.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/hit_area.h"

namespace accounts::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::SocialProvider;

// Keeps what the popup reports. Closes are only counted, because the close button and a press
// outside share one callback, while providers are stored in press order so that a test can compare
// the exact sequence.
struct Presses final : views::IAuthSocialViewDelegate {
  int closes = 0;
  std::vector<SocialProvider> providers;
  void OnClosePressed() override { ++closes; }
  void OnProviderPressed(SocialProvider p) override { providers.push_back(p); }
};

// The values fill AuthSocialViewData by position, so they must follow its field order: title,
// close text, then the Apple, Google, VK and Facebook captions.
views::AuthSocialViewData Texts(bool russian) {
  if (russian) return {"Войти через", "Закрыть", "", "Google Play Игры", "ВКонтакте", "Facebook"};
  return {"Sign in with", "Close", "", "Google Play Games", "VK", "Facebook"};
}

TEST(AuthSocialPopupViews, TheCardFitsEveryScreenWithThreeProviders) {
  // Qt needs an application object before the first QWidget is constructed.
  kit::ui::testing::EnsureApplication();
  for (const bool russian : {false, true}) {
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      // Gives each pair of theme and language its own screenshot name, for example
      // auth_social_black_ru.
      const std::string name = std::string("auth_social_") +
                               (theme == kit::ui::Theme::White ? "white" : "black") +
                               (russian ? "_ru" : "");
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(name + " " + std::string(size.name));
        AuthSocialPopupWidget widget;
        kit::ui::SetLookTheme(widget, theme);
        widget.Show(Texts(russian));
        const QImage shot = Render(widget, size);
        SaveScreenshot(shot, name, size.name);
        // Both rectangles are in the widget's own coordinates; a card that exactly touches the
        // edge still counts as contained.
        EXPECT_TRUE(widget.rect().contains(widget.CardGeometry()));
        // isHidden asks about the button itself, whereas isVisible would also be false whenever a
        // parent is not shown.
        EXPECT_TRUE(widget.ProviderButton(SocialProvider::Apple).isHidden());
        int previous_bottom = -1;
        for (const auto p :
             {SocialProvider::GooglePlay, SocialProvider::Vk, SocialProvider::Facebook}) {
          const auto& button = widget.ProviderButton(p);
          EXPECT_FALSE(button.isHidden());
          // One pixel of slack: 47 passes, 46 does not.
          EXPECT_GE(button.height(), 48 - 1);
          const int top = button.mapTo(&widget, QPoint()).y();
          // At least five free pixels are needed. A button at 100 with height 48 ends at 148, so
          // the next must start at 153 or lower down. For the first button, the starting value of
          // -1 demands a top of at least 4. The providers must therefore be listed from top to
          // bottom.
          EXPECT_GT(top, previous_bottom + 4) << "a gap between the buttons";
          previous_bottom = top + button.height();
        }
      }
    }
  }
}

TEST(AuthSocialPopupViews, PressesReachTheDelegate) {
  kit::ui::testing::EnsureApplication();
  AuthSocialPopupWidget widget;
  Presses presses;
  widget.SetDelegate(&presses);
  widget.Show(Texts(false));
  Render(widget, QSize(1280, 720));
  // Without a position, mouseClick presses the centre of the button.
  QTest::mouseClick(&widget.ProviderButton(SocialProvider::Vk), Qt::LeftButton);
  QTest::mouseClick(&widget.ProviderButton(SocialProvider::Facebook), Qt::LeftButton);
  QTest::mouseClick(&widget.Close(), Qt::LeftButton);
  QTest::mouseClick(&widget.OutsideArea(), Qt::LeftButton, {}, QPoint(5, 5));
  // On the card but off its buttons: not outside.
  QTest::mouseClick(
      &widget, Qt::LeftButton, {},
      widget.CardGeometry().topLeft() + QPoint(30, widget.CardGeometry().height() / 2));
  EXPECT_EQ(presses.providers,
            (std::vector<SocialProvider>{SocialProvider::Vk, SocialProvider::Facebook}));
  // One close from the button and one from outside; a third would mean that the press on the card
  // was taken as outside.
  EXPECT_EQ(presses.closes, 2);
  // presses is declared after widget and so destroyed first; detaching keeps the widget from
  // holding a dangling pointer.
  widget.SetDelegate(nullptr);
}

}  // namespace
}  // namespace accounts::ui
