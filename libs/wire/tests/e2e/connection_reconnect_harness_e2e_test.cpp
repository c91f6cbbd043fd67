// A measuring harness, not a test: with the shipped timings, how long from a connection reset
// by the server to being back in the lobby. Disabled; run it with
//   foundation_e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*ReconnectHarness*'
// It prints every run and the median.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "connection_e2e_rig.h"
#include "core/testing/scratch_folder.h"
#include "stand_in/realtime_server.h"

namespace core::connection {
namespace {

using namespace std::chrono_literals;
using S = ConnectionInternalState;

TEST(ConnectionReconnectHarness, DISABLED_ResetToLobbyMedianOfTwentyRuns) {
  stand_in::RealtimeServer server;
  ASSERT_TRUE(server.Start({}));
  core::testing_support::ScratchFolder folder("reconnect_harness");
  testing_support::E2eConnection c(server.MasterPort(), folder.Path() / "prefs.json",
                                   ConnectionTimings{}, ostrin::RealtimeConfig{});
  c.tasks->JoinLobby();
  ASSERT_TRUE(c.PumpUntil(S::InLobby, 10s));

  std::vector<double> seconds;
  for (int run = 0; run < 20; ++run) {
    const int seen = c.disconnected_seen;
    const auto start = std::chrono::steady_clock::now();
    server.ResetConnections(stand_in::SessionSelector::All());
    ASSERT_TRUE(c.Pump([&] { return c.disconnected_seen > seen; }, 10s));
    ASSERT_TRUE(c.PumpUntil(S::InLobby, 20s));
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::printf("run %2d: %.3f s\n", run + 1, seconds.back());
  }
  std::sort(seconds.begin(), seconds.end());
  const double median = (seconds[9] + seconds[10]) / 2.0;
  std::printf("reset to lobby: median %.3f s, min %.3f s, max %.3f s over %zu runs\n", median,
              seconds.front(), seconds.back(), seconds.size());
}

}  // namespace
}  // namespace core::connection
