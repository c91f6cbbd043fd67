// The provider adapters' answer tables: the Facebook profile and its failures, the VK profile
// and error codes and the friends list while signed out, Sign in with Apple's credential
// states, and Google Play Games' delayed report that a second sign-in replaces.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "login_fixture.h"

namespace accounts::testing {
namespace {

// What one adapter reported.
struct Outcomes {
  // Must be built before the sign-in starts, since the adapters report through these callbacks.
  // They capture `this`, so the object may not be moved or copied; in the tests it is declared
  // after the adapter and so is destroyed before it.
  explicit Outcomes(ISocialAdapter& adapter) {
    subscriptions.Add(
        adapter.OnGotUserInfo([this](const SocialProfile& p) { profiles.push_back(p); }));
    subscriptions.Add(adapter.OnGetUserInfoFailed([this] { ++failures; }));
    subscriptions.Add(adapter.OnGotUserFriends(
        [this](const std::vector<std::string>& ids) { friends.push_back(ids); }));
  }
  std::vector<SocialProfile> profiles;
  int failures = 0;
  std::vector<std::vector<std::string>> friends;
  engine::CompositeDisposable subscriptions;
};

// The cancelled and refused rows still carry an id in their answer, so their failure shows that
// the flags decide before the JSON does. A missing picture or e-mail is no failure and leaves an
// empty text.
TEST(FacebookAdapter, TheProfileAnswerDecidesBetweenAProfileAndAFailure) {
  struct Case {
    const char* name;
    bool login_succeeds;
    IFacebookSdk::GraphResult answer;
    std::optional<SocialProfile> profile;  // none: one failure
  };
  const Case cases[] = {
      {"with picture",
       true,
       {"", false,
        R"({"id":"fb-1","name":"Ana","email":"a@example.org","picture":{"data":{"url":"https://p/1.png"}}})"},
       SocialProfile{"fb-1", "Ana", "https://p/1.png", AuthType::FB, "a@example.org"}},
      {"without picture or e-mail",
       true,
       {"", false, R"({"id":"fb-2","name":"Bo"})"},
       SocialProfile{"fb-2", "Bo", "", AuthType::FB, ""}},
      {"cancelled", true, {"", true, R"({"id":"fb-3"})"}, std::nullopt},
      {"graph error", true, {"OAuthException", false, "{}"}, std::nullopt},
      {"login refused", false, {"", false, R"({"id":"fb-4"})"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sdk = std::make_shared<FakeFacebook>();
    sdk->login_succeeds = c.login_succeeds;
    sdk->profile = c.answer;
    FBController adapter(sdk);
    Outcomes out(adapter);
    adapter.Login();
    if (c.profile) {
      // Comparing the whole list checks the content and that the profile was reported just once.
      EXPECT_EQ(out.profiles, std::vector<SocialProfile>{*c.profile});
      EXPECT_EQ(out.failures, 0);
      // The exact query matters: the fields named in it are the ones the profile is filled from.
      EXPECT_EQ(sdk->queries,
                std::vector<std::string>{"/me?fields=id,name,email,picture.type(normal)"});
    } else {
      EXPECT_TRUE(out.profiles.empty());
      EXPECT_EQ(out.failures, 1);
    }
  }
}

// Covers how a name is joined from its parts, what an empty list means and how the error codes
// differ. The e-mail is in none of the answers, so it has to come from the client.
TEST(VkAdapter, TheProfileAnswerAndItsErrorCodes) {
  struct Case {
    const char* name;
    IVkClient::ApiAnswer answer;
    std::optional<SocialProfile> profile;
    int failures;
    int extra_logins;  // error 5 signs in again and reports nothing
  };
  const Case cases[] = {
      {"first and last name",
       {std::nullopt,
        R"({"response":[{"id":77,"first_name":"Ivan","last_name":"Petrov","photo_100":"https://vk/p.jpg"}]})"},
       SocialProfile{"77", "Ivan Petrov", "https://vk/p.jpg", AuthType::VK, "vk@example.org"},
       0,
       0},
      {"without last_name",
       {std::nullopt, R"({"response":[{"id":78,"first_name":"Olga"}]})"},
       SocialProfile{"78", "Olga", "", AuthType::VK, "vk@example.org"},
       0,
       0},
      {"empty list", {std::nullopt, R"({"response":[]})"}, std::nullopt, 1, 0},
      {"authorisation failed", {"5", "{}"}, std::nullopt, 0, 1},
      {"another error", {"6", "{}"}, std::nullopt, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = std::make_shared<FakeVk>();
    // A single answer is queued, enough for the one request each row makes.
    client->answers = {c.answer};
    VkController adapter(client);
    Outcomes out(adapter);
    adapter.Login();
    // The request asks for user 77 in each row, yet the second row's profile has id 78: the id is
    // taken from the answer.
    EXPECT_EQ(client->requests, std::vector<std::string>{"users.get?user_id=77&fields=photo_100"});
    EXPECT_EQ(out.profiles.size(), c.profile ? 1u : 0u);
    // The size check above does not stop the test, so this guard keeps a missing profile from
    // being indexed and lets the later rows run.
    if (c.profile && !out.profiles.empty()) {
      EXPECT_EQ(out.profiles[0], *c.profile);
    }
    EXPECT_EQ(out.failures, c.failures);
    // The first four columns of a normal row need no login call, as the profile is requested
    // directly; error 5 is the row that adds one.
    EXPECT_EQ(client->logins, c.extra_logins);
  }
}

TEST(VkAdapter, FriendsWhileSignedOutAreAnEmptyListWithoutARequest) {
  auto client = std::make_shared<FakeVk>();
  client->logged_in = false;
  VkController adapter(client);
  Outcomes out(adapter);
  adapter.GetUserFriends();
  // The inner braces are one report holding no ids. A listener that was not called at all would
  // leave the outer list empty and fail here.
  EXPECT_EQ(out.friends, std::vector<std::vector<std::string>>{{}});
  EXPECT_TRUE(client->requests.empty());
}

// The stored id is checked first, and the full sign-in follows because that check says it is
// revoked. The id from the new credential then replaces the old one in the preferences.
TEST(AppleAdapter, ARevokedStoredIdIsForgottenAndAFullSignInStarts) {
  LoginFixture f;
  f.preferences->SetString(AppleController::AppleUserIdKey, "old-id");
  f.apple->state = IAppleSignIn::CredentialState::Revoked;
  f.apple->full = IAppleSignIn::Credential{true, "new-id", true, "Mia", "Lund", "mia@example.org"};
  auto adapter = f.project->Resolve<AppleController>();
  Outcomes out(*adapter);
  adapter->Login();
  // The order is part of the check: the state query with the old id, then the full sign-in.
  EXPECT_EQ(f.apple->calls, (std::vector<std::string>{"state old-id", "full"}));
  const SocialProfile fresh{"new-id", "Mia Lund", "", AuthType::Apple, "mia@example.org"};
  EXPECT_EQ(out.profiles, std::vector<SocialProfile>{fresh});
  EXPECT_EQ(f.preferences->GetString(AppleController::AppleUserIdKey), "new-id");

  // The same with a credential that carries no name: the name is empty.
  f.preferences->SetString(AppleController::AppleUserIdKey, "old-id");
  // Clears the recorded calls only; `out` keeps its first profile, so the second run is found at
  // index 1.
  f.apple->calls.clear();
  f.apple->full = IAppleSignIn::Credential{true, "third-id", false, "", "", ""};
  adapter->Login();
  ASSERT_EQ(out.profiles.size(), 2u);
  EXPECT_EQ(out.profiles[1].name, "");
  EXPECT_EQ(out.failures, 0);
}

// No full sign-in may appear among the calls. The name comes from the preferences, and since no
// picture or e-mail is set up there, both stay empty.
TEST(AppleAdapter, AnAuthorisedStoredIdIsReusedWithoutPictureOrEmail) {
  LoginFixture f;
  f.preferences->SetString(AppleController::AppleUserIdKey, "kept-id");
  f.preferences->SetString(AppleController::UsernameKey, "Mia Lund");
  f.apple->state = IAppleSignIn::CredentialState::Authorized;
  auto adapter = f.project->Resolve<AppleController>();
  Outcomes out(*adapter);
  adapter->Login();
  EXPECT_EQ(f.apple->calls, std::vector<std::string>{"state kept-id"});
  const SocialProfile reused{"kept-id", "Mia Lund", "", AuthType::Apple, ""};
  EXPECT_EQ(out.profiles, std::vector<SocialProfile>{reused});
}

// Runs on the fixture's virtual clock. The first half checks the 2 s delay from both sides, the
// second that a newer sign-in takes the place of a report still waiting.
TEST(PlayGamesAdapter, TheProfileComesTwoSecondsLaterAndASecondSignInReportsOnceWithItsValues) {
  LoginFixture f;
  auto adapter = f.project->Resolve<GooglePlayGamesController>();
  Outcomes out(*adapter);
  adapter->Login();
  EXPECT_TRUE(f.play_games->active);  // made the active platform first
  ASSERT_TRUE(f.play_games->pending);
  // Set before the callback runs, so the adapter finds the player signed in when it hears of the
  // success.
  f.play_games->authenticated = true;
  // Takes the callback out of the fake before calling it, so `pending` is already empty while the
  // adapter reacts.
  std::exchange(f.play_games->pending, {})(true);
  f.Advance(1.9);
  EXPECT_TRUE(out.profiles.empty());
  // 1.9 s and 0.2 s make 2.1 s, just past the delay.
  f.Advance(0.2);
  ASSERT_EQ(out.profiles.size(), 1u);
  EXPECT_EQ(out.profiles[0],
            (SocialProfile{"g-1", "Gleb", "https://img.example/g.png", AuthType::GPGS, ""}));

  // Signed in already: a second sign-in within the 2 s replaces the pending report.
  adapter->Login();
  // The first sign-in is due at 2.0 s and the second, made at 1.0 s, at 3.0 s. At 2.5 s nothing
  // new may have come; at 3.1 s there is one report, with the name set in between.
  f.Advance(1.0);
  f.play_games->name = "Gleb Second";
  adapter->Login();
  f.Advance(1.5);
  EXPECT_EQ(out.profiles.size(), 1u);  // the first of the two was cancelled
  f.Advance(0.6);
  ASSERT_EQ(out.profiles.size(), 2u);
  EXPECT_EQ(out.profiles[1].name, "Gleb Second");
  // Long enough for a report that was left over to show up.
  f.Advance(3.0);
  EXPECT_EQ(out.profiles.size(), 2u);
}

TEST(PlayGamesAdapter, ASignInThatEndsSignedOutFailsAtOnce) {
  LoginFixture f;
  auto adapter = f.project->Resolve<GooglePlayGamesController>();
  Outcomes out(*adapter);
  adapter->Login();
  std::exchange(f.play_games->pending, {})(false);
  // 0.02 s is far below the 2 s a profile waits, so a failure is not held back by that delay.
  f.Advance(0.02);
  EXPECT_EQ(out.failures, 1);
  EXPECT_TRUE(out.profiles.empty());
}

// The provider calls the listener it keeps; the listener's own stop replaces it mid-call (a
// sanitizer build sees any use of the destroyed listener).
TEST(VkAdapter, ASignInThatEndsThroughTheStoredListenerStillFetchesTheProfile) {
  auto client = std::make_shared<FakeVk>();
  // Signed out at first, so Login() has to leave a listener with the client and wait for it.
  client->logged_in = false;
  client->answers = {{std::nullopt, R"({"response":[{"id":77,"first_name":"Ivan"}]})"}};
  VkController adapter(client);
  Outcomes out(adapter);
  adapter.Login();
  ASSERT_TRUE(client->logged_in_listener);
  // The client must count as signed in before the listener is called, as it would when the
  // provider reports.
  client->logged_in = true;
  client->logged_in_listener();
  EXPECT_EQ(out.profiles.size(), 1u);
  EXPECT_FALSE(client->logged_in_listener) << "stopped listening";
}

}  // namespace
}  // namespace accounts::testing
