// The private game in the running client against the stand-in, a raw test player as the
// friend: the client joins the friend's room by its six digits, invites the friend into its own
// room, and is invited by push into the friend's; each game is played to the results. Four
// players are unlocked by the advert. A code of a room that does not exist comes back to the
// popup with the warning and nothing half-joined.

#include <gtest/gtest.h>

// clang-format off
#include "matchmaking/invitations/game_vs_friend_joining.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "table/api/players.h"
// clang-format on

#include <QLineEdit>
#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "client_road.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/models/player_global_data.h"
#include "engine/http_client.h"
#include "engine/signal_bus.h"
#include "friends_room.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "table_client.h"
#include "table_player.h"

namespace app {
namespace {

class PrivateGameRoad : public testing::ClientRoad {
 protected:
  // The player-count popup, and the code typed into its field.
  void TypeRoomCode(const QString& code) {
    OpenPrivateGame();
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
  // The first shown, enabled button whose name starts so, or whose text is `text`.
  QAbstractButton* ButtonLike(const QString& prefix, const QString& text = {}) {
    for (auto* button : runtime_->Window().findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || !button->isEnabled()) continue;
      if (!prefix.isEmpty() && button->objectName().startsWith(prefix)) return button;
      if (!text.isEmpty() && button->text() == text) return button;
    }
    return nullptr;
  }
  bool Click(QAbstractButton* button) {
    if (button == nullptr) return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
  }
  // The pushes the stand-in queued for that push id, read from its push box as the friend's
  // phone would.
  nlohmann::json PushBox(const std::string& push_id) {
    std::optional<engine::HttpResponse> answer;
    Project().Resolve<engine::HttpClient>()->Send(
        engine::HttpRequest::Get(servers_.Web().BaseUrl() + "/push/" + push_id),
        [&answer](engine::HttpResponse response) { answer = std::move(response); });
    if (!PumpUntil([&] { return answer.has_value(); })) return nlohmann::json::array();
    return nlohmann::json::parse(answer->body, nullptr, false);
  }
  // Signs in and waits for the player's id from the server.
  void SignInWithId() {
    SignInAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PumpUntil([&] { return Player().PlayerId() != 0; }));
  }
  core::IPlayerGlobalData& Player() { return *Project().Resolve<core::IPlayerGlobalData>(); }
  void OpenPrivateGame() {
    Project().Resolve<engine::SignalBus>()->Fire(core::PlayPrivateSignal{});
  }
  // Frames for the screen's animations to settle, then its screenshot.
  void ShootSettled(const std::string& name, int frames = 30) {
    for (int i = 0; i < frames; ++i) Frame();
    Shoot(name);
  }
  // The table shown, the client's turns played until the results show.
  void PlayToResults() {
    ASSERT_TRUE(PumpUntil([&] { return TableShown(); })) << "no table; shown: " << ActiveScenes();
    EXPECT_TRUE(PlayLocalTurnsToResults()) << ActiveScenes();
  }
};

// A raw player playing its game to the end on a thread of its own.
class PlaysAlong {
 public:
  explicit PlaysAlong(stand_in::testing::TableClient& player)
      : thread_([this, &player] {
          player.PlayToGameOver(std::chrono::seconds(240));
          done_ = true;
        }) {}
  // A road that stopped early still waits for the player's thread.
  ~PlaysAlong() {
    if (thread_.joinable()) thread_.join();
  }
  // Waits for its game's end; whether it came.
  bool Finish() {
    thread_.join();
    return done_;
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST_F(PrivateGameRoad, TheSixDigitsOfAFriendsRoomJoinItAndTheGameIsPlayedToTheResults) {
  StartServers(QuickBots());
  StartClient();
  SignInAsGuest();

  stand_in::testing::TableClient host(servers_.Realtime().GamePort(), "friend-host");
  ASSERT_TRUE(testing::HostFriendsRoom(host, "private-room-482913"));
  PlaysAlong host_plays(host);

  TypeRoomCode("482913");
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents Private"); })) << ActiveScenes();
  const auto& invitation = *Project().Resolve<matchmaking::GameVsFriendJoining>();
  EXPECT_EQ(invitation.room_id, "private-room-482913");
  ShootSettled("road_private_search", 60);  // the intro brings the seats in

  PlayToResults();
  EXPECT_TRUE(host_plays.Finish());
  EXPECT_TRUE(host.errors().empty()) << (host.errors().empty() ? "" : host.errors().front());
}

// The client creates a private room for two and invites a befriended player (a raw test
// player signed in to the lobby with a push id): the stand-in holds the seat and queues the
// "invite" push, the friend reads it, joins the room it names, and both play to the results.
TEST_F(PrivateGameRoad, TheClientsRoomInvitesAFriendWhoJoinsAndTheGameReachesTheResults) {
  StartServers(QuickBots());
  StartClient();
  SignInWithId();
  auto& player = Player();

  stand_in::testing::RawClient friend_lobby(servers_.Realtime().MasterPort());
  friend_lobby.Request(
      stand_in::op::kAuthenticate,
      stand_in::Map{{"game", "tessoria"}, {"uid", "friend-guest"}, {"one_signal", "friend-push"}});
  ASSERT_TRUE(friend_lobby.NextOf(stand_in::op::kAuthenticate));
  friend_lobby.Request(stand_in::op::kJoinLobby,
                       stand_in::testing::ClientParams({{0, "tessoria"}}));
  ASSERT_TRUE(friend_lobby.NextOf(stand_in::op::kJoinLobby));
  std::optional<stand_in::LobbyPlayer> friend_player;
  ASSERT_TRUE(PumpUntil([&] {
    friend_player = servers_.Lobby()->Player("friend-guest");
    return friend_player.has_value();
  }));
  ASSERT_TRUE(servers_.Friends()->Request(friend_player->player_id, player.PlayerId()));
  ASSERT_TRUE(servers_.Friends()->Answer(player.PlayerId(), friend_player->player_id, true));

  OpenPrivateGame();
  ASSERT_TRUE(Press("TwoPlayersButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << ActiveScenes();
  ASSERT_TRUE(Press("ModeTile0"));
  ASSERT_TRUE(Press("PlayVsFriends"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents Private"); })) << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] { return ButtonLike("InviteSlot") != nullptr; }));
  Shoot("road_private_slots_empty");
  ASSERT_TRUE(Click(ButtonLike("InviteSlot")));
  const QString invite =
      QString::fromStdString(core::LocalizationManager::GetTranslation("friends/invite"));
  ASSERT_TRUE(PumpUntil([&] { return ButtonLike({}, invite) != nullptr; })) << ActiveScenes();
  ASSERT_TRUE(Click(ButtonLike({}, invite)));

  // The friend's phone gets the invitation and the friend goes to the room it names.
  std::string room;
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& push : PushBox("friend-push")) {
      if (push.is_object() && push.value("md", "") == "invite") room = push.value("r", "");
    }
    return !room.empty();
  })) << "no invite push";
  EXPECT_EQ(room.rfind("private-room-", 0), 0u) << room;
  ShootSettled("road_private_slots_invited");
  stand_in::testing::TableClient guest(servers_.Realtime().GamePort(), "friend-guest");
  ASSERT_TRUE(guest.Sit(room, false, 2, {}, {}, "tessoria_friends"));
  PlaysAlong guest_plays(guest);
  PlayToResults();
  EXPECT_TRUE(guest_plays.Finish());
  EXPECT_TRUE(guest.errors().empty()) << (guest.errors().empty() ? "" : guest.errors().front());
}

// A player without the four-player permission or VIP time chooses four players: the unlock
// popup's advert is watched, the stand-in grants the permission, and the pregame with friends
// opens for four.
TEST_F(PrivateGameRoad, FourPlayersAreUnlockedByWatchingTheAdvert) {
  StartServers(QuickBots());
  adverts_->consent = "allow";
  StartClient();
  SignInWithId();
  auto& player = Player();
  ASSERT_FALSE(player.HasPermissionToCreateFourPlayerRoom());
  OpenPrivateGame();
  ASSERT_TRUE(PumpUntil([&] { return Active("ChoosePlayerCount_Popup"); })) << ActiveScenes();
  ASSERT_TRUE(Press("FourPlayersButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("PrivateGamePurchase_Popup"); })) << ActiveScenes();
  EXPECT_FALSE(Active("QuickGame"));
  ASSERT_TRUE(Press("UnlockButton"));
  ASSERT_TRUE(PumpUntil([&] { return Find<stand_ins::AdvertScreen>() != nullptr; }))
      << "no advert on screen";
  ASSERT_TRUE(Press("advert_earn_reward"));
  ASSERT_TRUE(Press("advert_close"));
  ASSERT_TRUE(PumpUntil([&] { return player.HasPermissionToCreateFourPlayerRoom(); }))
      << "no permission from the stand-in";
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << ActiveScenes();
  EXPECT_FALSE(Active("PrivateGamePurchase_Popup"));
  EXPECT_FALSE(Active("ChoosePlayerCount_Popup"));
  auto& pregame = *Project().Resolve<matchmaking::QuickGamePregame>();
  EXPECT_TRUE(pregame.VsFriends());
  EXPECT_EQ(pregame.PlayersCount(), 4);
}

// The friend's room invites the client into its second seat (room event 137): the stand-in
// holds the seat and sends the "invite" push; the client shows the invitation, and a decline
// frees the seat (operation 138: the room hears event 138 and the slot is empty again), then a
// second invitation is accepted: the client sits in the friend's private search, and both play
// to the results.
TEST_F(PrivateGameRoad, AnInvitationPushIsDeclinedThenAcceptedAndTheGameReachesTheResults) {
  StartServers(QuickBots());
  StartClient();
  SignInWithId();
  auto& player = Player();

  stand_in::testing::TableClient host(servers_.Realtime().GamePort(), "friend-host");
  ASSERT_TRUE(testing::HostFriendsRoom(host, "private-room-777111"));
  const auto invite = [&] {
    host.raw().Request(
        stand_in::op::kRaiseEvent,
        stand_in::testing::RaiseEvent(
            137, stand_in::testing::ClientParams({{0, stand_in::Value::I32(player.PlayerId())},
                                                  {1, stand_in::Value::I32(1)}})));
  };
  invite();
  ASSERT_TRUE(PumpUntil([&] { return Active("GameInvitation"); })) << ActiveScenes();
  ShootSettled("road_private_invitation");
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
  PlaysAlong host_plays(host);
  PlayToResults();
  EXPECT_TRUE(host_plays.Finish());
}

// A link with the friend's room code that started the client is asked about in the invitation
// popup once the lobby shows; accepted, it joins the friend's room.
TEST_F(PrivateGameRoad, ALinksRoomCodeIsAskedAboutBeforeItJoins) {
  StartServers(QuickBots());
  stand_in::testing::TableClient host(servers_.Realtime().GamePort(), "friend-host");
  ASSERT_TRUE(testing::HostFriendsRoom(host, "private-room-314159"));
  start_link_ = "https://tessoria.example/invite?roomCode=314159";
  StartClient();
  SignInAsGuest();
  ASSERT_TRUE(PumpUntil([&] { return Active("GameInvitation"); })) << ActiveScenes();
  EXPECT_FALSE(Active("Search Opponents Private"));
  EXPECT_FALSE(ostrin::OstrinNetwork::Client().InRoom());
  ShootSettled("road_private_link_invitation");
  ASSERT_TRUE(Press("AcceptInvitationButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents Private"); })) << ActiveScenes();
  EXPECT_EQ(Project().Resolve<matchmaking::GameVsFriendJoining>()->room_id, "private-room-314159");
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
