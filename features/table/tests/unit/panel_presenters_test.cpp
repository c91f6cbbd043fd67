// The panel, chat, banner and seat presenters over the real models: the turn timer on the
// virtual clock, the score pairs (falls at once, rises with the star, no star in kozel, one
// value per frame, a delay during the reveal), pass notices one after another with the cap,
// messages to their sender's bubble, the connection banner and the shown seats.

#include <gtest/gtest.h>

#include "core/localization/localization_manager.h"
#include "core/signals/scene_signals.h"
#include "core/timers/task_tracker.h"
#include "engine/frame_loop.h"
#include "engine/reactive/subject.h"
#include "engine/signal_bus.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/model/task_identifiers.h"
#include "table/presenters/player_info_presenter.h"
#include "table/presenters/table_chat_presenter.h"
#include "table/presenters/table_hud_presenters.h"
#include "table/testing/fake_table_views.h"
#include "wire/connection/connection_signals.h"

namespace game {
namespace {

// Members are destroyed in reverse order, so the presenter, declared last, goes before the loop,
// player, view and tasks it was given by reference. Moving it up would leave it bound to members
// not yet built.
class PanelTest : public ::testing::Test {
 protected:
  // The mode is set before Initialize, so the presenter starts in muggins, where a rise sends the
  // star. Initialize also writes the first score to the view, so tests that compare the whole list
  // clear it first.
  PanelTest()
      : clock_(loop_, engine::Seconds(0.1)),
        settings_(std::make_shared<core::PlayerInfoSettings>()),
        presenter_({player_, view_, star_, room_, tasks_, loop_, settings_}) {
    room_.SetGameMode("muggins");
    presenter_.Initialize();
  }
  // Time moves in 0.1 s frames of the virtual clock, so checks stay a little to either side of a
  // threshold instead of landing on it.
  void Frames(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  std::shared_ptr<core::PlayerInfoSettings> settings_;
  Player player_;
  RoomData room_;
  core::TaskTracker tasks_;
  testing::FakePanelView view_;
  testing::FakeStar star_;
  PlayerInfoPresenter presenter_;
};

TEST_F(PanelTest, TimerWarnsThreeSecondsBeforeTheEndAndRoundsUp) {
  struct Case {
    int seconds;
    double warn_after;
  };
  // The warning is due at length minus three seconds, never before the start: 10 gives 7.0 and 4
  // gives 1.0, while 2 and 3 are already inside the window and warn within StartTimer itself.
  for (const Case c : {Case{2, 0.0}, Case{10, 7.0}, Case{3, 0.0}, Case{4, 1.0}}) {
    SCOPED_TRACE(c.seconds);
    view_.alerts = 0;
    player_.StartTimer(c.seconds);
    EXPECT_TRUE(view_.timer.visible);
    EXPECT_EQ(view_.timer.seconds, c.seconds);
    if (c.warn_after > 0) {
      // For the 10 second case this stops at 6.85 s, still silent, and the next step reaches 7.05
      // s, just past the mark.
      Frames(c.warn_after - 0.15);
      EXPECT_EQ(view_.alerts, 0);
      Frames(0.2);
    }
    EXPECT_EQ(view_.alerts, 1);
    // Running the full length again carries the clock past the end, which shows that the warning
    // does not repeat and that the timer hides itself without StopTimer.
    Frames(c.seconds);
    EXPECT_EQ(view_.alerts, 1);  // once
    EXPECT_FALSE(view_.timer.visible);
  }
}

TEST_F(PanelTest, TimerShowsWholeSecondsRoundedUpAndZeroStopsIt) {
  player_.StartTimer(10);
  Frames(5.5);  // 4.5 s left
  EXPECT_EQ(view_.timer.seconds, 5);
  // 4.5 s of 10 s is 0.45. The tolerance of 0.011 allows for one 0.1 s frame, which is worth 0.01
  // here. 4.5 s is also still outside the three second warning window.
  EXPECT_NEAR(view_.timer.fraction, 0.45f, 0.011f);
  EXPECT_FALSE(view_.timer.warning);
  // The count is taken just before the stop, so the check measures what StopTimer adds and not
  // what starting the timer may have done.
  const int stops = view_.alert_stops;
  player_.StopTimer();
  EXPECT_EQ(view_.alert_stops, stops + 1);
  EXPECT_FALSE(view_.timer.visible);
  // Five more seconds bring the total to 10.5, past both the warning mark and the end of the
  // original run.
  Frames(5);
  EXPECT_EQ(view_.alerts, 0);  // a stopped timer never warns
}

TEST_F(PanelTest, ScorePairs) {
  // Initialize shows the starting total with a plain set, with no animation from nothing to 0.
  EXPECT_EQ(view_.counts, (std::vector<std::string>{"set 0"}));
  view_.counts.clear();
  player_.RoundScores().Add(15);  // a rise: the star flies, the count starts part-way
  // Score changes reach the view on the next frame, not inside Add, so a frame has to pass before
  // each check.
  clock_.Frame();
  EXPECT_EQ(star_.increments, (std::vector<int>{15}));
  EXPECT_EQ(view_.counts, (std::vector<std::string>{"count 15 after 0.550000 over 0.800000"}));
  view_.counts.clear();
  // Two values in one frame: only the last counts, paired with what was shown.
  player_.RoundScores().Add(10);
  // The total goes from 15 to 25 and then to 20 within one frame. The star gets 20 - 15 = 5,
  // measured from the total last shown, and the 25 in between is never seen.
  player_.RoundScores().Replace(1, 5);
  clock_.Frame();
  EXPECT_EQ(star_.increments, (std::vector<int>{15, 5}));
  view_.counts.clear();
  // The total drops from 20 to 15, and the view gets a set instead of a count. The size check
  // further down confirms that no star flew for it.
  player_.RoundScores().Replace(1, 0);  // a fall is shown at once
  clock_.Frame();
  EXPECT_EQ(view_.counts, (std::vector<std::string>{"set 15"}));
  view_.counts.clear();
  // The mode is changed after Initialize and still applies to the next score: 15 + 7 = 22 counts
  // up with no start delay, since there is no star to wait for.
  room_.SetGameMode("kozel");  // counts at once, no star
  player_.RoundScores().Add(7);
  clock_.Frame();
  EXPECT_EQ(star_.increments.size(), 2u);
  EXPECT_EQ(view_.counts, (std::vector<std::string>{"count 22 after 0.000000 over 0.800000"}));
}

TEST_F(PanelTest, DuringTheRevealTheScoreWaitsForTheBonesToTurn) {
  view_.counts.clear();
  // The phase has to be running before the score arrives, otherwise the next frame would start the
  // count right away.
  tasks_.StartTask(TaskIdentifiers::BonesRevealingPhase);
  player_.RoundScores().Add(20);
  // A whole second with just the phase running shows nothing. The wait is measured from the start
  // of the animation task below, not from the moment the score changed.
  Frames(1.0);
  EXPECT_TRUE(view_.counts.empty());
  tasks_.StartTask(TaskIdentifiers::BonesRevealingAnimation);
  // The first step ends 0.15 s before the configured delay and the second 0.05 s after it, so the
  // score is seen to wait for the setting and then appear once.
  Frames(settings_->score_animation_delay_during_bone_reveaing - 0.15);
  EXPECT_TRUE(view_.counts.empty());
  Frames(0.2);
  ASSERT_EQ(view_.counts.size(), 1u);
  EXPECT_EQ(star_.increments, (std::vector<int>{20}));
}

TEST_F(PanelTest, ProfileAndConnection) {
  player_.SetUsername("Mira");
  player_.SetAvatarUrl("https://a/b.png");
  player_.SetConnectionState(ConnectionState::Connected);
  // The picture needs both a URL and a connected player. The two later states replace it although
  // the URL is still set.
  EXPECT_EQ(view_.avatar_state, views::AvatarState::Picture);
  player_.SetConnectionState(ConnectionState::LostConnection);
  EXPECT_EQ(view_.avatar_state, views::AvatarState::Disconnected);
  player_.SetConnectionState(ConnectionState::LeftRoom);
  EXPECT_EQ(view_.avatar_state, views::AvatarState::LeftRoom);
  // Name and activity do not depend on the connection: both still reach the view while the player
  // counts as having left.
  player_.SetIsActive(true);
  EXPECT_EQ(view_.name, "Mira");
  EXPECT_TRUE(view_.active);
}

// All four bubbles write into one log under their own names, so a single list shows both which
// bubble spoke and in what order. The log and players are declared before the objects that refer
// to them.
class ChatTest : public ::testing::Test {
 protected:
  ChatTest()
      : clock_(loop_, engine::Seconds(0.1)),
        local_bubble_(log_, "me"),
        b0_(log_, "left"),
        b1_(log_, "top"),
        b2_(log_, "right"),
        presenter_({players_,
                    local_bubble_,
                    {&b0_, &b1_, &b2_},
                    messages_.AsObservable(),
                    tasks_,
                    loop_,
                    [](const std::string& key) { return key == "hi" ? "Hello" : key; }}) {
    // Messages carry the sender's id, and these ids tie it to a bubble: 1 is "me", 2 "left", 3
    // "top" and 4 "right".
    players_.Local().SetID(1);
    players_.Seat(0).SetID(2);
    players_.Seat(1).SetID(3);
    players_.Seat(2).SetID(4);
    presenter_.Initialize();
  }
  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  testing::CallLog log_;
  Players players_;
  testing::FakeBubble local_bubble_, b0_, b1_, b2_;
  engine::Subject<TableChatMessage> messages_;
  core::TaskTracker tasks_;
  TableChatPresenter presenter_;
};

TEST_F(ChatTest, PassesShowOneAfterAnotherAndMessagesAtOnce) {
  // Three passes arrive in the same instant. The first shows inside the call and the others wait
  // in the order they were made, not in seat order.
  players_.Seat(0).Pass();
  players_.Seat(2).Pass();
  players_.Local().Pass();
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"left pass"}));
  EXPECT_TRUE(tasks_.IsTaskRunning(TaskIdentifiers::PassAnimationsPhase));
  // Sender 4 sits at seat 2, so the right bubble speaks while the left pass is still on. The
  // phrase goes through the translator, but the sticker key reaches the view unchanged.
  messages_.OnNext({4, TableChatMessage::Kind::Phrase, "hi"});  // not queued
  messages_.OnNext({3, TableChatMessage::Kind::Sticker, "emoji/cat"});
  EXPECT_EQ(log_.calls.size(), 3u);
  EXPECT_EQ(log_.calls[1], "right says Hello");
  EXPECT_EQ(log_.calls[2], "top sticker emoji/cat");
  // Each step of 2.05 s is just enough for one pass to end and the next to begin. After the third
  // the queue is empty and the phase task stops.
  clock_.Advance(engine::Seconds(2.05));
  EXPECT_EQ(log_.calls.back(), "right pass");
  clock_.Advance(engine::Seconds(2.05));
  EXPECT_EQ(log_.calls.back(), "me pass");
  clock_.Advance(engine::Seconds(2.05));
  EXPECT_FALSE(tasks_.IsTaskRunning(TaskIdentifiers::PassAnimationsPhase));
  EXPECT_EQ(presenter_.QueuedPasses(), 0u);
}

