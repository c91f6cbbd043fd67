// The table's system messages as the popup shows them, in both themes at every size: the leave
// confirmation of the home button and the one notice of a kick (the room closed by the server,
// or the room left during a game).

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <memory>
#include <string>

#include "engine/container.h"
#include "engine/signal_bus.h"
#include "kit/system_message/system_message_model.h"
#include "kit/system_message/system_message_presenter.h"
#include "kit/system_message/system_message_presets.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/system_message/system_message_popup_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"

namespace game::ui {
namespace {

using core::system_message::SystemMessagePresets;
using Request = core::SystemMessageConfigurationSignal;
using Button = core::system_message::SystemMessageButton;

TEST(LeaveMessagesViewsTest, LeaveConfirmationAndKickNoticesInBothThemesAtEverySize) {
  kit::ui::testing::EnsureApplication();
  // The backdrop owns the layout and the popup. It is declared before the presenter, so it
  // outlives it and the unowned view pointer stays valid.
  kit::ui::Backdrop screen;
  auto* layout = new QVBoxLayout(&screen);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* popup = new kit::ui::SystemMessagePopupWidget(&screen);
  layout->addWidget(popup);
  popup->Dim().show();
  auto model = std::make_shared<core::system_message::SystemMessage>();
  // One model fills both of the first two arguments, and the popup goes in unowned because the
  // backdrop deletes it.
  auto presenter = std::make_shared<core::system_message::SystemMessagePresenter>(
      model, model, engine::NonOwning<core::system_message::ISystemMessageView>(*popup),
      std::make_shared<engine::SignalBus>());
  // Initialised before the first message, so the presenter is in place when the model's fields
  // change.
  presenter->Initialize();
  struct Shown {
    std::string name;
    const Request& request;
  };
  const Shown messages[] = {{"leave_confirmation", SystemMessagePresets::LeaveMatch()},
                            {"kick_room_closed", SystemMessagePresets::RoomClosed()},
                            {"kick_room_disconnected", SystemMessagePresets::RoomDisconnected()}};
  for (const Shown& shown : messages) {
    const Request& r = shown.request;
    // The same model serves the three messages, so each field is written every time and nothing
    // stays from the one before.
    model->SetSystemMessageType(r.system_message_type);
    model->SetTitleText(r.title_text);
    model->SetIconActive(r.is_icon_active);
    model->SetMessageText(r.message_text);
    model->SetRedButtonActive(r.is_red_button_active);
    model->SetGreenButtonActive(r.is_green_button_active);
    model->SetWhiteButtonText(r.white_button_text);
    model->SetWhiteButtonActive(r.is_white_button_active);
    model->SetBackButtonActive(r.is_back_button_active);
    // Not taken from the request; cleared so that no message carries a reward.
    model->SetReward(std::nullopt);
    for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      // The theme is switched on the live popup, so one set of widgets is redrawn for each theme
      // and size.
      kit::ui::SetLookTheme(screen, theme);
      const std::string name = shown.name + (theme == kit::ui::Theme::White ? "_white" : "_black");
      for (const auto& size : kit::ui::testing::ScreenSizes()) {
        SCOPED_TRACE(name + " " + std::string(size.name));
        const QImage shot = kit::ui::testing::Render(screen, size);
        // Fatal, since a picture of the wrong size would make the checks after it worthless.
        ASSERT_EQ(shot.size(), size.device);
        EXPECT_FALSE(kit::ui::testing::SaveScreenshot(shot, name, size.name).empty());
        // The one way on: the white button inside the card.
        const kit::ui::GameButton& white = popup->ButtonWidget(Button::White);
        EXPECT_TRUE(white.isVisible());
        // geometry() is relative to the button's parent, so the card's rectangle starts at its own
        // origin, not at its place on the screen.
        EXPECT_TRUE(QRect(QPoint(), popup->CardWidget().size()).contains(white.geometry()));
      }
    }
  }
  // Ends the presenter's work while the popup still exists; the backdrop deletes it as the test
  // returns.
  presenter->Dispose();
}

}  // namespace
}  // namespace game::ui
