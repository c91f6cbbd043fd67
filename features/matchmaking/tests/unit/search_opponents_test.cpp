// The opponent search headless: the scene's container built by FindOpponentInstaller under the
// quick game's project container, over the table's real players and room data, a fake view
// that records every call, a fake sound player and a hand-fed game-start event. The virtual
// clock drives every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/startup/application_state.h"
#include "core/timers/task_tracker.h"
#include "kit/sound/sound_player.h"
#include "matchmaking/search/find_opponent_installer.h"
#include "matchmaking/search/search_commands.h"
#include "matchmaking/search/search_signals.h"
#include "quick_game_fixture.h"
#include "table/api/players.h"

namespace matchmaking {
namespace {

using game::ConnectionState;
using testing::FakeEventsHub;
using views::OpponentStatus;

// Every call, as text, in order; one log for the screen and its seats.
struct CallLog {
  // Screen and seats write to the same list, so the order between their calls can be compared.
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
  // Matches the whole text, not a part of it. An empty value therefore still leaves its trailing
  // space, as in "local avatar ".
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  bool Has(const std::string& call) const { return Count(call) > 0; }
};

// Any status other than Found reads as Searching.
std::string StatusText(OpponentStatus status) {
  return status == OpponentStatus::Found ? "Found" : "Searching";
}

struct FakeLocalSeat final : views::ILocalPlayerSeatView {
  // A reference to the log of the view that owns the seat, so the seat must not outlive that view.
  CallLog& log;
  explicit FakeLocalSeat(CallLog& l) : log(l) {}
  void SetAvatar(const std::string& a) override { log.Add("local avatar " + a); }
  void SetName(const std::string& n) override { log.Add("local name " + n); }
  void SetLevel(const std::string& l) override { log.Add("local level " + l); }
  void SetAvatarFrame(const std::string& f) override { log.Add("local frame " + f); }
};

struct FakeOpponentSeat final : views::IOpponentSeatView {
  CallLog& log;
  std::string prefix;
  // The index becomes part of each entry: seat 1 writes "seat1 name Ada".
  FakeOpponentSeat(CallLog& l, int i) : log(l), prefix("seat" + std::to_string(i) + " ") {}
  void SetStatus(OpponentStatus s) override { log.Add(prefix + "status " + StatusText(s)); }
  void SetAvatar(const std::string& a) override { log.Add(prefix + "avatar " + a); }
  void SetName(const std::string& n) override { log.Add(prefix + "name " + n); }
  void SetLevel(const std::string& l) override { log.Add(prefix + "level " + l); }
  void SetLevelVisible(bool v) override { log.Add(prefix + "level visible " + (v ? "1" : "0")); }
  void SetAvatarFrame(const std::string& f) override { log.Add(prefix + "frame " + f); }
  void FastResetCarousel() override { log.Add(prefix + "fast reset"); }
};

struct FakeSearchView final : views::ISearchOpponentsView {
  // Declared before the seats because they are built with a reference to it.
  CallLog log;
  views::ISearchOpponentsViewDelegate* delegate = nullptr;
  FakeLocalSeat local{log};
  std::vector<std::unique_ptr<FakeOpponentSeat>> seats;
  FakeSearchView() {
    // Three opponent seats exist whatever the size of the room, as the local player has a seat of
    // its own. A two-player search uses seat 0 for its opponent, yet the other two still receive
    // calls.
    for (int i = 0; i < 3; ++i) seats.push_back(std::make_unique<FakeOpponentSeat>(log, i));
  }
  void SetDelegate(views::ISearchOpponentsViewDelegate* d) override { delegate = d; }
  views::ILocalPlayerSeatView& LocalPlayer() override { return local; }
  // An index outside 0 to 2 throws from at() instead of reading past the end.
  views::IOpponentSeatView& Opponent(int i) override { return *seats.at(i); }
  void SetBackButtonVisible(bool v) override { log.Add(std::string("back ") + (v ? "1" : "0")); }
  void SetCurrency(core::RewardType c) override {
    // Logged as the enum's number, so the expected text changes if the enum's values are
    // reordered.
    log.Add("currency " + std::to_string(static_cast<int>(c)));
  }
  void SetupBet(std::int64_t bet, std::int64_t pool) override {
    log.Add("bet " + std::to_string(bet) + " " + std::to_string(pool));
  }
  void SetupTwoPlayersSearching() override { log.Add("two players"); }
  void SetupFourPlayersSearching() override { log.Add("four players"); }
  void StartInitialAnimation() override { log.Add("intro"); }
  void StartFinalAnimation() override { log.Add("final"); }
  void ResetView() override { log.Add("reset"); }
};

struct FakeSounds final : core::ISoundPlayer {
  std::vector<std::string> calls;
  void Play(core::Sounds s) override { calls.push_back("play " + std::string(core::SoundName(s))); }
  // Ignores the flag and logs the same text as the plain call, so counts cover both forms.
  void Play(core::Sounds s, bool) override { Play(s); }
  void Stop(core::Sounds s) override { calls.push_back("stop " + std::string(core::SoundName(s))); }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

// Starts as a room for two with one player inside. A test fills it by raising players to
// max_players.
struct FakeOccupancy final : game::IRoomOccupancy {
  int max_players = 2;
  int players = 1;
  bool InRoom() const override { return true; }
  int MaxPlayers() const override { return max_players; }
  int PlayerCount() const override { return players; }
};

const std::string kScene(core::SceneNames::FindOpponent);

// Adds the opponent search to the quick game's project: LoadSearch builds its container,
// ActivateSearch shows the screen, and Seat plays the part of the people joining and leaving. The
// pregame scene of the base is not loaded.
struct SearchFixture : testing::QuickGameFixture {
  // A room of `seats` (2 or 4) with the given stake; the search scene's container started.
  void LoadSearch(int seats, int bet, core::RewardType currency = core::RewardType::Coins) {
    // The seat count goes to the game creation, the table's players and the room's occupancy. They
    // have to agree, or the layout, the pot and the full-room check would describe different
    // rooms.
    game->SetPlayers(seats);
    game->SetBet(bet);
    players->SetPlayerCount(seats);
    occupancy->max_players = seats;
    room->SetBetCurrency(currency);
    players->Local().SetUsername("Mira");
    players->Local().SetLevel(7);
    search = project->CreateChild();
    // The table's objects are bound before the installer and Start, so that what the search scene
    // creates can resolve them.
    search->BindInstance<game::IPlayersReactive>(players);
    search->BindInstance<game::IRoomData>(room);
    // One room object stands behind both interfaces, so a change made through the one is seen
    // through the other.
    search->BindInstance<game::IRoomDataReactive>(room);
    search->Bind<core::ISoundPlayer, FakeSounds>().FromInstance(sounds);
    search->Bind<core::INetworkEventsHub, FakeEventsHub>().FromInstance(events_hub);
    search->Bind<core::ITaskTracker, core::TaskTracker>().FromInstance(task_tracker);
    FindOpponentInstaller(view).InstallBindings(*search);
    search->Start();
    // The search's exits work only while this context is active, as the last test shows by
    // switching it off.
    contexts->ActivateContext(core::ExecutionContext::GameSearch);
    // Subscribed last, so the list holds requests made after loading.
    Record<core::ActivateContextForSceneSignal>(context_requests);
  }
  // Sends the signal without loading a scene. LoadSearch has to come first, so that the search's
  // container is there to hear it.
  void ActivateSearch() { bus->Fire(core::SceneActivatedSignal(kScene)); }
  void DeactivateSearch() { bus->Fire(core::SceneDeactivatedSignal(kScene)); }
  void Seat(int i, ConnectionState state, std::string name = "") {
    auto& seat = players->Seat(i);
    // Name and picture are set before the state, so they are in place when the change to Connected
    // is announced. With no name given the seat keeps what it had.
    if (!name.empty()) {
      seat.SetUsername(name);
      seat.SetAvatarUrl("https://pics.example/" + name + ".png");
    }
    seat.SetConnectionState(state);
  }
  std::vector<std::string> RequestedScenes() const {
    std::vector<std::string> names;
    for (const auto& s : context_requests) names.push_back(s.SceneName());
    return names;
  }
  ~SearchFixture() {
    // The list of context requests belongs to this class and is destroyed before the base
    // destructor runs, so its recorder has to end here.
    recorders.Clear();
    // Disposed while the project is still alive, as the base destructor disposes of that next. The
    // container is null if LoadSearch was never called.
    if (search) search->Dispose();
  }

