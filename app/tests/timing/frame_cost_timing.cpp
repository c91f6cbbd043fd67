// What the running client costs on a still screen and in a four-player game: the whole client
// against the in-process stand-in, reached as a person does, then left to the program's own
// frame driver and Qt's event loop for a measured stretch. Prints the client's CPU share (its
// threads, the stand-in's left out) and the frame driver's frame times; asserts nothing about
// them. Not part of the test suite: run it by hand from the release preset, one case at a time:
//   frame_cost_timing --gtest_filter='*IdleLogin*'

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "../client_road.h"
#include "../table_player.h"
#include "accounts/ui/login_screen_widget.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The main thread's name once the stand-in runs: threads it starts inherit it, while the
// stand-in's own threads keep the process's first name, which tells the two apart.
constexpr const char* kClientThreadName = "client-main";

struct ThreadTime {
  std::string name;
  double seconds = 0;
};

// CPU seconds each live thread has spent so far, by thread id, the stand-in's threads left out.
std::map<std::string, ThreadTime> ClientThreadSeconds(const std::string& stand_in_name) {
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::map<std::string, ThreadTime> threads;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm_file(task.path() / "comm");
    std::string comm;
    std::getline(comm_file, comm);
    if (comm == stand_in_name) continue;
    std::ifstream stat_file(task.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(stat_file)), {});
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    threads[task.path().filename().string()] = {comm, (utime + stime) / ticks};
  }
  return threads;
}

// What the client's threads spent between two readings: a thread that ended in between is left
// out (the short-lived socket reapers), one that began counts whole.
// Prints the busiest few of them.
double ClientCpuSeconds(const std::map<std::string, ThreadTime>& before,
                        const std::map<std::string, ThreadTime>& after) {
  double total = 0;
  std::vector<std::pair<double, std::string>> busiest;
  for (const auto& [thread, time] : after) {
    const auto was = before.find(thread);
    const double spent = time.seconds - (was != before.end() ? was->second.seconds : 0.0);
    total += spent;
    busiest.emplace_back(spent, time.name + " " + thread);
  }
  std::sort(busiest.rbegin(), busiest.rend());
  if (busiest.size() > 4) busiest.resize(4);
  std::printf("[cost]   threads:");
  for (const auto& [spent, name] : busiest) std::printf(" %s %.2f s,", name.c_str(), spent);
  std::printf("\n");
  return total;
}

// Counts the paint events each widget class gets: what repaints on a screen that is still.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      int status = 0;
      char* name = abi::__cxa_demangle(typeid(*watched).name(), nullptr, nullptr, &status);
      ++counts_[status == 0 ? name : typeid(*watched).name()];
      std::free(name);
    }
    return false;
  }
  void Print() const {
    std::vector<std::pair<int, std::string>> top;
    for (const auto& [name, count] : counts_) top.emplace_back(count, name);
    std::sort(top.rbegin(), top.rend());
    if (top.size() > 8) top.resize(8);
    std::printf("[cost]   paints:");
    for (const auto& [count, name] : top) std::printf(" %s %d,", name.c_str(), count);
    std::printf("\n");
  }

 private:
  std::map<std::string, int> counts_;
};

