// The private game in the running client against the stand-in: a friend (a raw test player)
// holds a private room; the client opens the player-count popup, types the six digits, lands in
// the private search with the friend's slot joined and plays the game to the results. A code of
// a room that does not exist comes back to the popup with the warning and nothing half-joined.

#include <gtest/gtest.h>

// clang-format off
#include "matchmaking/invitations/game_vs_friend_joining.h"
#include "table/api/players.h"
// clang-format on

#include <QLineEdit>
#include <atomic>
#include <thread>

#include "client_road.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/models/player_global_data.h"
#include "engine/signal_bus.h"
#include "table_client.h"
#include "table_player.h"

namespace app {
namespace {

class PrivateGameRoad : public testing::ClientRoad {
 protected:
  void SignInAsGuest() {
    ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
    ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
  }
  // The player-count popup, and the code typed into its field.
  void TypeRoomCode(const QString& code) {
    Project().Resolve<engine::SignalBus>()->Fire(core::PlayPrivateSignal{});
    ASSERT_TRUE(PumpUntil([&] { return Active("ChoosePlayerCount_Popup"); })) << ActiveScenes();
    Shoot("road_private_player_count");
    QLineEdit* field = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      field = runtime_->Window().findChild<QLineEdit*>("RoomCodeField");
      return field != nullptr && field->isVisible();
    }));
    ASSERT_TRUE(Press("JoinByCodeButton"));
    field->setText(code);
  }
};

TEST_F(PrivateGameRoad, TheSixDigitsOfAFriendsRoomJoinItAndTheGameIsPlayedToTheResults) {
  StartServers(QuickBots());
  StartClient();
  SignInAsGuest();

  stand_in::testing::TableClient host(servers_.Realtime().GamePort(), "friend-host");
  stand_in::Map properties;
  properties.Set("C0", 0);
  properties.Set("C1", true);
  properties.Set("C2", 2);
  properties.Set("C3", "draw");
  properties.Set("C4", 51);
  ASSERT_TRUE(host.Sit("private-room-482913", true, 2, properties, {}, "tessoria_friends"));
  std::atomic<bool> host_done{false};
  std::thread host_plays([&] {
    host.PlayToGameOver(std::chrono::seconds(240));
    host_done = true;
  });

  TypeRoomCode("482913");
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents Private"); })) << ActiveScenes();
  const auto& invitation = *Project().Resolve<matchmaking::GameVsFriendJoining>();
  EXPECT_EQ(invitation.room_id, "private-room-482913");
  for (int i = 0; i < 60; ++i) Frame();  // the intro brings the seats in
  Shoot("road_private_search");
  ASSERT_TRUE(PumpUntil([&] {
    return Active("Game") && TableScreen() != nullptr && TableScreen()->isVisible();
  })) << "no table; shown: "
      << ActiveScenes();

  game::ui::TableWidget& table = TableScreen()->Table();
  engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
  auto& players = *Project().Resolve<game::IPlayers>();
  auto& turn = *game_scene.Resolve<game::IActiveTurn>();
  auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (!Active("GameOver") && std::chrono::steady_clock::now() < deadline) {
    Frame();
    if (!players.LocalPlayer().IsActive()) continue;
    for (int i = 0; i < 20; ++i) Frame();
    testing::PlayOneAction(table, players, turn, boneyard);
  }
  EXPECT_TRUE(Active("GameOver")) << ActiveScenes();
  host_plays.join();
  EXPECT_TRUE(host_done);
  EXPECT_TRUE(host.errors().empty()) << (host.errors().empty() ? "" : host.errors().front());
}

// The friend's room invites the client into its second seat (room event 137): the stand-in
// holds the seat and sends the "invite" push; the client shows the invitation, and a decline
// frees the seat (operation 138: the room hears event 138 and the slot is empty again), then a
// second invitation is accepted and the client sits in the friend's private search.
TEST_F(PrivateGameRoad, AnInvitationPushIsDeclinedThenAcceptedIntoTheFriendsRoom) {
  StartServers(QuickBots());
  StartClient();
  SignInAsGuest();
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.PlayerId() != 0; }));

  stand_in::testing::TableClient host(servers_.Realtime().GamePort(), "friend-host");
  stand_in::Map properties;
  properties.Set("C0", 0);
  properties.Set("C1", true);
  properties.Set("C2", 2);
  properties.Set("C3", "draw");
  properties.Set("C4", 51);
  ASSERT_TRUE(host.Sit("private-room-777111", true, 2, properties, {}, "tessoria_friends"));
  const auto invite = [&] {
    host.raw().Request(
        stand_in::op::kRaiseEvent,
        stand_in::testing::RaiseEvent(
            137, stand_in::testing::ClientParams({{0, stand_in::Value::I32(player.PlayerId())},
                                                  {1, stand_in::Value::I32(1)}})));
  };
  invite();
  ASSERT_TRUE(PumpUntil([&] { return Active("GameInvitation"); })) << ActiveScenes();
  for (int i = 0; i < 30; ++i) Frame();
  Shoot("road_private_invitation");
  ASSERT_TRUE(Press("DeclineInvitationButton"));
  ASSERT_TRUE(PumpUntil([&] { return !Active("GameInvitation"); }));
  // The room tells of the freed seat.
  bool cancelled = false;
  for (int i = 0; i < 300 && !cancelled; ++i) {
    Frame();
    auto message = host.raw().Next(std::chrono::milliseconds(20));
    if (!message) continue;
    const std::string text = stand_in::ToString(*message);
    cancelled = text.find("138") != std::string::npos && text.find("slots") == std::string::npos;
  }
  EXPECT_TRUE(cancelled);

  invite();
  ASSERT_TRUE(PumpUntil([&] { return Active("GameInvitation"); })) << ActiveScenes();
  ASSERT_TRUE(Press("AcceptInvitationButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents Private"); })) << ActiveScenes();
  EXPECT_FALSE(Active("GameInvitation"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Game"); })) << ActiveScenes();
}

TEST_F(PrivateGameRoad, ACodeOfNoRoomWarnsAndLeavesNothingHalfJoined) {
  StartServers(QuickBots());
  StartClient();
  SignInAsGuest();
  TypeRoomCode("000000");
  // Refused: the warning, back to the lobby's connection, no private search.
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << ActiveScenes();
  EXPECT_FALSE(Active("Search Opponents Private"));
  EXPECT_FALSE(ostrin::OstrinNetwork::Client().InRoom());
  auto* join = Button("JoinByCodeButton");
  ASSERT_NE(join, nullptr);
  EXPECT_TRUE(join->isEnabled());  // the join button is back to idle
}

}  // namespace
}  // namespace app
