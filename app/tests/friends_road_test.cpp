// Two clients become friends through the whole client against one stand-in. The real-time
// client is one per process, so this process runs player A and starts a second process of this
// test binary for player B, each with its own data folder. Both sit at one two-player quick
// game without bots; A presses "add friend" on the results; B opens the friends screen, sees
// the request and accepts; each sees the other as an online friend; A removes B from the edit
// popup after confirming, and B's next fetch drops A. The two sides meet through flag files in
// a folder they share.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "friends/api/friends_data.h"
#include "friends/ui/friends_widgets.h"
#include "kit/ui/widgets/game_button.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "results/ui/player_row_widget.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table_player.h"

extern char** environ;

namespace app {
namespace {

using friends::ui::FriendRowWidget;
using friends::ui::FriendsWidget;
using friends::views::FriendRowStatus;

// B's process reads A's stand-in and the shared folder from here: "<master port> <web service
// address> <folder>".
constexpr const char* kPeerVariable = "TESSORIA_FRIENDS_ROAD_PEER";
constexpr auto kStepLimit = std::chrono::seconds(120);

class FriendsRoad : public testing::ClientRoad {
 protected:
  void TearDown() override {
    testing::ClientRoad::TearDown();
    if (peer_ != 0) {
      ::kill(peer_, SIGKILL);
      ::waitpid(peer_, nullptr, 0);
    }
  }

  // One side tells the other that a step is done (with a value, such as its player id).
  void Raise(const std::string& flag, const std::string& value = "1") {
    const std::filesystem::path part = shared_ / (flag + ".part");
    std::ofstream(part) << value;
    std::filesystem::rename(part, shared_ / flag);
  }
  // Frames until the condition holds, within a limit of wall time: what the other process
  // does takes its own wall time, however fast this client's frames run meanwhile.
  bool PumpUntilWall(const std::function<bool()>& condition,
                     std::chrono::seconds limit = kStepLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Frame();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
  }
  // Frames until the other side has raised the flag; its value.
  std::string WaitFor(const std::string& flag) {
    const std::filesystem::path file = shared_ / flag;
    if (!PumpUntilWall([&] { return std::filesystem::exists(file); })) {
      ADD_FAILURE() << "the other client never reached " << flag << "; shown: " << ActiveScenes();
      return {};
    }
    std::string value;
    std::ifstream(file) >> value;
    return value;
  }

