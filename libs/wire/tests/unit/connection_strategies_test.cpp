// The strategies' retry loop on the virtual clock: attempts at once on a new target and on
// activation, every period afterwards, none while Intermediate, and the switch between the two
// strategies.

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

// An activation tries the stored target in the frame the client arrives, whatever the state
// and target, and the retries then keep their period.
struct ActivationCase {
  S from;
  S to;
  T target;
  A action;
};

class StrategyActivationTest : public ConnectionStrategiesTest,
                               public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(StrategyActivationTest, TheArrivalTriesAtOnceAndRetriesKeepThePeriod) {
  const ActivationCase& c = GetParam();
  Make();
  state_->Set(c.from);
  updater_->SetTargetState(c.target);
  Advance(1.0);
  state_->Set(S::Intermediate);
  Advance(5.0);  // long enough for any earlier attempt to be more than a period old
  actions_->runs.clear();

  state_->Set(c.to);
  EXPECT_EQ(actions_->runs, std::vector<A>{c.action});
  Advance(2.9);  // the client did not move: the next try waits for the period
  EXPECT_EQ(Runs(c.action), 1u);
  Advance(0.2);
  EXPECT_EQ(Runs(c.action), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    StatesAndTargets, StrategyActivationTest,
    ::testing::Values(ActivationCase{S::Disconnected, S::OnMaster, T::Lobby, A::ConnectToLobby},
                      ActivationCase{S::Disconnected, S::OnMaster, T::Rejoin, A::ConnectToLobby},
                      ActivationCase{S::Disconnected, S::InLobby, T::JoinRandomRoom,
                                     A::JoinRandomRoom},
                      ActivationCase{S::Disconnected, S::InRoom, T::Lobby, A::LeaveRoom},
                      ActivationCase{S::InLobby, S::Disconnected, T::Lobby, A::ConnectToMaster},
                      ActivationCase{S::InRoom, S::Disconnected, T::Rejoin, A::Rejoin}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) {
      return ToString(info.param.from) + "To" + ToString(info.param.to) + "With" +
             ToString(info.param.target);
    });

TEST_F(ConnectionStrategiesTest, AStateChangeTriesAtOnceAndTheReachedTargetRepeatsEveryPeriod) {
  Make();
  state_->Set(S::OnMaster);
  updater_->SetTargetState(T::Lobby);
  EXPECT_EQ(actions_->runs, std::vector<A>{A::ConnectToLobby});
  state_->Set(S::InLobby);
  EXPECT_EQ(Runs(A::OnTargetStateReached), 1u);
  Advance(3.05);
  EXPECT_EQ(Runs(A::OnTargetStateReached), 2u);
  Advance(3.0);
  EXPECT_EQ(Runs(A::OnTargetStateReached), 3u);
}

// A master that drops the client after every sign-in sends it round the two strategies at the
// speed of the connection; the activations must not turn that into a fast loop.
TEST_F(ConnectionStrategiesTest, AServerThatBouncesTheClientIsTriedOncePerPeriod) {
  Make();
  updater_->SetTargetState(T::Lobby);
  ASSERT_EQ(Runs(A::ConnectToMaster), 1u);
  actions_->on_run = [this](A action) {
    // Each connect reaches the master at once and each lobby join is answered by a drop.
    if (action == A::ConnectToMaster) state_->Set(S::OnMaster);
    if (action == A::ConnectToLobby) state_->Set(S::Disconnected);
  };
  state_->Set(S::OnMaster);
  for (int frame = 0; frame < 60 * 9; ++frame) clock_.Frame();
  // One round at the start and at most one per 3 s period since.
  EXPECT_LE(Runs(A::ConnectToMaster), 5u);
  EXPECT_GE(Runs(A::ConnectToMaster), 3u);
  EXPECT_LE(Runs(A::ConnectToLobby), 5u);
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
  state_->Set(S::Disconnected);  // activated while the game runs: the first try at once
  game_->running = false;
  EXPECT_EQ(Runs(A::Rejoin), 1u);
  Advance(1.05);
  EXPECT_EQ(Runs(A::Rejoin), 2u);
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
  state_->Set(S::OnMaster);  // the activation's attempt fails and is logged like the others
  Advance(3.05);
  Advance(3.0);
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 3u);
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
