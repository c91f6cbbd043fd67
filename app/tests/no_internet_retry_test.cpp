// The login's retry of a lost connection through the whole client: a guest presses play while
// the real-time server is down; after the retry's wait the no-connection message shows; once
// the server runs again on its old port, the message's button reaches the lobby.

#include <gtest/gtest.h>

#include <string>

#include "accounts/ui/login_screen_widget.h"
#include "client_road.h"
#include "kit/ui/system_message/system_message_popup_widget.h"
#include "kit/ui/widgets/text_label.h"

namespace app {
namespace {

constexpr const char* kRetryButton = "SystemMessageWhiteButton";

class NoInternetRetry : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    port_ = servers_.Realtime().MasterPort();
    servers_.Realtime().Stop();  // down before the client ever reaches it
    StartClient(port_);
  }
  // The no-connection message: its popup shown with the message's title and its retry button.
  bool NoConnectionShown() {
    auto* popup = Find<kit::ui::SystemMessagePopupWidget>();
    if (!Active("SystemMessage_Popup") || popup == nullptr || Button(kRetryButton) == nullptr) {
      return false;
    }
    for (auto* label : popup->findChildren<QWidget*>()) {
      const auto* text = dynamic_cast<kit::ui::TextLabel*>(label);
      if (text != nullptr && text->isVisible() && text->Text() == "No connection") return true;
    }
    return false;
  }
  // The game time the client took to reach the condition.
  double GameSecondsUntil(const std::function<bool()>& condition) {
    const double start = runtime_->Loop().UnscaledNow();
    if (!PumpUntil(condition)) return -1;
    return runtime_->Loop().UnscaledNow() - start;
  }

  std::uint16_t port_ = 0;
};

TEST_F(NoInternetRetry,
       TheMessageShowsWhileTheServerIsDownAndItsButtonReachesTheLobbyOnceItIsBack) {
  ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
  ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
  // The connection attempt fails, the retry joins once more and waits its 10 s first.
  const double first = GameSecondsUntil([&] { return NoConnectionShown(); });
  ASSERT_GE(first, 10.0) << "no message; shown: " << ActiveScenes();
  EXPECT_FALSE(Active("Lobby_Main"));
  Shoot("no_internet_login");

  // The server runs again on the port the client knows; the press reaches the lobby.
  std::string error;
  ASSERT_TRUE(servers_.RestartRealtime(&error)) << error;
  ASSERT_EQ(servers_.Realtime().MasterPort(), port_);
  ASSERT_TRUE(Press(kRetryButton));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("Login"); }))
      << "no lobby; shown: " << ActiveScenes();
  EXPECT_FALSE(Active("SystemMessage_Popup"));
  EXPECT_EQ(ostrin::OstrinNetwork::Client().ConnectionStateDetailed(),
            ostrin::ClientStates::JoinedLobby);
}

}  // namespace
}  // namespace app
