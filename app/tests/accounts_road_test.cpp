// The accounts' platform roads in the running client against the stand-in: the social sign-in
// popup with a test account, an external sign-in code through the push box, a push given at
// start, and an invitation link given at start and posted once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "accounts/social/provider_adapters.h"
#include "accounts/ui/auth_social_popup_widget.h"
#include "accounts/ui/login_screen_widget.h"
#include "client_road.h"
#include "core/models/player_global_data.h"
#include "engine/log_capture.h"
#include "matchmaking/invitations/game_vs_friend_joining.h"
#include "platform_stand_ins/social_provider_stand_ins.h"
#include "wire/auth/auth_signals.h"
#include "wire/auth/external_auth_commands.h"

namespace app {
namespace {

class AccountsRoad : public testing::ClientRoad {
 protected:
  // The stand-in provider's test-account dialog, once it is open.
  QDialog* AccountDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }
};

TEST_F(AccountsRoad, TheSignInPopupSignsInWithATestAccountAndTheLobbyShowsItsName) {
  StartServers(QuickBots());
  StartClient();
  ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
  ASSERT_TRUE(Press(accounts::ui::kSocialButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("AuthSocial"); })) << "no popup";
  Shoot("road_auth_social");
  ASSERT_TRUE(Press(accounts::ui::kAuthSocialVkName));
  ASSERT_TRUE(PumpUntil([&] { return AccountDialog() != nullptr; })) << "no account dialog";
  QDialog* dialog = AccountDialog();
  const auto fields = dialog->findChildren<QLineEdit*>();
  ASSERT_GE(fields.size(), 2);
  fields[1]->setText("Vera Test");  // the name
  for (auto* button : dialog->findChildren<QPushButton*>()) {
    if (button->text() == "Sign in") QTest::mouseClick(button, Qt::LeftButton);
  }
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << ActiveScenes();
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  EXPECT_TRUE(PumpUntil([&] { return player.Username() == "Vera Test"; })) << player.Username();
  EXPECT_TRUE(PumpUntil([&] { return runtime_->Scenes().Find("AuthSocial") == nullptr; }));
}

TEST_F(AccountsRoad, AnExternalSignInCodeComesBackThroughThePushBox) {
  StartServers(QuickBots());
  StartClient();
  SignInAsGuest();
  std::vector<std::string> codes;
  auto sub = Project().Resolve<engine::SignalBus>()->Subscribe<core::AuthCodeReceivedSignal>(
      [&](core::AuthCodeReceivedSignal& s) { codes.push_back(s.code); });
  Project().Resolve<core::auth::SendRequestForExternalAuthCodeCommand>()->Execute();
  ASSERT_TRUE(PumpUntil([&] { return !codes.empty(); })) << "no code";
  EXPECT_EQ(codes[0].size(), 6u);
  sub.Dispose();
}

TEST_F(AccountsRoad, APushAndAnInvitationLinkGivenAtStartReachTheClient) {
  engine::LogCapture log;
  push_json_ = R"({"md":"invite","r":"private-room-123456","a":"Ana","ava":"","bet":"500","pl":1,)"
               R"("reward":0,"points":101,"mode":"draw","actor_nr":2})";
  start_link_ = "https://tessoria.example/invite?invitedBy=777&inviteCampaign=ordinary";
  StartServers(QuickBots());
  StartClient();
  // Kept for the first lobby: the login screen was up when it came.
  std::shared_ptr<matchmaking::GameVsFriendJoining> invitation;
  ASSERT_TRUE(PumpUntil([&] {
    if (runtime_->Scenes().Find("Root") == nullptr) return false;
    invitation = Project().TryResolve<matchmaking::GameVsFriendJoining>();
    return invitation && invitation->room_id == "private-room-123456";
  }));
  EXPECT_TRUE(invitation->delay_processing);
  EXPECT_EQ(invitation->opponent_username.Get(), "Ana");
  SignInAsGuest();
  ASSERT_TRUE(PumpUntil([&] { return servers_.Web().ProcessedLinks().size() == 1; }));
  EXPECT_EQ(servers_.Web().ProcessedLinks()[0].link, *start_link_);
  for (int i = 0; i < 600; ++i) Frame();  // ten seconds: nothing posts it again
  const auto mark_links = servers_.Web().Journal();
  int posts = 0;
  for (const auto& record : mark_links) posts += record.path == "/billing/tessoria/";
  EXPECT_EQ(posts, 1);
}

// The test account's friend ids come back as the providers' friend lists, which the client's
// readers read back; the dialog's field splits on commas.
TEST(SocialStandIns, TheTestAccountsFriendIdsAreTheProvidersFriends) {
  EXPECT_EQ(stand_ins::SplitFriendIds(" a, b,,c "), (std::vector<std::string>{"a", "b", "c"}));
  const std::vector<std::string> ids = {"test-vk-2", "17"};
  auto prompt = [ids](const std::string&,
                      std::function<void(std::optional<stand_ins::TestAccount>)> done) {
    done(stand_ins::TestAccount{"test-1", "Ana", "", "", ids});
  };
  stand_ins::VkStandIn vk(prompt);
  vk.Login();
  std::string vk_answer;
  vk.ApiRequest("apps.getFriendsList",
                [&](accounts::IVkClient::ApiAnswer a) { vk_answer = a.text; });
  EXPECT_EQ(accounts::social_answers::ReadVkFriends(vk_answer), ids);
  stand_ins::FacebookStandIn facebook(prompt);
  facebook.LogInWithReadPermissions({}, [] {});
  std::string fb_answer;
  facebook.GraphGet("/me?fields=friends",
                    [&](accounts::IFacebookSdk::GraphResult r) { fb_answer = r.raw_result; });
  EXPECT_EQ(accounts::social_answers::ReadFacebookFriends(fb_answer), ids);
}

}  // namespace
}  // namespace app
