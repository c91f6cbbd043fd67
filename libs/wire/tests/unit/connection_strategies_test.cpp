// The strategies' retry loop on the virtual clock: attempts at once on a new target, every
// period afterwards, none while Intermediate, and the switch between the two strategies.

#include "wire/connection/connection_strategies.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "connection_test_fakes.h"
#include "core/log/debug.h"
#include "engine/frame_loop.h"

namespace core::connection {
namespace {

using A = ConnectionAction;
using S = ConnectionInternalState;
using T = ConnectionTargetState;
using namespace testing_support;

class ConnectionStrategiesTest : public ::testing::Test {
 protected:
  void Make(ConnectionTimings timings = {}) {
    timings_ = std::make_shared<ConnectionTimings>(timings);
    transitions_ = std::make_shared<ConnectionTransitions>(actions_);
    on_disconnected_ =
        std::make_shared<OnDisconnectedStrategy>(transitions_, state_, game_, loop_, timings_);
    persistence_ = std::make_shared<StatePersistence>(transitions_, state_, loop_, timings_);
    updater_ = std::make_unique<ConnectionStrategyUpdater>(on_disconnected_, persistence_, state_);
  }
  // Advances by whole frames until `seconds` of unscaled time have passed.
  void Advance(double seconds) { clock_.Advance(engine::Seconds(seconds)); }
  std::size_t Runs(A action) const { return actions_->Count(action); }

