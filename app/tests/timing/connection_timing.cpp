// Connection timings of the whole client against the in-process stand-in on loopback, with
// frames in wall time at 60 a second as the running program has them: a stored social
// account's start to the lobby, the guest button to the lobby, and the results' "Lobby" button
// to a lobby a person can use. Prints the figures; asserts nothing about them. Not part of
// the test suite: run it by hand (best from the release preset).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../client_road.h"
#include "../table_player.h"
#include "accounts/models/user_info_store.h"
#include "engine/preferences.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Used by the two sign-in cases; the results case has its own count of two. With five sorted
// times, Print's index 5 / 2 = 2 is the middle one.
constexpr int kRuns = 5;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Takes the times by value, so sorting leaves the caller's vector in run order. It needs at least
// one run, since front() and back() are read unconditionally. The goal is only printed beside the
// figures.
void Print(const char* what, std::vector<double> runs, double goal_ms) {
  std::sort(runs.begin(), runs.end());
  std::printf("[timing] %s: median %.0f ms (%.0f to %.0f ms over %zu runs; goal < %.0f ms)\n", what,
              runs[runs.size() / 2], runs.front(), runs.back(), runs.size(), goal_ms);
}

class ConnectionTiming : public testing::ClientRoad {
 protected:
  void SetUp() override {
    wall_clock_ = true;
    StartServers(QuickBots());
  }
  // The lobby scene alone is not enough: Login or Loader may still be active, or the network may
  // not have joined yet. A run's time ends when all four conditions hold together.
  bool LobbyUsable() {
    return Active("Lobby_Main") && !Active("Login") && !Active("Loader") &&
           ostrin::OstrinNetwork::Client().ConnectionStateDetailed() ==
               ostrin::ClientStates::JoinedLobby;
  }
  // The connection is reached through a static accessor, not through runtime_, so it is closed
  // explicitly. The runtime goes last, after the watch and the connection have been dealt with.
  void StopClient() {
    loss_watch_.Dispose();
    ostrin::OstrinNetwork::Client().Disconnect();
    runtime_.reset();
  }
};

TEST_F(ConnectionTiming, GuestButtonToTheLobby) {
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    // A clean data folder: no stored account.
    for (const auto& entry : std::filesystem::directory_iterator(client_folder_.Path())) {
      // Empties the folder but keeps the folder itself. The previous run's client was stopped
      // before this point.
      std::filesystem::remove_all(entry.path());
    }
    StartClient();
    // Waiting for the button first keeps the client's start-up out of the measured time.
    ASSERT_TRUE(PumpUntil([&] { return Button(accounts::ui::kGuestButtonName) != nullptr; }));
    const auto pressed = Clock::now();
    ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    // -1 means not seen yet, so each milestone keeps the first poll at which it held. The total
    // can be later than all three, because LobbyUsable also waits for Loader to go.
    double in_lobby = -1, main_active = -1, login_gone = -1;
    ASSERT_TRUE(PumpUntil([&] {
      if (in_lobby < 0 && ostrin::OstrinNetwork::Client().ConnectionStateDetailed() ==
                              ostrin::ClientStates::JoinedLobby)
        in_lobby = Ms(pressed);
      if (main_active < 0 && Active("Lobby_Main")) main_active = Ms(pressed);
      if (login_gone < 0 && !Active("Login")) login_gone = Ms(pressed);
      return LobbyUsable();
    }));
    runs.push_back(Ms(pressed));
    std::printf("[timing]   joined lobby %.0f ms, Lobby_Main active %.0f ms, login gone %.0f ms\n",
                in_lobby, main_active, login_gone);
    StopClient();
  }
  Print("guest button to the lobby", runs, 300);
}

TEST_F(ConnectionTiming, StoredSocialAccountToTheLobby) {
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    {
      // The inner scope destroys this Preferences object before the client starts and looks for
      // the stored account.
      engine::Preferences preferences(client_folder_.Path() / "preferences.json");
      core::UserInfo account;
      account.acc_id = "77";
      account.name = "Ivan Petrov";
      account.acc_type = 2;
      accounts::SaveUserInfo(preferences, account);
    }
    // Taken before StartClient, so the client's construction counts too, unlike in the guest case.
    const auto started = Clock::now();
    StartClient();
    ASSERT_TRUE(PumpUntil([&] { return LobbyUsable(); }));
    runs.push_back(Ms(started));
    StopClient();
  }
  Print("stored social account, start to the lobby (the logo's pause included)", runs, 500);
}

TEST_F(ConnectionTiming, ResultsLobbyButtonToAUsableLobby) {
  std::vector<double> runs;
  StartClient();
  SitAtQuickGame({"draw", 2, "timing"});
  // A fatal assertion inside a helper returns only from the helper, so the test has to check for
  // it here.
  ASSERT_FALSE(HasFatalFailure());
  for (int run = 0; run < 2; ++run) {
    // Run 0 is already seated by SitAtQuickGame. Run 1 starts from the lobby that run 0 returned
    // to, in the same client.
    if (run > 0) {
      ASSERT_TRUE(Press("PlayButton"));
      ASSERT_TRUE(Press("BetPlay1"));
      ASSERT_TRUE(PumpUntil([&] { return TableShown(); }, std::chrono::seconds(60)));
    }
    // Looked up anew in each run, because the client has left the table for the lobby in between.
    game::ui::TableWidget& table = TableScreen()->Table();
    engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
    auto& players = *Project().Resolve<game::IPlayers>();
    auto& turn = *game_scene.Resolve<game::IActiveTurn>();
    auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
    const auto deadline = Clock::now() + std::chrono::seconds(600);
    // The deadline ends the loop without a failure of its own; the assertion after it tells a
    // finished game from a timeout.
    while (!Active("GameOver") && Clock::now() < deadline) {
      Frame();
      if (players.LocalPlayer().IsActive()) testing::PlayOneAction(table, players, turn, boneyard);
    }
    ASSERT_TRUE(Active("GameOver"));
    ASSERT_TRUE(PumpUntil(
        [&] {
          // This wait acts as well as polls: whenever the cancel button is there it is pressed,
          // and a game that ends without that button passes straight through.
          if (Button(results::ui::kCancelButtonName) != nullptr) {
            Press(results::ui::kCancelButtonName);
          }
          return !Active("Cashback Popup") &&
                 Button(results::ui::kMoveToLobbyButtonName) != nullptr;
        },
        std::chrono::seconds(60)));
    // The clock starts only once the cashback popup is out of the way, so the figure covers just
    // the way from the results to the lobby.
    const auto pressed = Clock::now();
    ASSERT_TRUE(Press(results::ui::kMoveToLobbyButtonName));
    ASSERT_TRUE(PumpUntil([&] { return LobbyUsable(); }));
    runs.push_back(Ms(pressed));
  }
  Print("results' Lobby button to a usable lobby", runs, 1000);
}

}  // namespace
}  // namespace app
