// The login scene's start-of-scene decision, the guest and social sign-in roads, the refused
// client version and the retry after a lost connection.

#include <gtest/gtest.h>

#include "login_fixture.h"

namespace accounts::testing {
namespace {

using S = views::LoginScreenState;
using Type = core::SystemMessageConfigurationSignal::Type;

// One row: what is stored before the start, whether the connection was lost, and what must follow
// the pause.
struct StartCase {
  const char* name;
  // No value means that no User_Info is written at all, which differs from a stored guest record.
  std::optional<std::string> stored;
  bool lost_connection;
  S state_after_pause;
  int join_lobby;
};

TEST(LoginStart, DecidesBetweenButtonsAndConnectingAfterTheFirstLogoPause) {
  // A missing record, an account type of 0 and text that can't be parsed all count as a guest and
  // lead to the buttons. A social record connects without a press. A lost connection does so even
  // for a guest, with two joins in place of one.
  const StartCase cases[] = {
      {"no record", std::nullopt, false, S::Idle, 0},
      {"guest record", R"({"AccId":"","Name":"","AvatarUrl":"","AccType":0})", false, S::Idle, 0},
      {"unreadable record", "{not json", false, S::Idle, 0},
      {"vk record", R"({"AccId":"7","Name":"Ivan","AvatarUrl":"","AccType":2})", false,
       S::Connecting, 1},
      {"lost connection as guest", std::nullopt, true, S::Connecting, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoginFixture f(c.stored);
    f.LoadLogin();
    // Must be set before the activation, since the scene decides from it once the pause is over.
    f.model->SetLostConnection(c.lost_connection);
    f.Activate();
    EXPECT_TRUE(f.model->IsLogoAnimating());
    EXPECT_EQ(f.model->GetLoginScreenState(), S::LogoAnimation);
    // The two steps bracket the pause: it is still running at 0.25 seconds and over at 0.35.
    f.Advance(0.25);
    EXPECT_EQ(f.model->GetLoginScreenState(), S::LogoAnimation);  // still in the pause
    f.Advance(0.1);
    EXPECT_FALSE(f.model->IsLogoAnimating());
    EXPECT_EQ(f.model->GetLoginScreenState(), c.state_after_pause);
    // The retry command joins once more after a lost connection.
    EXPECT_EQ(f.tasks->Count("JoinLobby"), c.join_lobby);
    EXPECT_EQ(f.consent->Updates(), 1);
    EXPECT_EQ(f.view->logo_starts, 1);
  }
}

TEST(LoginStart, ASecondActivationSkipsThePause) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  // Puts the model in a state other than Idle, so that the Idle expected below can come only from
  // the second activation.
  f.model->SetLoginScreenState(S::Connecting);
  f.Activate();
  f.Advance(0.0);
  // Only 0.02 seconds pass in all, far less than the first pause, and the logo count stays at 1.
  f.Advance(0.02);
  EXPECT_EQ(f.model->GetLoginScreenState(), S::Idle);
  EXPECT_EQ(f.view->logo_starts, 1);
  // Consent is updated on each activation, including the one that skips the logo.
  EXPECT_EQ(f.consent->Updates(), 2);
}

TEST(LoginGuest, TheGuestButtonConnectsAndReportsOneLogin) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  ASSERT_NE(f.view->delegate, nullptr);
  // Everything below is checked without moving the clock, so the press has to do its work within
  // the call.
  f.view->delegate->OnGuestPressed();
  EXPECT_EQ(f.model->GetLoginScreenState(), S::Connecting);
  EXPECT_EQ(f.view->states.back(), S::Connecting);
  EXPECT_EQ(f.tasks->Count("JoinLobby"), 1);
  EXPECT_EQ(f.analytics->logins, (std::vector<std::pair<std::string, bool>>{{"Guest", true}}));
  EXPECT_EQ(f.user_info->acc_type, 0);
}

TEST(LoginSocial, ASuccessfulSignInStoresTheRecordOnceAndConnects) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  // The reply has no e-mail. The address expected further down comes from the fake's token, and
  // the stored name is the first and last name joined by a space.
  f.vk->answers = {{std::nullopt,
                    R"({"response":[{"id":77,"first_name":"Ivan","last_name":"Petrov",
                        "photo_100":"https://img.example/i.png"}]})"}};
  f.bus->Fire(core::LoginWithVkSignal{});
  EXPECT_EQ(f.model->GetLoginScreenState(), S::Connecting);
  // The signal and this direct call together must still give one completed login, one join and one
  // report.
  f.project->Resolve<SocialManager>()->Login(AuthType::VK);

  // Compared as exact text, so the order of the keys matters too. The type 2 is the one that the
  // start test treats as a social account.
  EXPECT_EQ(
      f.preferences->GetString("User_Info"),
      R"({"AccId":"77","Name":"Ivan Petrov","AvatarUrl":"https://img.example/i.png","AccType":2})");
  EXPECT_EQ(f.completed.size(), 1u);
  EXPECT_EQ(f.tasks->Count("JoinLobby"), 1);
  EXPECT_EQ(f.analytics->logins, (std::vector<std::pair<std::string, bool>>{{"VK", true}}));
  const auto client = f.project->Resolve<core::IClientInfo>();
  EXPECT_EQ(client->GetUserEmail(), "vk@example.org");

  // A later sign-in with another e-mail keeps the first one.
  f.bus->Fire(core::GotUserInfoSignal{"fb-9", "Ana", "", 3, "other@example.org"});
  EXPECT_EQ(client->GetUserEmail(), "vk@example.org");
  // The later sign-in does replace the account type; the e-mail alone is kept.
  EXPECT_EQ(f.user_info->acc_type, 3);
}