  // Signed in, with the player's id and balance from the server.
  void SignInWithBalance() {
    SignInAsGuest();
    if (HasFatalFailure()) return;
    auto& player = *Project().Resolve<core::IPlayerGlobalData>();
    ASSERT_TRUE(PumpUntil([&] { return player.PlayerId() != 0 && player.CoinsBalance() > 0; }));
  }
  // The same quick game on both sides (draw, two players, the lowest final score and stake),
  // so the second player's random join finds the first one's room.
  void PressPlay() {
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << "no quick game";
    ASSERT_TRUE(Press("ModeTile0"));
    ASSERT_TRUE(Press("PlayersOption0"));
    ASSERT_TRUE(Press("FinalScoreHeader"));
    ASSERT_TRUE(Press("FinalScoreOption0"));
    ASSERT_TRUE(Press("BetPlay1"));
    ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); })) << "no search";
  }
  // Every turn of the local seat through the table widget, to the results.
  void PlayToResults() {
    ASSERT_TRUE(PumpUntilWall([&] { return TableShown(); }))
        << "no table; shown: " << ActiveScenes();
    game::ui::TableWidget& table = TableScreen()->Table();
    engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
    auto& players = *Project().Resolve<game::IPlayers>();
    auto& turn = *game_scene.Resolve<game::IActiveTurn>();
    auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (!Active("GameOver") && std::chrono::steady_clock::now() < deadline) {
      Frame();
      if (!players.LocalPlayer().IsActive()) continue;
      for (int i = 0; i < 20; ++i) Frame();
      testing::PlayOneAction(table, players, turn, boneyard);
    }
    ASSERT_TRUE(Active("GameOver")) << ActiveScenes();
    // A lost stake is offered the cashback wheel first; without adverts it is closed.
    ASSERT_TRUE(PumpUntil([&] {
      return Button(results::ui::kMoveToLobbyButtonName) != nullptr ||
             Button(results::ui::kCancelButtonName) != nullptr;
    })) << "no results buttons";
    if (Button(results::ui::kCancelButtonName) != nullptr) {
      ASSERT_TRUE(Press(results::ui::kCancelButtonName));
    }
    ASSERT_TRUE(PumpUntil([&] {
      return !Active("Cashback Popup") && Button(results::ui::kMoveToLobbyButtonName) != nullptr;
    }));
  }
  void ResultsToLobby() {
    ASSERT_TRUE(Press(results::ui::kMoveToLobbyButtonName));
    ASSERT_TRUE(PumpUntil([&] {
      return Active("Lobby_Main") && !Active("Game") &&
             ostrin::OstrinNetwork::Client().ConnectionStateDetailed() ==
                 ostrin::ClientStates::JoinedLobby;
    })) << ActiveScenes();
  }

  FriendsWidget* Screen() { return Find<FriendsWidget>(); }
  bool Requesting() {
    return Project().Resolve<friends::IReactiveFriendsData>()->IsRequestingFriendList().Get();
  }
  // Opens the friends screen from the lobby (each activation asks for the lists) and waits
  // until the reply is read.
  void OpenFriends() {
    ASSERT_TRUE(Press("FriendsButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("Friends") && Screen() != nullptr; }));
    Advance(0.5);  // the request goes out and the screen's entry ends
    ASSERT_TRUE(PumpUntil([&] { return !Requesting() && !Screen()->LoadingShown(); }));
  }
  void CloseFriends() {
    ASSERT_TRUE(Press("FriendsBack"));
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("Friends"); }));
  }
  // Opens the friends screen, again and again (a fetch each time), until it shows what the
  // condition asks; the screen stays open then.
  bool OpenFriendsUntil(const std::function<bool(FriendsWidget&)>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
    for (;;) {
      OpenFriends();
      if (::testing::Test::HasFatalFailure()) return false;
      if (condition(*Screen())) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      CloseFriends();
      Advance(0.5);
    }
  }
  static FriendRowWidget* RowOf(const friends::ui::FriendColumnWidget& column, int id) {
    for (FriendRowWidget* row : column.Rows()) {
      if (row->Id() == id) return row;
    }
    return nullptr;
  }
  void Click(QAbstractButton& button) {
    ASSERT_TRUE(button.isVisible()) << button.text().toStdString();
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    Frame();
  }
  int MyId() { return Project().Resolve<core::IPlayerGlobalData>()->PlayerId(); }

  std::filesystem::path shared_;
  pid_t peer_ = 0;
};

TEST_F(FriendsRoad, AFriendRequestFromTheResultsIsAcceptedShownOnBothSidesAndRemoved) {
  stand_in::GameRoomOptions game = QuickBots();
  game.bot_wait = std::chrono::milliseconds(-1);  // the two persons play each other
  StartServers(game);
  StartClient();
  core::testing_support::ScratchFolder shared("friends_road_shared");
  shared_ = shared.Path();

  // Player B: this binary again, only B's side, against this stand-in.
  const std::string peer = std::to_string(servers_.Realtime().MasterPort()) + " " +
                           servers_.Web().BaseUrl() + " " + shared_.string();
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.push_back(std::string(kPeerVariable) + "=" + peer);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=FriendsRoad.DISABLED_TheOtherPlayer";
  std::string disabled = "--gtest_also_run_disabled_tests";
  std::vector<char*> argv{self.data(), filter.data(), disabled.data(), nullptr};
  ASSERT_EQ(::posix_spawn(&peer_, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

  SignInWithBalance();
  const int b_id = std::stoi(WaitFor("b_lobby"));
  ASSERT_NE(b_id, MyId());
  Raise("a_id", std::to_string(MyId()));
  PressPlay();
  Raise("a_searching");
  PlayToResults();

  // Add friend on B's row of the results; B stays in the room until it has gone out.
  ASSERT_TRUE(Press(results::ui::kAddFriendButtonName));
  Advance(1.0);
  EXPECT_EQ(Button(results::ui::kAddFriendButtonName), nullptr) << "the mark stays after a press";
  Shoot("friends_road_a_results");
  Raise("a_added");
  ResultsToLobby();

  // B accepts; A's screen shows B as an online friend, and nothing waits for A's answer.
  ASSERT_TRUE(OpenFriendsUntil([&](FriendsWidget& screen) {
    const FriendRowWidget* row = RowOf(screen.FriendsColumn(), b_id);
    return row != nullptr && row->Status() == FriendRowStatus::Online;
  })) << "B never showed as an online friend";
  EXPECT_EQ(Screen()->FriendsColumn().Rows().size(), 1u);
  EXPECT_TRUE(Screen()->RequestsColumn().Rows().empty());
  EXPECT_FALSE(Screen()->FriendsEmptyShown());
  Shoot("friends_road_a_friends");
  WaitFor("b_saw_a");

  // The edit popup's remove button asks first; the green button confirms.
  ASSERT_TRUE(Press("FriendsEdit"));
  ASSERT_TRUE(PumpUntil([&] { return Active("EditFriendsList_Popup"); }));
  auto* popup = Find<friends::ui::FriendsPopupWidget>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return RowOf(popup->Column(), b_id) != nullptr; }));
  Click(RowOf(popup->Column(), b_id)->RemoveButton());
  ASSERT_TRUE(PumpUntil([&] { return Active("SystemMessage_Popup"); })) << ActiveScenes();
  Advance(0.5);
  EXPECT_NE(RowOf(Screen()->FriendsColumn(), b_id), nullptr) << "removed before the answer";
  Shoot("friends_road_a_remove_confirmation");
  ASSERT_NE(Button("SystemMessageGreenButton"), nullptr);
  EXPECT_EQ(Button("SystemMessageGreenButton")->text().toStdString(), "Remove");
  ASSERT_TRUE(Press("SystemMessageGreenButton"));
  ASSERT_TRUE(PumpUntil([&] { return !Active("SystemMessage_Popup"); }));
  EXPECT_EQ(RowOf(Screen()->FriendsColumn(), b_id), nullptr);
  EXPECT_EQ(RowOf(popup->Column(), b_id), nullptr);
  Raise("a_removed");

  // B's side ends once its list has dropped A.
  int status = -1;
  ASSERT_TRUE(PumpUntilWall([&] { return ::waitpid(peer_, &status, WNOHANG) == peer_; },
                            std::chrono::seconds(180)))
      << "player B never finished";
  peer_ = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "player B failed: " << status;
}

