/*
 * Tests describe a mission as a plain Record, RecordTable turns it into a table keyed by bytes,
 * and ListReply wraps such tables in the reply's envelope. The fixture declares both animation
 * signals before it subscribes, so whatever is fired on its bus lands in overlays and balances in
 * firing order. Only the sender and its client are joined here; the other fakes stand apart until
 * a test hands them to the code it exercises. The localized texts are static state, loaded on
 * construction and reset on destruction.
 */
#pragma once
// The missions' model with its fakes (reply cache, sender, player, frame loop, signals), the
// mission texts the tests read, and builders of mission records in their wire types.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/feature_signals/effect_signals.h"
#include "core/localization/localization_manager.h"
#include "core/models/player_global_data.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "rewards/api/daily_missions.h"
#include "wire/messaging/sender.h"
#include "wire/testing/fake_network_state.h"
#include "wire/testing/fake_realtime_messaging.h"
#include "wire/testing/fake_response_cache.h"

namespace rewards::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

// The cast keeps the low eight bits, so keys must stay within 0 to 255: 256 would become key 0.
inline Value B(int key) {
  return Value::Byte(static_cast<std::uint8_t>(key));
}

// One mission record; the arguments present are those set.
struct Record {
  std::int32_t id = 1;
  std::string key = "play_games";
  // An empty optional leaves its key out of the arguments, which is not the same as sending zero.
  // With the defaults the arguments hold one entry, 3 under key 0.
  std::optional<std::int32_t> value = 3;
  std::optional<std::int32_t> mode;
  std::optional<std::int32_t> bet;
  std::int32_t progress = 0;
  std::int32_t state = 0;
  bool vip = false;
  std::int32_t reward_type = 0;
  std::int32_t reward_value = 100;
};

inline OstrinHashtable RecordTable(const Record& r) {
  OstrinHashtable args;
  if (r.value) args.Set(B(0), Value::Int(*r.value));
  // An absent argument does not shift the later ones: a record with only bet set to 50 gives {2:
  // 50}, never {0: 50}.
  if (r.mode) args.Set(B(1), Value::Int(*r.mode));
  if (r.bet) args.Set(B(2), Value::Int(*r.bet));
  OstrinHashtable t;
  t.Set(B(0), Value::Int(r.id));
  t.Set(B(1), Value(r.key));
  t.Set(B(2), Value::Table(std::move(args)));
  // The icon is the same for every record; no field of Record changes it.
  t.Set(B(3), Value("missions/icon"));
  t.Set(B(4), Value::Int(r.progress));
  t.Set(B(5), Value::Int(r.state));
  t.Set(B(6), Value::Bool(r.vip));
  t.Set(B(7), Value::Int(r.reward_type));
  t.Set(B(8), Value::Int(r.reward_value));
  return t;
}

// The list reply: records (already tables), change available, currency and cost as given.
inline std::shared_ptr<OstrinHashtable> ListReply(std::vector<OstrinHashtable> records,
                                                  bool change = true,
                                                  Value currency = Value::Byte(1),
                                                  Value cost = Value::Short(50)) {
  ostrin::ObjectArray array;
  for (auto& r : records) array.push_back(Value::Table(std::move(r)));
  auto t = std::make_shared<OstrinHashtable>();
  t->Set(B(0), Value::Array(std::move(array)));
  // The keys run 0, 2, 3, 4, so a reader of this reply finds key 1 absent.
  t->Set(B(2), Value::Bool(change));
  // Currency and cost come in as wire values rather than integers, so a test can also pass a
  // different wire type than the default byte and short.
  t->Set(B(3), std::move(currency));
  t->Set(B(4), std::move(cost));
  return t;
}

struct MissionsFixture : ::testing::Test {
  MissionsFixture() {
    core::LocalizationManager::LoadJson(R"({
      "missions/play_games": {"English": "Play {0} games"},
      "missions/win_mode_bet": {"English": "Win {0} in {1} at {2}"},
      "missions/mode_at_bet": {"English": "Play {0} at {1}"},
      "missions/untranslated": {"English": ""},
      "missions/one_game": {"English": "Play a game"},
      "draw": {"English": "Draw"}, "block": {"English": "Block"},
      "fives": {"English": "Fives"}, "kozel": {"English": "Kozel"}})");
    bus->DeclareSignal<core::OverlayAnimationSignal>();
    bus->DeclareSignal<core::BalanceAnimationSignal>();
    // The handlers write into this fixture through the captured pointer. An overlay signal leaves
    // only its reward type, a balance signal is copied whole.
    subscriptions.push_back(bus->Subscribe<core::OverlayAnimationSignal>(
        [this](core::OverlayAnimationSignal& s) { overlays.push_back(s.reward_type); }));
    subscriptions.push_back(bus->Subscribe<core::BalanceAnimationSignal>(
        [this](core::BalanceAnimationSignal& s) { balances.push_back(s); }));
  }
  // Without the reset these texts would still be loaded for the next test in the same process.
  ~MissionsFixture() override { core::LocalizationManager::Reset(); }

  // Keeps the model's order, so one comparison checks both which missions are there and how they
  // are sorted.
  std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> ids;
    for (const auto& m : model->Missions().Items()) ids.push_back(m->id);
    return ids;
  }
  std::shared_ptr<DailyMission> At(std::size_t i) { return model->Missions()[i]; }

  std::shared_ptr<DailyMissions> model = std::make_shared<DailyMissions>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> client =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  // Takes client as it is built, so client has to be declared above it.
  std::shared_ptr<core::ISender> sender = std::make_shared<core::Sender>(client);
  std::shared_ptr<core::testing_support::FakeNetworkState> network =
      std::make_shared<core::testing_support::FakeNetworkState>();
  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  // Declared after the bus, so the subscriptions are destroyed while the bus still exists.
  std::vector<engine::Disposable> subscriptions;
  std::vector<core::RewardType> overlays;
  std::vector<core::BalanceAnimationSignal> balances;
};

}  // namespace rewards::testing