TEST_F(ChatTest, ABubbleThatNeverEndsHoldsTheQueueTenSecondsAtMost) {
  // Just the left bubble is made practically endless, so nothing but the cap can release the
  // queue.
  b0_.pass_seconds = 1e6f;
  players_.Seat(0).Pass();
  players_.Seat(1).Pass();
  // At 9.9 s the left pass still holds the queue; at 10.1 s the ten second cap has passed and the
  // top one shows.
  clock_.Advance(engine::Seconds(9.9));
  EXPECT_EQ(log_.calls.back(), "left pass");
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_EQ(log_.calls.back(), "top pass");
  // An empty translation shows nothing.
  log_.calls.clear();
  messages_.OnNext({2, TableChatMessage::Kind::Phrase, ""});
  EXPECT_TRUE(log_.calls.empty());
}

// The prefix records which method was called next to its text, so one list checks kind, wording
// and order together.
struct FakeBanner final : views::IReconnectionView {
  void ShowDisconnected(const std::string& text) override { calls.push_back("lost " + text); }
  void ChangeToReconnectedAndThenHide(const std::string& text) override {
    calls.push_back("back " + text);
  }
  std::vector<std::string> calls;
};

struct FakeSeats final : views::IOpponentSeatsView {
  void SetCount(int count) override { counts.push_back(count); }
  std::vector<int> counts;
};

