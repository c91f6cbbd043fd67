/*
 * Checks the commands that wait for a server reply, using a fake cache that delivers replies on
 * demand and a virtual clock instead of real time. Execute starts the wait and returns a run; a
 * pushed reply, the time limit or the end of the command finishes it, and the frame loop must
 * advance before the run is seen as done.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/frame_loop.h"
#include "tournament_payloads.h"
#include "tournaments/commands/message_commands.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace tournaments {
namespace {

using core::ResponseKey;
using namespace tournaments::testing;

class Waits : public ::testing::Test {
 protected:
  // The smallest claim reply: one flag under key 0, which decides whether the wait succeeds.
  std::shared_ptr<OstrinHashtable> Ok(bool ok) {
    return std::make_shared<OstrinHashtable>(Keyed({{0, ok}}));
  }

  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock{*loop};
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
};

TEST_F(Waits, OnlyAReplyAfterTheListenerCounts) {
  // The one fake fills both of the command's first two roles, so a push reaches the command
  // directly.
  WaitForTournamentInfoCommand wait(cache, cache, loop);
  cache->Push(ResponseKey::TournamentsInfo(), InfoReply({}, {}, {}));  // before: ignored
  auto run = wait.Execute();
  // Five seconds are below the ten-second limit, so an unfinished run here means that the early
  // reply was ignored and not that time ran out.
  clock.Advance(engine::Seconds(5));
  EXPECT_FALSE(run.IsDone());
  cache->Push(ResponseKey::TournamentsInfo(), InfoReply({}, {}, {}));
  clock.Frame();
  ASSERT_TRUE(run.IsDone());
  EXPECT_TRUE(run.Result().IsSuccess());
}

TEST_F(Waits, TenSecondsWithoutAReplyFail) {
  WaitForTrueClaimResponseCommand wait(cache, cache, loop);
  auto run = wait.Execute();
  // Checked on both sides of the limit: 9.9 seconds is still waiting, and 9.9 + 0.2 = 10.1 is past
  // it.
  clock.Advance(engine::Seconds(9.9));
  EXPECT_FALSE(run.IsDone());
  clock.Advance(engine::Seconds(0.2));
  ASSERT_TRUE(run.IsDone());
  EXPECT_TRUE(run.Result().IsFailure());
  // A late reply meets no listener and leaves nothing behind.
  cache->Push(ResponseKey::TrueClaimTournamentRewards(), Ok(true));
}

TEST_F(Waits, ClaimWaitsNeedKeyZeroTrue) {
  // A reply with false ends the wait within a frame as a failure; it does not go on waiting for a
  // true one.
  for (const bool ok : {true, false}) {
    WaitForClaimResponseCommand wait(cache, cache, loop);
    auto run = wait.Execute();
    cache->Push(ResponseKey::ClaimTournamentRewards(), Ok(ok));
    clock.Frame();
    ASSERT_TRUE(run.IsDone());
    EXPECT_EQ(run.Result().IsSuccess(), ok);
  }
}

TEST_F(Waits, AWaitGoingWithItsSceneEndsAsAFailure) {
  auto wait = std::make_unique<WaitForClaimResponseCommand>(cache, cache, loop);
  auto run = wait->Execute();
  // Destroys the command while its run is still held. The run must stay usable and finish as a
  // failure on the next frame, or whoever awaits it would wait forever.
  wait.reset();
  clock.Frame();
  ASSERT_TRUE(run.IsDone());
  EXPECT_TRUE(run.Result().IsFailure());
}

}  // namespace
}  // namespace tournaments
