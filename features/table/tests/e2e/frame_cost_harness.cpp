// A measurement, not a test: the frame cost of the headless table during a four-player round
// against the stand-in's bots. Run by hand:
//   table_e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*FrameCost*'
// It prints the median and the worst frame, over all frames and over the frames in which a
// server message arrived.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "headless_table.h"
#include "stand_in/game_rooms.h"
#include "stand_in/realtime_server.h"

namespace game::testing {
namespace {

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

TEST(TableFrameCost, DISABLED_FourPlayerRound) {
  stand_in::RealtimeServer server;
  stand_in::GameRoomOptions options;
  options.bot_wait = std::chrono::milliseconds(1);
  options.bot_think = std::chrono::milliseconds(30);
  options.bot_think_spread = std::chrono::milliseconds(30);
  options.seed = 11;
  stand_in::GameRooms rooms(options, {});
  rooms.Install(server);
  std::string error;
  ASSERT_TRUE(server.Start({}, &error)) << error;

  HeadlessTable table("bench-1");
  ASSERT_TRUE(table.ToLobby(server.MasterPort()));
  table.LoadScene();
  ostrin::OstrinHashtable properties;
  properties.Set(ostrin::Value("C2"), ostrin::Value::Int(4));
  properties.Set(ostrin::Value("C3"), ostrin::Value("draw"));
  properties.Set(ostrin::Value("C4"), ostrin::Value::Int(100));
  ASSERT_TRUE(table.CreateRoom("bench", 4, properties));
  ASSERT_TRUE(table.PumpUntil([&] { return table.AppState().IsGameRunning(); }));

  bool round_over = false;
  engine::Disposable end =
      table.Cache().Subscribe(core::ResponseKey::EndRound(), [&] { round_over = true; });
  std::vector<double> all, busy;
  std::size_t before = table.Resolve<IDesk>().PlacedBones().Count();
  while (!round_over) {
    const double cost = table.Frame();
    all.push_back(cost);
    const std::size_t placed = table.Resolve<IDesk>().PlacedBones().Count();
    if (placed != before) busy.push_back(cost);
    before = placed;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::printf(
      "frames %zu: median %.1f us, worst %.1f us; frames with a placed bone %zu: median "
      "%.1f us, worst %.1f us\n",
      all.size(), Percentile(all, 0.5), Percentile(all, 1.0), busy.size(), Percentile(busy, 0.5),
      Percentile(busy, 1.0));
}

}  // namespace
}  // namespace game::testing
