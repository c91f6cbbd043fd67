// The rewards popup with 1, 3 and 6 rewards, in both themes at the four screen sizes, after
// its scale-in on the virtual clock; the tiles are kept and reused; the close press reaches the
// delegate.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/rewards_popup/rewards_popup_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"

namespace kit::ui {
namespace {

using core::rewards_popup::RewardTile;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Holds a rewards popup over a themed backdrop, with its animation on a virtual clock so that no
// real time passes. Setup fills the tiles, Render gives the popup its size, and ShowRewards
// returns a handle that reports success once the clock has been advanced far enough. The engine
// members are declared before the backdrop, so the popup, a child of the backdrop, is destroyed
// while the tween manager still exists.
struct Screen {
  Screen() {
    auto* layout = new QVBoxLayout(&backdrop);
    layout->setContentsMargins(0, 0, 0, 0);
    popup = new RewardsPopupWidget(tweens, &backdrop);
    layout->addWidget(popup);
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Backdrop backdrop;
  RewardsPopupWidget* popup;
};

TEST(RewardsPopupViewsTest, OneThreeAndSixRewardsInBothThemesAtEverySize) {
  testing::EnsureApplication();
  // The last entry names an asset that does not exist and appears only with six rewards; its tile
  // must still get its width and be visible.
  const std::vector<RewardTile> all = {{"coin", 2500}, {"ticket", 3}, {"chest", 1},
                                       {"pack", 2},    {"star", 150}, {"no/such asset", 7}};
  Screen screen;
  for (std::size_t count : {1u, 3u, 6u}) {
    // Takes the first entries of the list, so a count of 3 gives coin, ticket and chest. The same
    // popup is refilled as the count grows from 1 to 6.
    screen.popup->Setup({all.begin(), all.begin() + static_cast<long>(count)});
    for (Theme theme : {Theme::White, Theme::Black}) {
      SetLookTheme(screen.backdrop, theme);
      const std::string name =
          "rewards_popup_" + std::to_string(count) + (theme == Theme::White ? "_white" : "_black");
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(name + " " + std::string(size.name));
        Render(screen.backdrop, size);  // laid out at this size first
        auto scale_in = screen.popup->ShowRewards();
        screen.clock.Advance(engine::Seconds(0.6));
        // An assertion that stops the test, because the picture and the sizes below mean little
        // while the card is still growing.
        ASSERT_TRUE(scale_in.IsSucceeded());
        const QImage shot = Render(screen.backdrop, size);
        EXPECT_FALSE(SaveScreenshot(shot, name, size.name).empty());
        const QRect card = screen.popup->CardWidget().geometry();
        EXPECT_TRUE(screen.popup->rect().contains(card));
        for (std::size_t i = 0; i < count; ++i) {
          const QRect tile = screen.popup->Tiles()[i]->geometry();
          // The least width holds at each size, also when six tiles share the card.
          EXPECT_GE(tile.width(), 100);
          EXPECT_TRUE(screen.popup->Tiles()[i]->isVisible());
        }
        EXPECT_TRUE(screen.popup->CloseWidget().isVisible());
      }
    }
  }
  // Fewer rewards in the same view: the tiles stay made, the extra ones hidden.
  screen.popup->Setup({all.begin(), all.begin() + 2});
  EXPECT_EQ(screen.popup->Tiles().size(), 6u);
  // Index 2 is the first tile beyond the two in use.
  EXPECT_FALSE(screen.popup->Tiles()[2]->isVisible());
}

TEST(RewardsPopupViewsTest, ResetLeavesTheCardAtScaleZeroAndTheClosePressReachesTheDelegate) {
  testing::EnsureApplication();
  Screen screen;
  screen.popup->Setup({{"coin", 5}});
  Render(screen.backdrop, ScreenSizes()[0]);
  auto scale_in = screen.popup->ShowRewards();
  screen.clock.Advance(engine::Seconds(0.1));
  // How far the scale-in has got is not checked here: the card must be hidden by the reset at
  // whatever point it comes.
  screen.popup->ResetView();
  EXPECT_FALSE(screen.popup->CardWidget().isVisible());
  struct Delegate final : core::rewards_popup::IRewardsViewDelegate {
    void OnClosePressed() override { ++closes; }
    int closes = 0;
  } delegate;
  // The popup is handed a plain pointer, so the delegate has to be alive for as long as presses
  // can arrive.
  screen.popup->SetDelegate(&delegate);
  // click() needs an enabled button, not a visible one, so it works although the reset has just
  // hidden the card.
  screen.popup->CloseWidget().click();
  EXPECT_EQ(delegate.closes, 1);
}

}  // namespace
}  // namespace kit::ui