  std::shared_ptr<game::Players> players = std::make_shared<game::Players>();
  std::shared_ptr<FakeOccupancy> occupancy = std::make_shared<FakeOccupancy>();
  std::shared_ptr<game::RoomData> room = std::make_shared<game::RoomData>(occupancy);
  // Hides the base fixture's member of the same name: in these tests view means the search screen,
  // not the pregame one.
  std::shared_ptr<FakeSearchView> view = std::make_shared<FakeSearchView>();
  std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
  std::shared_ptr<FakeEventsHub> events_hub = std::make_shared<FakeEventsHub>();
  std::shared_ptr<core::TaskTracker> task_tracker = std::make_shared<core::TaskTracker>();
  std::vector<core::ActivateContextForSceneSignal> context_requests;
  std::unique_ptr<engine::Container> search;
};

// Uses two players and a stake of 250, so the pot must read 2 * 250 = 500.
TEST(SearchOpponents, ActivationStartsTheViewInOrderAndTheTwoPlayerRollLoopCountsOnlySeatZero) {
  SearchFixture f;
  f.LoadSearch(2, 250, core::RewardType::Tickets);
  f.ActivateSearch();

  // Checks the very first sound call: the lobby music stops before anything of the search is
  // played.
  EXPECT_EQ(f.sounds->calls.front(), "stop MusicLobby");
  EXPECT_TRUE(f.task_tracker->IsTaskRunning(kSearchingAnimationsTask));
  EXPECT_TRUE(f.view->log.Has("local name Mira"));
  EXPECT_TRUE(f.view->log.Has("local level 7"));
  EXPECT_TRUE(f.view->log.Has("local avatar "));  // the built-in avatar
  // The start of the view, in its order, with every seat's status at the pulse.
  const auto& calls = f.view->log.calls;
  // Starts comparing at the first "back 1", since the player's own details are logged outside this
  // sequence. From there to the end the list must match exactly, so an extra call after the intro
  // fails as well.
  const auto start = std::find(calls.begin(), calls.end(), "back 1");
  ASSERT_NE(start, calls.end());
  const std::vector<std::string> expected = {"back 1",
                                             "bet 250 500",
                                             "currency 1",
                                             "two players",
                                             "seat0 status Searching",
                                             "seat1 status Searching",
                                             "seat2 status Searching",
                                             "intro"};
  EXPECT_EQ(std::vector<std::string>(start, calls.end()), expected);

  // Seats 1 and 2 are bound too: one RollStart each (and seat 0's), on the next frame.
  EXPECT_EQ(f.sounds->Count("play RollStart"), 0);
  // Seat sounds wait for the next frame, which is why the count is 0 before this line and 3 after
  // it.
  f.clock.Frame();
  EXPECT_EQ(f.sounds->Count("play RollStart"), 3);
  EXPECT_EQ(f.sounds->Count("play RollLoop"), 1);

  // Seat 0 found: the loop stops although seats 1 and 2 still search.
  f.Seat(0, ConnectionState::Connected, "Olek");
  EXPECT_TRUE(f.view->log.Has("seat0 status Found"));
  EXPECT_TRUE(f.view->log.Has("seat0 name Olek"));
  EXPECT_TRUE(f.view->log.Has("seat0 avatar https://pics.example/Olek.png"));
  EXPECT_TRUE(f.view->log.Has("seat0 level visible 1"));
  // The loop stops at once, within the call that changed the seat, while the RollComplete sound
  // follows a frame later.
  EXPECT_EQ(f.sounds->calls.back(), "stop RollLoop");
  f.clock.Frame();
  EXPECT_EQ(f.sounds->calls.back(), "play RollComplete");
}

TEST(SearchOpponents, SeatStatusesFollowTheConnectionAndOneFrameGivesOneSound) {
  SearchFixture f;
  f.LoadSearch(4, 3);
  f.ActivateSearch();
  // Four seats at a stake of 3 make a pot of 12.
  EXPECT_TRUE(f.view->log.Has("bet 3 12"));
  EXPECT_TRUE(f.view->log.Has("four players"));
  f.clock.Frame();
  // Both logs are emptied after the opening frame, so the counts below cover the seat changes
  // alone.
  f.sounds->calls.clear();
  f.view->log.calls.clear();

  // Joins and leaves within one frame: only the last status sounds, RollStart.
  f.Seat(1, ConnectionState::Connected, "Ada");
  f.Seat(1, ConnectionState::LeftRoom);
  // The view is told of both changes immediately; it is just the sound that is put off to the end
  // of the frame.
  EXPECT_EQ(f.view->log.Count("seat1 status Found"), 1);
  EXPECT_EQ(f.view->log.Count("seat1 status Searching"), 1);
  EXPECT_TRUE(f.view->log.Has("seat1 level visible 0"));
  // An empty name: leaving wipes the one shown for Ada.
  EXPECT_TRUE(f.view->log.Has("seat1 name "));
  f.clock.Frame();
  EXPECT_EQ(f.sounds->Count("play RollStart"), 1);
  EXPECT_EQ(f.sounds->Count("play RollComplete"), 0);
  f.clock.Frames(3);
  EXPECT_EQ(f.sounds->Count("play RollStart"), 1);  // played once, not every frame

  // LostConnection then LeftRoom: Searching again, and RollStart again.
  f.Seat(2, ConnectionState::Connected, "Bo");
  // A frame after each change gives each its own sound, where changes within one frame would share
  // one.
  f.clock.Frame();
  f.Seat(2, ConnectionState::LostConnection);
  f.clock.Frame();
  f.Seat(2, ConnectionState::LeftRoom);
  f.clock.Frame();
  // Losing the connection and then leaving each send Searching, which makes 2. RollStart reaches
  // 3: one from seat 1 above, then one for each of these two changes.
  EXPECT_EQ(f.view->log.Count("seat2 status Searching"), 2);
  EXPECT_EQ(f.sounds->Count("play RollStart"), 3);

  // The level follows the player whatever the state; the name only while connected.
  f.players->Seat(2).SetLevel(12);
  EXPECT_EQ(f.view->log.calls.back(), "seat2 level 12");
  f.players->Seat(2).SetUsername("Bo2");
  // The new username does redraw the seat, but as it has left the room the redraw ends by hiding
  // the level and never shows the name.
  EXPECT_EQ(f.view->log.calls.back(), "seat2 level visible 0");
  EXPECT_FALSE(f.view->log.Has("seat2 name Bo2"));

  // All three seats filled: the loop stops; one leaving starts it again.
  for (int i = 0; i < 3; ++i) f.Seat(i, ConnectionState::Connected, "P" + std::to_string(i));
  // With four players the loop waits for seats 0, 1 and 2 together, unlike the two-player case
  // where seat 0 decides alone.
  EXPECT_EQ(f.sounds->calls.back(), "stop RollLoop");
  f.Seat(0, ConnectionState::LostConnection);
  // Restarts within the call itself, without a frame in between.
  EXPECT_EQ(f.sounds->calls.back(), "play RollLoop");
}

TEST(SearchOpponents, TheGameStartRunsTheFinalAnimationAndItsEndMovesToTheGame) {
  SearchFixture f;
  f.LoadSearch(2, 100);
  f.ActivateSearch();
  f.events_hub->DeliverGameStart();
  // A reference to the live log, so its size and last entry are those at the moment of reading.
  const auto& calls = f.view->log.calls;
  ASSERT_GE(calls.size(), 2u);
  // The final animation starts first and the back button is hidden right after it, so the last two
  // entries are "final" and "back 0".
  EXPECT_EQ(calls[calls.size() - 2], "final");
  EXPECT_EQ(calls.back(), "back 0");

  // The end of the final animation shows the game.
  ASSERT_NE(f.view->delegate, nullptr);
  // The fake view plays no animation, so the test makes the call that a real one would make at its
  // end.
  f.view->delegate->OnFinalAnimationComplete();
  EXPECT_EQ(f.RequestedScenes(), std::vector<std::string>{"Game"});

  // Deactivated: the presenter lets go of the view, the sound and the event.
  f.DeactivateSearch();
  EXPECT_EQ(f.view->log.calls.back(), "reset");
  EXPECT_EQ(f.sounds->calls.back(), "stop RollLoop");
  EXPECT_FALSE(f.task_tracker->IsTaskRunning(kSearchingAnimationsTask));
  EXPECT_EQ(f.events_hub->Listening(), 0);
  // With the log emptied, a single entry after the late game start or the late join would show
  // that a subscription outlived the deactivation.
  f.view->log.calls.clear();
  f.events_hub->DeliverGameStart();
  f.Seat(0, ConnectionState::Connected, "Late");
  EXPECT_TRUE(f.view->log.calls.empty());

  // Re-entering binds afresh, once.
  f.ActivateSearch();
  // The hub still holds the emptied slot of the first visit; only the new one counts.
  EXPECT_EQ(f.events_hub->Listening(), 1);
  // The late player is still connected, so seat 0 is shown as found straight from the binding. A
  // count of 1 also shows that the seat was not bound twice.
  EXPECT_EQ(f.view->log.Count("seat0 status Found"), 1);
  EXPECT_EQ(f.view->log.Count("intro"), 1);
}

TEST(SearchOpponents, AGameThatStartedBeforeTheScreenShowedRunsTheFinalAnimationAtOnce) {
  SearchFixture f;
  f.LoadSearch(2, 100);
  // Set before the activation and with no event delivered, so the screen has to read this state
  // itself when it opens.
  f.project->Resolve<core::ApplicationState>()->SetIsGameRunning(true);
  f.ActivateSearch();
  EXPECT_EQ(f.view->log.Count("final"), 1);
  ASSERT_NE(f.view->delegate, nullptr);
  f.view->delegate->OnFinalAnimationComplete();
  EXPECT_EQ(f.RequestedScenes(), std::vector<std::string>{"Game"});
}

TEST(SearchOpponents, LeavingIsRefusedInAFullRoomAndOtherwiseReturnsToTheLobby) {
  SearchFixture f;
  f.LoadSearch(2, 100);
  f.ActivateSearch();
  // The command is run directly because its result carries the failure reason, which the signal
  // and the delegate do not return.
  auto leave = f.search->Resolve<LeaveSearchCommand>();

  f.occupancy->players = 2;  // full
  EXPECT_EQ(leave->Execute().FailureReason(), core::FailureReason::CannotLeaveWhenRoomIsFull);
  f.bus->Fire(core::HardwareBackPressSignal::Instance());
  f.view->delegate->OnBackPressed();
  // Three attempts were made, by command, back key and back button, and none of them left the room
  // or asked for a scene.
  EXPECT_EQ(f.tasks->LobbyJoins(), 0);
  EXPECT_TRUE(f.RequestedScenes().empty());

  // One player of two: the room has a free seat again, so leaving is allowed.
  f.occupancy->players = 1;
  struct Case {
    const char* what;
    std::function<void()> fire;
  };
  const Case cases[] = {
      {"back key", [&] { f.bus->Fire(core::HardwareBackPressSignal::Instance()); }},
      {"back button", [&] { f.view->delegate->OnBackPressed(); }},
      {"failed room task",
       [&] {
         // A failed room task takes the same way out as the player's own back press; here the
         // reason is too few coins.
         f.bus->Fire(core::FailedNetworkTaskSignal{
             core::FailedNetworkTaskSignal::FailureReason::NotEnoughCoins});
       }},
  };
  // The join count runs on across the cases, so each must add exactly one: 1, 2, then 3. The scene
  // requests are cleared for each case instead.
  int joins = 0;
  for (const Case& c : cases) {
    f.context_requests.clear();
    c.fire();
    EXPECT_EQ(f.tasks->LobbyJoins(), ++joins) << c.what;
    EXPECT_EQ(f.RequestedScenes(),
              (std::vector<std::string>{"Lobby_Background", "Lobby_Bars", "Lobby_Main"}))
        << c.what;
  }

  // Outside the search's context neither way out runs.
  f.contexts->DeactivateContext(core::ExecutionContext::GameSearch);
  f.bus->Fire(core::HardwareBackPressSignal::Instance());
  // Fired on the search container's own signals, while the back key above goes through the
  // project's bus. The lobby joins must still stand at 3 after both.
  f.search->Signals().Fire(SearchAnimationsDoneSignal::Instance());
  EXPECT_EQ(f.tasks->LobbyJoins(), joins);
}

}  // namespace
}  // namespace matchmaking