TEST(HudPresenters, BannerFollowsTheConnectionAndLeavingTheTable) {
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<core::LostConnectionSignal>();
  bus->DeclareSignal<core::RestoredConnectionSignal>();
  bus->DeclareSignal<core::SceneDeactivatedSignal>();
  // The language is static state shared by the whole process. It is fixed here to make the texts
  // predictable, and Reset below gives it back before other tests run.
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian);
  FakeBanner banner;
  ReconnectionPresenter presenter(bus, banner);
  presenter.Initialize();
  core::LostConnectionSignal lost;
  core::RestoredConnectionSignal restored;
  // The signal carries the name of the scene being left, and the presenter reacts to "Game" alone.
  core::SceneDeactivatedSignal lobby("Lobby_Main"), game("Game");
  bus->Fire(lost);
  bus->Fire(lobby);  // another scene: nothing
  bus->Fire(game);   // leaving the table while lost: as if restored
  bus->Fire(game);   // nothing shown any more
  bus->Fire(lost);
  bus->Fire(restored);
  const std::string lost_text = "lost Соединение потеряно",
                    back_text = "back Соединение восстановлено";
  // Six signals give four calls. The lobby signal is ignored, and the second "Game" finds no
  // banner left to take back.
  EXPECT_EQ(banner.calls, (std::vector<std::string>{lost_text, back_text, lost_text, back_text}));
  core::LocalizationManager::Reset();

  Players players;
  FakeSeats seats;
  PlayerCollectionPresenter collection(players, seats);
  collection.Initialize();
  players.SetPlayerCount(2);
  players.SetPlayerCount(4);
  // The view gets the player count minus the local player. Before any count is set this is 0 - 1 =
  // -1, sent by Initialize, so a view must cope with a negative number.
  EXPECT_EQ(seats.counts, (std::vector<int>{-1, 1, 3}));
}

}  // namespace
}  // namespace game
