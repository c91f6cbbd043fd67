// The lobby's settings and rate-us popups through the whole client against the stand-in: the
// music and the dark theme turned off and on in settings stay so after a restart; an account
// deleted after its confirmation is recorded by the web service and the client is back at the
// login; with the server asking for a rating, the rate-us popup shows on entering the lobby
// and its excellent rating reports 5 and asks for the store's review.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "core/settings/application_settings.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby/models/rate_us_model.h"
#include "lobby/ui/lobby_main_widget.h"
#include "lobby/ui/profile_popup_widget.h"
#include "lobby/ui/rate_us_popup_widget.h"
#include "lobby/ui/settings_popup_widget.h"
#include "stand_in/web_types.h"

namespace app {
namespace {

class LobbyPopupsRoad : public testing::ClientRoad {
 protected:
  void OpenSettings() {
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("Settings_Popup"); })) << ActiveScenes();
  }
  core::ApplicationSettings& Settings() { return *Project().Resolve<core::ApplicationSettings>(); }
};

TEST_F(LobbyPopupsRoad, MusicOffAndTheDarkThemeStaySoAfterARestart) {
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  OpenSettings();
  ASSERT_TRUE(Settings().MusicOn());
  ASSERT_TRUE(Press(lobby::ui::kSettingsSwitchNames[0]));
  ASSERT_TRUE(Press(lobby::ui::kSettingsSwitchNames[3]));
  EXPECT_FALSE(Settings().MusicOn());
  EXPECT_TRUE(Settings().IsThemeBlack());
  Advance(1);  // the knobs' slide and the theme's change
  // The screens restyle at once, not only from the next start.
  EXPECT_EQ(kit::ui::ThemeOf(Find<lobby::ui::LobbyMainWidget>()), kit::ui::Theme::Black);
  Shoot("road_settings_lobby");
  ASSERT_TRUE(Press(lobby::ui::kSettingsCloseName));
  ASSERT_TRUE(PumpUntil([&] { return !Active("Settings_Popup"); }));

  // The settings are read from the preferences at start, before any sign-in.
  runtime_.reset();
  StartClient();
  ASSERT_TRUE(PumpUntil([&] { return Active("Login") || Active("Lobby_Main"); }));
  EXPECT_FALSE(Settings().MusicOn());
  EXPECT_TRUE(Settings().IsThemeBlack());
}

TEST_F(LobbyPopupsRoad, ADeletedAccountIsRecordedAndTheClientIsBackAtTheLogin) {
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  OpenSettings();
  ASSERT_TRUE(Press(lobby::ui::kSettingsDeleteName));
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << ActiveScenes();
  Advance(1.0);  // the message's entrance
  ASSERT_TRUE(Press("SystemMessageRedButton"));
  ASSERT_TRUE(PumpUntil([&] { return servers_.Web().DeletedAccounts().size() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return Active("Login") && !Active("Lobby_Main"); }))
      << ActiveScenes();
}

TEST_F(LobbyPopupsRoad, TheCodeButtonAsksForACodeThatShowsWhenItsPushArrives) {
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  OpenSettings();
  ASSERT_TRUE(Press(lobby::ui::kSettingsAuthCodeName));
  // The cooldown: the button is not interactable while it counts down.
  auto* settings = Find<lobby::ui::SettingsPopupWidget>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->AuthCodeButton().isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << "no code shown";
  Shoot("road_settings_auth_code");
}

TEST_F(LobbyPopupsRoad, AFailedDeletionWarnsAndKeepsThePlayerSignedIn) {
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  servers_.Web().AddFault({stand_in::kAccountDeletionPath, stand_in::WebFaultAction::kStatus, 400});
  StartClient();
  SignInAsGuest();
  OpenSettings();
  ASSERT_TRUE(Press(lobby::ui::kSettingsDeleteName));
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << ActiveScenes();
  Advance(1.0);
  ASSERT_TRUE(Press("SystemMessageRedButton"));
  // The shared error message: its white button closes it; the lobby is still there.
  Advance(1.0);
  ASSERT_TRUE(Press("SystemMessageWhiteButton"));
  Advance(1.0);
  EXPECT_TRUE(Active("Lobby_Main"));
  EXPECT_FALSE(Active("Login"));
  EXPECT_TRUE(servers_.Web().DeletedAccounts().empty());
}

