// The system-message popup in each of its button layouts, in both themes at the four screen
// sizes, driven through the real model and presenter; and its presses reaching the press
// signals.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/signal_bus.h"
#include "kit/system_message/system_message_model.h"
#include "kit/system_message/system_message_presenter.h"
#include "kit/system_message/system_message_presets.h"
#include "kit/system_message/system_message_signals.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/system_message/system_message_popup_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"

namespace kit::ui {
namespace {

using core::system_message::SystemMessagePresets;
using Request = core::SystemMessageConfigurationSignal;
using Button = core::system_message::SystemMessageButton;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// A screen behind the popup, the popup over it with its dimming layer, the model and the
// presenter of the scene.
struct PopupScreen {
  // The model and the bus have their own initialisers and exist before this body runs. The
  // presenter is initialised while the model is still unfilled, so what Show writes later has to
  // travel through it to reach the popup.
  PopupScreen() {
    auto* layout = new QVBoxLayout(&screen);
    layout->setContentsMargins(0, 0, 0, 0);
    popup = new SystemMessagePopupWidget(&screen);
    layout->addWidget(popup);
    popup->Dim().show();
    // The model is passed for two of the presenter's arguments. The popup is already owned by its
    // Qt parent, so the presenter gets a pointer that must not delete it.
    presenter = std::make_shared<core::system_message::SystemMessagePresenter>(
        model, model, engine::NonOwning<core::system_message::ISystemMessageView>(*popup), bus);
    presenter->Initialize();
  }
  // Runs before any member is destroyed, so the presenter is disposed of while the popup, the
  // model and the bus are all still there.
  ~PopupScreen() { presenter->Dispose(); }

  // What the configuration command does with a request, without the scene.
  void Show(const Request& r) {
    auto& m = *model;
    m.SetSystemMessageType(r.system_message_type);
    m.SetTitleText(r.title_text);
    m.SetIconActive(r.is_icon_active);
    m.SetMessageText(r.message_text);
    m.SetRedButtonText(r.red_button_text);
    m.SetRedButtonActive(r.is_red_button_active);
    m.SetGreenButtonText(r.green_button_text);
    m.SetGreenButtonActive(r.is_green_button_active);
    m.SetWhiteButtonText(r.white_button_text);
    m.SetWhiteButtonActive(r.is_white_button_active);
    m.SetBackButtonActive(r.is_back_button_active);
    // A negative type means no reward: -1 clears it, while 0 and above are cast to the enum, so
    // zero counts as a real type.
    m.SetReward(r.reward_type < 0 ? std::nullopt
                                  : std::optional(static_cast<core::RewardType>(r.reward_type)));
    m.SetRewardValue(r.reward_value);
  }

  Backdrop screen;
  SystemMessagePopupWidget* popup;
  std::shared_ptr<core::system_message::SystemMessage> model =
      std::make_shared<core::system_message::SystemMessage>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<core::system_message::SystemMessagePresenter> presenter;
};

// Six requests in two themes at four sizes give 48 pictures. One popup serves them all, so the
// test also covers moving from one button layout to another.
TEST(SystemMessageViewsTest, EveryButtonLayoutInBothThemesAtEverySize) {
  testing::EnsureApplication();
  using core::system_message::GetInstantBuy;
  using Type = Request::Type;
  struct Layout {
    std::string name;
    Request request;
    // Has to name each button the request shows, since those left out are checked to be hidden.
    std::vector<Button> shown;
  };
  auto free = core::system_message::FreeRewardRequest(core::RewardType::Tickets, 50);
  const Layout layouts[] = {
      {"white", SystemMessagePresets::Warning(), {Button::White}},
      {"white_no_close", SystemMessagePresets::NoInternetConnection(), {Button::White}},
      {"green_currency",
       GetInstantBuy(Type::InstantBuyCoins,
                     core::LocalizationManager::GetTranslation("system/insolve_msg")),
       {Button::Green}},
      {"red_green", SystemMessagePresets::VipCancelConfirmation(), {Button::Red, Button::Green}},
      {"green_reward", free, {Button::Green}},
      {"auth_code", core::system_message::AuthCode("482913"), {Button::Green}},
  };
  PopupScreen screen;
  for (const Layout& layout : layouts) {
    // Filled once per request, outside the theme and size loops, so a change of theme or size has
    // to update the popup without the model being written again.
    screen.Show(layout.request);
    for (Theme theme : {Theme::White, Theme::Black}) {
      SetLookTheme(screen.screen, theme);
      const std::string name =
          "system_message_" + layout.name + (theme == Theme::White ? "_white" : "_black");
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(name + " " + std::string(size.name));
        const QImage shot = Render(screen.screen, size);
        // The picture is measured in device pixels, while the card and button sizes below are
        // logical ones.
        ASSERT_EQ(shot.size(), size.device);
        EXPECT_FALSE(SaveScreenshot(shot, name, size.name).empty());
        const QRect card = screen.popup->CardWidget().geometry();
        EXPECT_TRUE(screen.popup->rect().contains(card)) << "the card fits the window";
        for (Button b : {Button::Red, Button::White, Button::Green}) {
          const GameButton& button = screen.popup->ButtonWidget(b);
          const bool wanted =
              std::find(layout.shown.begin(), layout.shown.end(), b) != layout.shown.end();
          EXPECT_EQ(button.isVisible(), wanted);
          // A Qt layout gives a hidden button no place, so its geometry says nothing and is not
          // checked.
          if (!wanted) continue;
          EXPECT_GE(button.height(), 48);
          // A button's geometry is relative to its parent, so it is held against the card's size
          // moved to the origin: a card of 600 by 300 placed at 340, 210 is compared as 0, 0, 600,
          // 300.
          EXPECT_TRUE(QRect(QPoint(), card.size()).contains(button.geometry()));
        }
        // The close button is not in the shown list; the request's own flag decides it.
        EXPECT_EQ(screen.popup->CloseWidget().isVisible(), layout.request.is_back_button_active);
      }
    }
  }
}

TEST(SystemMessageViewsTest, PressesFireThePressSignalsWithTheTypeShown) {
  testing::EnsureApplication();
  PopupScreen screen;
  std::vector<std::string> fired;
  // This bus starts out new with the screen, so the two signals under test are declared here ahead
  // of their subscriptions.
  screen.bus->DeclareSignal<core::system_message::PressRedButtonSignal>();
  screen.bus->DeclareSignal<core::system_message::PressBackButtonSignal>();
  auto red = screen.bus->Subscribe<core::system_message::PressRedButtonSignal>(
      [&](auto& s) { fired.push_back("red " + std::to_string(int(s.system_message_type))); });
  auto back = screen.bus->Subscribe<core::system_message::PressBackButtonSignal>(
      [&](auto& s) { fired.push_back("back " + std::to_string(int(s.system_message_type))); });
  // This preset's type has the numeric value 17, which the expected texts below repeat;
  // renumbering the enum would change them.
  screen.Show(SystemMessagePresets::AccountDeletionConfirmation());
  Render(screen.screen, ScreenSizes()[0]);
  screen.popup->ButtonWidget(Button::Red).click();
  // Pressed after the red button on the same popup, so the first press must not stop the second
  // from firing. The ordered list also shows that each press fires exactly once.
  screen.popup->CloseWidget().click();
  EXPECT_EQ(fired, (std::vector<std::string>{"red 17", "back 17"}));
}

}  // namespace
}  // namespace kit::ui