  std::shared_ptr<engine::FrameLoop> loop_ = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock_{*loop_};
  std::shared_ptr<ManualStateAdapter> state_ = std::make_shared<ManualStateAdapter>();
  std::shared_ptr<RecordingActions> actions_ = std::make_shared<RecordingActions>();
  std::shared_ptr<FakeGameRunning> game_ = std::make_shared<FakeGameRunning>();
  std::shared_ptr<ConnectionTimings> timings_;
  std::shared_ptr<ConnectionTransitions> transitions_;
  std::shared_ptr<OnDisconnectedStrategy> on_disconnected_;
  std::shared_ptr<StatePersistence> persistence_;
  std::unique_ptr<ConnectionStrategyUpdater> updater_;
};

TEST_F(ConnectionStrategiesTest, StartsDisconnectedWithTargetNoneAndDoesNothing) {
  Make();
  EXPECT_EQ(updater_->CurrentStrategy(), on_disconnected_.get());
  EXPECT_TRUE(on_disconnected_->IsActive());
  Advance(10.0);
  EXPECT_TRUE(actions_->runs.empty());
}

TEST_F(ConnectionStrategiesTest, NewTargetIsTriedAtOnceThenEveryPeriodWhileDisconnected) {
  Make();
  updater_->SetTargetState(T::Lobby);
  EXPECT_EQ(Runs(A::ConnectToMaster), 1u);
  updater_->SetTargetState(T::Lobby);  // the same target: no attempt
  EXPECT_EQ(Runs(A::ConnectToMaster), 1u);
  Advance(2.9);
  EXPECT_EQ(Runs(A::ConnectToMaster), 1u);
  Advance(0.2);
  EXPECT_EQ(Runs(A::ConnectToMaster), 2u);
  Advance(3.0);
  EXPECT_EQ(Runs(A::ConnectToMaster), 3u);
}

TEST_F(ConnectionStrategiesTest, RetriesKeepUnscaledTimeAndALongFrameGivesOneAttempt) {
  Make();
  updater_->SetTargetState(T::Lobby);
  loop_->SetTimeScale(0.0);  // a paused game still retries
  Advance(3.1);
  EXPECT_EQ(Runs(A::ConnectToMaster), 2u);
  loop_->SetTimeScale(1.0);
  loop_->Tick(engine::Seconds(30.0));  // ten periods missed in one stalled frame
  EXPECT_EQ(Runs(A::ConnectToMaster), 3u);
  Advance(2.9);
  EXPECT_EQ(Runs(A::ConnectToMaster), 3u);  // the next period counts from that attempt
  Advance(0.2);
  EXPECT_EQ(Runs(A::ConnectToMaster), 4u);
}

TEST_F(ConnectionStrategiesTest, SwitchToMasterMakesNoAttemptUntilTheNextTickOrStateChange) {
  Make();
  updater_->SetTargetState(T::Lobby);
  actions_->runs.clear();
  Advance(1.0);
  state_->Set(S::Intermediate);
  Advance(5.0);  // the disconnected timer ticks into the empty Intermediate row
  EXPECT_TRUE(actions_->runs.empty());

  state_->Set(S::OnMaster);
  EXPECT_EQ(updater_->CurrentStrategy(), persistence_.get());
  EXPECT_FALSE(on_disconnected_->IsActive());
  EXPECT_TRUE(actions_->runs.empty());
  Advance(2.9);
  EXPECT_TRUE(actions_->runs.empty());
  Advance(0.2);
  EXPECT_EQ(actions_->runs, std::vector<A>{A::ConnectToLobby});

  // A state change tries at once; once reached, the notification repeats every period.
  state_->Set(S::InLobby);
  EXPECT_EQ(Runs(A::OnTargetStateReached), 1u);
  Advance(3.05);
  EXPECT_EQ(Runs(A::OnTargetStateReached), 2u);
  Advance(3.0);
  EXPECT_EQ(Runs(A::OnTargetStateReached), 3u);
}

TEST_F(ConnectionStrategiesTest,
       NothingRunsWhileIntermediateHoweverLongAndDropRetriesAfterAPeriod) {
  Make();
  state_->Set(S::InLobby);
  updater_->SetTargetState(T::JoinRandomRoom);
  EXPECT_EQ(actions_->runs, std::vector<A>{A::JoinRandomRoom});
  actions_->runs.clear();
  state_->Set(S::Intermediate);
  Advance(60.0);
  EXPECT_TRUE(actions_->runs.empty());
  EXPECT_EQ(updater_->CurrentStrategy(), persistence_.get());

  state_->Set(S::Disconnected);
  EXPECT_EQ(updater_->CurrentStrategy(), on_disconnected_.get());
  EXPECT_TRUE(actions_->runs.empty());
  Advance(3.05);
  EXPECT_EQ(actions_->runs, std::vector<A>{A::ConnectToMaster});
}

TEST_F(ConnectionStrategiesTest, TargetNoneNeverRunsAnAction) {
  Make();
  for (S state : {S::Disconnected, S::OnMaster, S::InLobby, S::InRoom, S::Intermediate}) {
    state_->Set(state);
    Advance(3.5);
  }
  EXPECT_TRUE(actions_->runs.empty());
}

TEST_F(ConnectionStrategiesTest, RetryPeriodDuringAGameIsChosenAtActivation) {
  ConnectionTimings timings;
  timings.seconds_between_actions = engine::Seconds(3.0);
  timings.seconds_between_actions_in_game = engine::Seconds(1.0);
  game_->running = true;
  state_->Set(S::InRoom);
  Make(timings);
  updater_->SetTargetState(T::Rejoin);
  state_->Set(S::Disconnected);  // activated while the game runs
  game_->running = false;
  Advance(1.05);
  EXPECT_EQ(Runs(A::Rejoin), 1u);
  EXPECT_EQ(on_disconnected_->GetSecondsBetweenActions(), engine::Seconds(3.0));
}

TEST_F(ConnectionStrategiesTest, FailuresAreReportedAndTheLoopGoesOn) {
  Make();
  DebugCapture capture;
  int attempts = 0;
  actions_->on_run = [&](A) {
    ++attempts;
    throw std::runtime_error("client refused");
  };
  state_->Set(S::Intermediate);
  updater_->SetTargetState(T::Lobby);
  state_->Set(S::OnMaster);
  Advance(3.05);
  Advance(3.0);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 2u);
  // The attempt made for a new target runs inside the setter: its error goes to the caller.
  EXPECT_THROW(updater_->SetTargetState(T::JoinRandomRoom), std::runtime_error);

  actions_->on_run = {};
  updater_->SetTargetState(static_cast<T>(42));
  const auto entries = capture.Entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().text.find(
                "[ConnectionTransition] Couldn't make transition from OnMaster towards 42"),
            std::string::npos);
}

}  // namespace
}  // namespace core::connection