TEST(LoginSocial, AFailedSignInWarnsThenReportsAndReturnsToTheButtons) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  // Taken before the attempt, so the test can show that a failed sign-in leaves the stored record
  // untouched.
  const std::string before = f.preferences->GetString("User_Info");
  // The fake still calls its completion, but IsLoggedIn then answers false.
  f.facebook->login_succeeds = false;
  std::vector<std::string> order;
  f.recorders.Add(f.bus->Subscribe<core::SystemMessageConfigurationSignal>(
      [&](auto&) { order.push_back("message"); }));
  f.bus->Fire(core::LoginWithFacebookSignal{});
  f.project->Resolve<SocialManager>()->Login(AuthType::FB);
  order.push_back(f.analytics->logins.empty() ? "no report" : "report");

  EXPECT_EQ(order, (std::vector<std::string>{"message", "report"}));
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].system_message_type, Type::Warning);
  EXPECT_EQ(f.analytics->logins, (std::vector<std::pair<std::string, bool>>{{"FB", false}}));
  EXPECT_EQ(f.model->GetLoginScreenState(), S::Idle);
  EXPECT_EQ(f.preferences->GetString("User_Info"), before);
  EXPECT_EQ(f.tasks->Count("JoinLobby"), 0);
}

TEST(LoginSignOut, AnAppleAccountBecomesTheGuestAndTheLoginShowsAgain) {
  LoginFixture f(R"({"AccId":"a-1","Name":"Eve","AvatarUrl":"","AccType":9})");
  EXPECT_EQ(f.user_info->acc_type, 9);
  f.project->Resolve<MoveToLoginScreenAfterLogoutChain>()->Run();
  EXPECT_EQ(f.user_info->acc_type, 0);
  // Signing out overwrites the record with an empty guest one and does not delete the key.
  EXPECT_EQ(f.preferences->GetString("User_Info"),
            R"({"AccId":"","Name":"","AvatarUrl":"","AccType":0})");
  EXPECT_EQ(f.tasks->Count("Disconnect"), 1);
  // Signing out needs no request to Apple: no state check and no login.
  EXPECT_TRUE(f.apple->calls.empty());
}

TEST(LoginForceUpdate, OnlyTheExactRefusalShowsTheUpdateAndDisconnects) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  // Differs from the accepted text in the case of one letter, which is enough for it to be
  // ignored.
  f.auth_failures->Refuse("version not allowed");
  f.auth_failures->Refuse("Bad token");
  EXPECT_TRUE(f.messages.empty());
  EXPECT_EQ(f.tasks->Count("Disconnect"), 0);
  f.auth_failures->Refuse("Version not allowed");
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].system_message_type, Type::ForceUpdate);
  EXPECT_EQ(f.tasks->Count("Disconnect"), 1);

  // Deactivated: no longer listening.
  f.bus->Fire(core::SceneDeactivatedSignal(std::string(core::SceneNames::LoginScreen)));
  f.auth_failures->Refuse("Version not allowed");
  EXPECT_EQ(f.messages.size(), 1u);
}

TEST(LoginReconnect, ARestoredConnectionWithinTheWaitShowsNothing) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  f.bus->Fire(core::LostConnectionSignal{});
  // The first attempt to join is made as soon as the connection is lost, before any waiting.
  EXPECT_EQ(f.tasks->Count("JoinLobby"), 1);
  f.Advance(5.0);
  f.bus->Fire(core::RestoredConnectionSignal{});
  // 5 and 6 seconds make 11, past the ten-second limit, so the silence shows that the restored
  // connection ended the wait.
  f.Advance(6.0);
  EXPECT_TRUE(f.messages.empty());
  EXPECT_EQ(f.tasks->Count("Disconnect"), 0);
}

TEST(LoginReconnect, NoRestoreInTenSecondsDisconnectsAndOffersARetry) {
  LoginFixture f;
  f.LoadLogin();
  f.Activate();
  f.Advance(0.5);
  f.bus->Fire(core::TryReconnectingAgain{});  // nothing lost: nothing happens
  EXPECT_TRUE(f.tasks->calls.empty());
  f.bus->Fire(core::LostConnectionSignal{});
  f.Advance(9.9);
  EXPECT_TRUE(f.messages.empty());
  // 9.9 and 0.2 seconds make 10.1, just over the limit.
  f.Advance(0.2);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].system_message_type, Type::NoInternetConnection);
  // The full list fixes the order: a join at the loss, then the disconnect when the wait runs out.
  EXPECT_EQ(f.tasks->calls, (std::vector<std::string>{"JoinLobby", "Disconnect"}));
  // The same signal did nothing earlier in this test. Now that a connection has been lost, it
  // makes a second join.
  f.bus->Fire(core::TryReconnectingAgain{});
  EXPECT_EQ(f.tasks->Count("JoinLobby"), 2);
}

}  // namespace
}  // namespace accounts::testing
