// The lobby's wheel button: hidden while locked, the free spin, the offer or the countdown, the
// wheel information asked for when the lobby shows it and again when the countdown ends, but
// not while the popup is up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/wheel/roulette_installer.h"
#include "wheel_fixture.h"

namespace rewards::wheel {
namespace {

using testing::Payload;
using testing::Value;
using testing::WheelWorld;

struct Button final : views::IRouletteButtonView {
  bool active = false;
  views::RouletteButtonState state = views::RouletteButtonState::Cooldown;
  std::string caption;
  void SetActive(bool on) override { active = on; }
  void Show(views::RouletteButtonState s, const std::string& text) override {
    state = s;
    caption = text;
  }
};

struct PopupShown final : IRoulettePopupShown {
  bool shown = false;
  bool IsShown() const override { return shown; }
};

struct LobbyButton {
  LobbyButton() { presenter.Initialize(); }
  ~LobbyButton() { presenter.Dispose(); }
  // The reply reaches both models, as the project-wide handler does.
  void Info(int seconds, bool offered) {
    w.Reply(core::ResponseKey::RouletteInfo(),
            Payload({{0, Value::Int(seconds)}, {1, Value::Bool(offered)}}));
    ApplyRouletteInfo({seconds, offered}, *w.common, *w.model);
  }
  WheelWorld w;
  std::shared_ptr<Button> view = std::make_shared<Button>();
  std::shared_ptr<PopupShown> popup = std::make_shared<PopupShown>();
  RouletteLobbyPresenter presenter{w.common, view,
                                   std::make_shared<RequestRouletteInfoCommand>(
                                       w.sender, w.cache, w.cache, w.loop, w.model, w.timings),
                                   popup};
};

TEST(RouletteLobbyButton, FollowsAvailabilityFreeSpinOfferAndCountdown) {
  LobbyButton b;
  EXPECT_FALSE(b.view->active);
  b.w.common->SetAvailable(true);
  EXPECT_TRUE(b.view->active);
  struct Case {
    int seconds;
    bool offered;
    views::RouletteButtonState state;
    std::string caption;
  };
  for (const Case& c : {Case{0, false, views::RouletteButtonState::Basic, "Free spin!"},
                        Case{3600, true, views::RouletteButtonState::Advanced, "Spin available"},
                        Case{3600, false, views::RouletteButtonState::Cooldown, "1h 0m"},
                        Case{0, true, views::RouletteButtonState::Advanced, "Spin available"}}) {
    b.Info(c.seconds, c.offered);
    EXPECT_EQ(b.view->state, c.state) << c.seconds << " " << c.offered;
    EXPECT_EQ(b.view->caption, c.caption) << c.seconds << " " << c.offered;
  }
  b.w.common->SetAvailable(false);
  EXPECT_FALSE(b.view->active);
}

TEST(RouletteLobbyButton, AsksOnShowingAndOnceWhenTheCountdownEndsButNotWhileThePopupIsUp) {
  LobbyButton b;
  EXPECT_EQ(b.w.Sent(75), 1);  // the lobby shows the button
  b.Info(2, false);
  b.w.Advance(1.0);
  EXPECT_EQ(b.view->caption, "0:01");
  b.w.Advance(1.5);
  EXPECT_EQ(b.w.Sent(75), 2);  // the countdown ended
  b.Info(2, false);
  b.popup->shown = true;
  b.w.Advance(3.0);
  EXPECT_EQ(b.w.Sent(75), 2);  // the popup asks for itself
}

}  // namespace
}  // namespace rewards::wheel