// Player B of the test above, run only as its second process.
TEST_F(FriendsRoad, DISABLED_TheOtherPlayer) {
  const char* peer = std::getenv(kPeerVariable);
  if (peer == nullptr) GTEST_SKIP() << "player B of a two-client road";
  std::istringstream fields(peer);
  int master_port = 0;
  std::string folder;
  fields >> master_port >> web_service_ >> folder;
  shared_ = folder;
  shot_prefix_ = "friends_road_b_";
  kit::ui::testing::EnsureApplication();
  StartClient(static_cast<std::uint16_t>(master_port));

  SignInWithBalance();
  Raise("b_lobby", std::to_string(MyId()));
  const int a_id = std::stoi(WaitFor("a_id"));
  WaitFor("a_searching");
  PressPlay();
  PlayToResults();
  WaitFor("a_added");
  ResultsToLobby();

  // A's request waits on B's screen; the friends card is empty until B accepts.
  ASSERT_TRUE(OpenFriendsUntil([&](FriendsWidget& screen) {
    return RowOf(screen.RequestsColumn(), a_id) != nullptr;
  })) << "no request from A";
  EXPECT_TRUE(Screen()->FriendsColumn().Rows().empty());
  EXPECT_TRUE(Screen()->FriendsEmptyShown());
  Shoot("request");
  Click(RowOf(Screen()->RequestsColumn(), a_id)->AcceptButton());
  // The accepted request moves to the friends at once.
  EXPECT_EQ(RowOf(Screen()->RequestsColumn(), a_id), nullptr);
  EXPECT_NE(RowOf(Screen()->FriendsColumn(), a_id), nullptr);
  EXPECT_TRUE(Screen()->RequestsEmptyShown());
  CloseFriends();

  ASSERT_TRUE(OpenFriendsUntil([&](FriendsWidget& screen) {
    const FriendRowWidget* row = RowOf(screen.FriendsColumn(), a_id);
    return row != nullptr && row->Status() == FriendRowStatus::Online;
  })) << "A never showed as an online friend";
  Raise("b_saw_a");
  CloseFriends();

  WaitFor("a_removed");
  ASSERT_TRUE(OpenFriendsUntil([&](FriendsWidget& screen) {
    return screen.FriendsColumn().Rows().empty();
  })) << "A stayed in B's list";
  EXPECT_TRUE(Screen()->FriendsEmptyShown());
}

}  // namespace
}  // namespace app