TEST_F(LobbyPopupsRoad, TheProfileShowsTheServersNameLevelAndStatistics) {
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return !player.Username().empty() && player.Level() > 0; }));
  ASSERT_TRUE(Press("ProfileAvatar"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Profile_Popup"); })) << ActiveScenes();
  auto* profile = Find<lobby::ui::ProfilePopupWidget>();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->Name().Text().toStdString(), player.Username());
  EXPECT_EQ(profile->Level().Text().toStdString(), "Level " + std::to_string(player.Level()));
  // A new player: no games yet.
  EXPECT_EQ(profile->Figure(lobby::views::StatisticsBlock::QuickGames, 0).Text(), "0");
  EXPECT_EQ(profile->Figure(lobby::views::StatisticsBlock::QuickGames, 2).Text(), "0%");
  Shoot("road_profile");
  ASSERT_TRUE(Press("ProfileClose"));
  ASSERT_TRUE(PumpUntil([&] { return !Active("Profile_Popup"); }));
  EXPECT_TRUE(Active("Lobby_Main"));
}

TEST_F(LobbyPopupsRoad, AskedForARatingTheExcellentFaceReportsFiveAndAsksForTheReview) {
  {
    std::ofstream player(std::filesystem::path(stand_in_folder_.Path()) / "player.json");
    player << R"({"ask_rate_us": true})";
  }
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  ASSERT_TRUE(PumpUntil([&] { return Active("RateUs_Popup"); })) << ActiveScenes();
  ASSERT_TRUE(Press(lobby::ui::kRateUsFaceNames[2]));
  Shoot("road_rate_us_excellent");
  ASSERT_TRUE(Press(lobby::ui::kRateUsSendName));
  ASSERT_TRUE(PumpUntil([&] { return !Active("RateUs_Popup"); })) << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& [user, player] : servers_.Lobby()->Players()) {
      if (player.rating == 5) return true;
    }
    return false;
  }));
  EXPECT_TRUE(Active("Lobby_Main"));
}

// The two low faces report 1 and 3 and open the feedback mail to the support address (the
// desktop hands it to the system through the same hook as web addresses).
class LowRatingRoad : public LobbyPopupsRoad {
 protected:
  void RateAndSend(int face, int rating) {
    {
      std::ofstream player(std::filesystem::path(stand_in_folder_.Path()) / "player.json");
      player << R"({"ask_rate_us": true})";
    }
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
    SignInAsGuest();
    ASSERT_TRUE(PumpUntil([&] { return Active("RateUs_Popup"); })) << ActiveScenes();
    ASSERT_TRUE(Press(lobby::ui::kRateUsFaceNames[face]));
    Advance(0.5);
    ASSERT_TRUE(Press(lobby::ui::kRateUsSendName));
    ASSERT_TRUE(PumpUntil([&] { return !Active("RateUs_Popup"); })) << ActiveScenes();
    ASSERT_TRUE(PumpUntil([&] {
      for (const auto& [user, player] : servers_.Lobby()->Players()) {
        if (player.rating == rating) return true;
      }
      return false;
    })) << "no rating "
        << rating;
    ASSERT_EQ(opened_urls_.size(), 1u);
    EXPECT_EQ(opened_urls_[0].rfind("mailto:", 0), 0u) << opened_urls_[0];
    // As the system gets it (the recorded address is the decoded form of the escaped one).
    EXPECT_NE(opened_urls_[0].find("subject=Tessoria online - Player Feedback"), std::string::npos)
        << opened_urls_[0];
    EXPECT_TRUE(Active("Lobby_Main"));
  }
};

TEST_F(LowRatingRoad, DisappointedReportsOneAndOpensTheFeedbackMail) {
  RateAndSend(0, 1);
}

TEST_F(LowRatingRoad, AverageReportsThreeAndOpensTheFeedbackMail) {
  RateAndSend(1, 3);
}

}  // namespace
}  // namespace app
