// The set-up requests and the wait for the lobby after the player-info reply.

#include <gtest/gtest.h>

#include "login_fixture.h"

namespace accounts::testing {
namespace {

struct MoveFixture : LoginFixture {
  MoveFixture() {
    // Sets the wait for the replies to 30 seconds, the limit that the last test steps across. The
    // scene is loaded but not activated, as these tests need no logo or buttons.
    LoadLogin({{}, {engine::Seconds(30.0)}});
    Record<core::EnterToLobbySignal>(entered);
    recorders.Add(
        bus->Subscribe<core::EnterToLobbySignal>([this](auto&) { order.push_back("enter"); }));
    recorders.Add(
        bus->Subscribe<core::DeactivateSceneSignal>([this](core::DeactivateSceneSignal& s) {
          // Other scenes may be deactivated too, so only the login's own is noted.
          if (s.SceneName() == core::SceneNames::LoginScreen) order.push_back("hide Login");
        }));
  }
  std::vector<core::EnterToLobbySignal> entered;
  std::vector<std::string> order;
};

TEST(MoveToLobby, OnePlayerInfoSendsTheSixRequestsInOrderAndLoadsTheLobby) {
  MoveFixture f;
  f.messaging->DeliverResponse(130);
  // The list is compared whole, so an extra, missing or reordered request fails.
  EXPECT_EQ(f.messaging->SentOperations(),
            (std::vector<std::uint8_t>{145, 147, 58, 146, 148, 139}));
  f.Advance(0.1);
  EXPECT_TRUE(f.scenes->IsLoaded(core::SceneNames::Lobby_Background));
  EXPECT_TRUE(f.scenes->IsLoaded(core::SceneNames::Lobby_Main));
  EXPECT_TRUE(f.scenes->IsLoaded(core::SceneNames::Lobby_Bars));
  EXPECT_TRUE(f.entered.empty());  // neither reply yet
}

TEST(MoveToLobby, EntersOnlyOnceBothRepliesAreCachedAndEntersBeforeHidingTheLogin) {
  MoveFixture f;
  f.messaging->DeliverResponse(130);
  f.messaging->DeliverResponse(145);
  // A full second with one of the two replies is not enough to enter.
  f.Advance(1.0);
  EXPECT_TRUE(f.entered.empty());
  f.messaging->DeliverResponse(147);
  f.Advance(0.05);
  ASSERT_EQ(f.entered.size(), 1u);
  ASSERT_GE(f.order.size(), 2u);
  // Entering first means that the login is still up until the lobby has been told to start.
  EXPECT_EQ(f.order[0], "enter");
  EXPECT_EQ(f.order[1], "hide Login");
}

TEST(MoveToLobby, RepliesCachedEarlierInTheRunLetItMoveAtOnce) {
  MoveFixture f;
  // Both replies arrive before the player info, so nothing is left to wait for when it comes.
  f.messaging->DeliverResponse(145);
  f.messaging->DeliverResponse(147);
  f.messaging->DeliverResponse(130);
  f.Advance(0.1);
  EXPECT_EQ(f.entered.size(), 1u);
}

TEST(MoveToLobby, OutsideTheLoginContextNothingIsSent) {
  MoveFixture f;
  f.contexts->DeactivateContext(core::ExecutionContext::LoginScreen);
  f.messaging->DeliverResponse(130);
  f.Advance(0.1);
  EXPECT_TRUE(f.messaging->SentOperations().empty());
  EXPECT_FALSE(f.scenes->IsLoaded(core::SceneNames::Lobby_Main));
}

TEST(MoveToLobby, AShopReplyThatNeverComesEndsInTheConnectionMessage) {
  MoveFixture f;
  f.messaging->DeliverResponse(130);
  f.messaging->DeliverResponse(145);
  // Reply 147 is left out. The wait is quiet at 29 seconds and has given up by 30.5.
  f.Advance(29.0);
  EXPECT_TRUE(f.messages.empty());
  f.Advance(1.5);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].system_message_type,
            core::SystemMessageConfigurationSignal::Type::NoInternetConnection);
  EXPECT_TRUE(f.entered.empty());
}

}  // namespace
}  // namespace accounts::testing