class FrameCostTiming : public testing::ClientRoad {
 protected:
  void Start(stand_in::GameRoomOptions game) {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    stand_in_name_ = name;
    StartServers(std::move(game));
    pthread_setname_np(pthread_self(), kClientThreadName);
    StartClient();
  }
  void TearDown() override {
    runtime_->Driver().Stop();
    ClientRoad::TearDown();
  }
  // Runs the program's own frame driver and Qt's event loop for `seconds` of wall time, with
  // `each_frame` called on every frame, and prints what it cost.
  void Measure(const char* what, double seconds, const std::function<void()>& each_frame = {}) {
    engine::Disposable hook;
    if (each_frame) hook = runtime_->Loop().Add([&](const engine::FrameTime&) { each_frame(); });
    // Frame times over the whole stretch, not the panel's last seconds.
    runtime_->Driver().FrameTimes() = engine::FrameTimeStats(std::chrono::seconds(600));
    const std::int64_t frames_before = runtime_->Loop().FrameCount();
    const auto cpu_before = ClientThreadSeconds(stand_in_name_);
    const auto wall_before = Clock::now();
    PaintCounter paints;
    QCoreApplication::instance()->installEventFilter(&paints);
    runtime_->Driver().Start();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    runtime_->Driver().Stop();
    const double wall = std::chrono::duration<double>(Clock::now() - wall_before).count();
    const double cpu = ClientCpuSeconds(cpu_before, ClientThreadSeconds(stand_in_name_));
    const auto summary = runtime_->Driver().FrameTimes().Summary();
    const auto ms = [](std::chrono::nanoseconds t) { return static_cast<double>(t.count()) / 1e6; };
    std::printf(
        "[cost] %s: CPU %.2f %% of a core over %.1f s; %lld ticks (%.1f a second); frame work "
        "median %.3f ms, p95 %.3f ms, worst %.3f ms over %zu frames\n",
        what, 100.0 * cpu / wall, wall,
        static_cast<long long>(runtime_->Loop().FrameCount() - frames_before),
        static_cast<double>(runtime_->Loop().FrameCount() - frames_before) / wall,
        ms(summary.median), ms(summary.p95), ms(summary.worst), summary.frames);
    QCoreApplication::instance()->removeEventFilter(&paints);
    paints.Print();
  }
  void ToLobby() {
    ASSERT_TRUE(PumpUntil([&] { return Active("Login"); }));
    ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
    ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); }));
  }

  std::string stand_in_name_;
  static constexpr double kSettle = 5.0;    // seconds for start-up animations to end
  static constexpr double kStretch = 30.0;  // the measured seconds
};

TEST_F(FrameCostTiming, IdleLogin) {
  Start(QuickBots());
  ASSERT_TRUE(PumpUntil([&] { return Button(accounts::ui::kGuestButtonName) != nullptr; }));
  Advance(kSettle);
  Measure("idle login", kStretch);
}

TEST_F(FrameCostTiming, IdleLobby) {
  Start(QuickBots());
  ToLobby();
  Advance(kSettle);
  Measure("idle lobby", kStretch);
}

// The quick game's search with no bots to fill the seats: the table waits for opponents.
TEST_F(FrameCostTiming, WaitingForOpponents) {
  auto game = QuickBots();
  game.bot_wait = std::chrono::milliseconds(-1);
  Start(game);
  ToLobby();
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); }));
  ASSERT_TRUE(Press("BetPlay1"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); }));
  Advance(kSettle);
  Measure("waiting for opponents", kStretch);
}

// Bots that think as the stand-in's do by default; the local seat plays when its hand has
// landed, as in the whole-road test.
TEST_F(FrameCostTiming, FourPlayerGame) {
  auto game = QuickBots();
  game.bot_think = std::chrono::milliseconds(600);
  game.bot_think_spread = std::chrono::milliseconds(600);
  Start(game);
  SitAtQuickGame({"pair_kozel", 4, "frame_cost"});
  ASSERT_FALSE(HasFatalFailure());
  game::ui::TableWidget& table = TableScreen()->Table();
  engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
  auto& players = *Project().Resolve<game::IPlayers>();
  auto& turn = *game_scene.Resolve<game::IActiveTurn>();
  auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
  int active_frames = 0;
  Measure("four-player game", kStretch, [&] {
    if (Active("GameOver") || !players.LocalPlayer().IsActive()) {
      active_frames = 0;
      return;
    }
    if (++active_frames < 20) return;  // a person's glance: the hand's flights land
    active_frames = 0;
    // Out of the tick: the drag's events must not re-enter the frame loop.
    QTimer::singleShot(0, &table, [&] { testing::PlayOneAction(table, players, turn, boneyard); });
  });
}

}  // namespace
}  // namespace app
