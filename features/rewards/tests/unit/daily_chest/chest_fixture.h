/*
 * Tests put replies and time into one ChestWorld and read back the model, the sent operation codes
 * and the recorded panel. Its parts share a single loop, cache and model, so a pushed reply or an
 * advanced frame reaches a waiting request within that call. Nothing moves by itself: a test
 * starts a task, replies or advances, and then asks for the outcome. The payload builders make the
 * tables that such replies carry.
 */
#pragma once
// The daily chest's headless world: a frame loop driven by hand, the real sender over the
// recording real-time fake, a response cache the test fills, the shared model, per-test
// preferences for player 1234 and the information request with its set-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/models/player_global_data.h"
#include "core/testing/scratch_folder.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/task.h"
#include "engine/tween/tween_manager.h"
#include "ostrin/value.h"
#include "rewards/daily_chest/daily_chest_commands.h"
#include "rewards/daily_chest/daily_chest_model.h"
#include "rewards/daily_chest/daily_chest_progress_view.h"
#include "rewards/views/daily_chest/chest_progress_panel.h"
#include "wire/messaging/sender.h"
#include "wire/testing/fake_realtime_messaging.h"
#include "wire/testing/fake_response_cache.h"

namespace rewards::daily_chest::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Inline because several test files include this header; without it each would define the function
// again and the link would fail.
inline std::shared_ptr<OstrinHashtable> Payload(
    std::initializer_list<std::pair<std::uint8_t, Value>> fields) {
  auto table = std::make_shared<OstrinHashtable>();
  for (const auto& [key, value] : fields) table->Set(Value::Byte(key), value);
  return table;
}

// A chest row of the 72 reply: {0: claimed, 1: score to unlock, 2: unlocked}.
inline Value ChestRow(bool claimed, Value score, bool unlocked) {
  // The score comes in as a Value and not an int, so a test can choose its width, such as Byte(50)
  // or Long(900).
  return Value::Table(
      *Payload({{0, Value::Bool(claimed)}, {1, score}, {2, Value::Bool(unlocked)}}));
}

// Rows keep the order of the list, and that position is the chest's index in the score keys and
// the logo.
inline std::shared_ptr<OstrinHashtable> InfoReply(const std::vector<ChestRewardData>& chests,
                                                  int cooldown, int score, int max) {
  ostrin::ObjectArray rows;
  for (const auto& c : chests) {
    rows.push_back(ChestRow(c.claimed, Value::Int(c.score_to_unlock), c.unlocked));
  }
  return Payload({{0, Value::Array(std::move(rows))},
                  {1, Value::Int(cooldown)},
                  {2, Value::Int(score)},
                  {3, Value::Int(max)}});
}

// Starts a task and keeps its outcome once it ends.
template <class T>
struct Started {
  explicit Started(engine::Task<T> t) : task(std::move(t)) {}
  // Empty while the task still runs, so "not yet" can be told from a false outcome.
  std::optional<T> Result() {
    return task.IsDone() ? std::optional<T>(task.Result()) : std::nullopt;
  }
  // Open to the tests because a Started<void> can be asked only through it: an optional of void
  // cannot exist, so Result must not be called there.
  engine::Task<T> task;
};

// A bar panel that keeps what it shows now.
struct RecordingPanel final : views::IChestProgressPanel {
  void SetBar(double f) override {
    bar = f;
    // The history shows whether the bar was touched at all, which the last value alone would hide.
    bars.push_back(f);
  }
  void SetCaption(const std::string& c) override { caption = c; }
  void SetBarShown(bool shown) override { bar_shown = shown; }
  void SetLogo(int chest) override { logo = chest; }
  void SetLogoShown(bool shown) override { logo_shown = shown; }
  void SetLogoDimmed(bool dimmed) override { logo_dimmed = dimmed; }
  void SetLogoScale(double s) override { scale = s; }

  // Minus one is no real fill, so a bar that was never set cannot pass for an empty one; the logo
  // index uses the same trick.
  double bar = -1;
  std::vector<double> bars;
  std::string caption;
  // The flags start opposite to what the cooldown test expects, so a pass there proves that the
  // panel was really told.
  bool bar_shown = true;
  int logo = -1;
  bool logo_shown = true;
  bool logo_dimmed = false;
  double scale = 1;
};

struct ChestWorld {
  // Fixes the "1234_" that starts the score keys.
  ChestWorld() { player->SetPlayerId(1234); }

  void Advance(double seconds) {
    // Ticks whole frames of 1/60 second. The small allowance keeps rounding in the sum from adding
    // a frame: 0.05 seconds gives 3 ticks, not 4. Zero seconds gives none.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) loop->Tick(engine::Seconds(1.0 / 60));
  }
  int Sent(std::uint8_t code) const {
    const auto codes = messaging->SentOperations();
    // Counts from the start of the world, so a request sent twice shows up as 2.
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
  }
  void Reply(const core::ResponseKey& key, std::shared_ptr<OstrinHashtable> payload) {
    cache->Push(key, std::move(payload));
  }
  void SetChests(std::vector<ChestRewardData> chests, int score, int cooldown = 0) {
    // The chests go in before the score, so a score listener never sees the new score against the
    // old chests. The maximum score is left alone.
    model->SetChests(std::move(chests));
    model->SetCooldown(cooldown);
    model->SetCurrentScore(score);
  }

  // Comes first because the model, the request and the tweens are built from it, and members are
  // initialised in the order of declaration.
  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<core::ISender> sender = std::make_shared<core::Sender>(messaging);
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<DailyChestTimings> timings = std::make_shared<DailyChestTimings>();
  std::shared_ptr<DailyChestModel> model = std::make_shared<DailyChestModel>(loop);
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  // Declared before the preferences, whose file lies in it, so the folder outlives them.
  core::testing_support::ScratchFolder folder{"daily_chest"};
  std::shared_ptr<engine::Preferences> preferences =
      std::make_shared<engine::Preferences>(folder.Path() / "prefs.json");
  std::shared_ptr<ChestScoreCache> scores = std::make_shared<ChestScoreCache>(player, preferences);
  std::shared_ptr<SetupDailyChestModelCommand> setup =
      std::make_shared<SetupDailyChestModelCommand>(model);
  // The one cache fills two of the request's parameters, so a pushed reply is seen through both.
  std::shared_ptr<RequestDailyChestInfoCommand> request =
      std::make_shared<RequestDailyChestInfoCommand>(sender, cache, cache, loop, setup, timings);
  // Last, so it is destroyed first, while the loop it was built on still exists.
  engine::TweenManager tweens{*loop};
};

}  // namespace rewards::daily_chest::testing
