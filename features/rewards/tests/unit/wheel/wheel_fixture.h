/*
 * Gives each wheel test its own set of connected objects, so that a request can be followed from
 * sending to its effect on the models without a network or a real clock. A command sends through
 * the sender into the recording fake, where Sent() counts it by code; the test then answers with
 * Reply(), which pushes a Payload() into the cache the command listens to. Time moves only in
 * Advance(), which ticks the one loop that the models and the commands share, so countdowns and
 * timeouts stay in step. Nothing is static, so worlds don't affect each other.
 */
#pragma once
// The wheel's headless world: a frame loop driven by hand, the real sender over the recording
// real-time fake, a response cache the test fills, both models, a configuration of eight
// sectors and per-test preferences.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/models/player_global_data.h"
#include "core/testing/scratch_folder.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/reactive/subject.h"
#include "ostrin/value.h"
#include "rewards/wheel/roulette_data.h"
#include "rewards/wheel/roulette_models.h"
#include "rewards/wheel/roulette_requests.h"
#include "store/api/payment_push_notification.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/sender.h"
#include "wire/testing/fake_realtime_messaging.h"
#include "wire/testing/fake_response_cache.h"

namespace rewards::wheel::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

// A payload keyed by bytes 0, 1, ... in order of the pairs.
inline std::shared_ptr<OstrinHashtable> Payload(
    std::initializer_list<std::pair<std::uint8_t, Value>> fields) {
  // The keys are the ones written in the pairs, so a test can leave gaps, such as 0, 2 and 3, to
  // stand for a reply with missing fields. No pairs gives an empty table, not a null pointer.
  auto table = std::make_shared<OstrinHashtable>();
  for (const auto& [key, value] : fields) table->Set(Value::Byte(key), value);
  return table;
}

// Eight sectors; sector i gives 100 * (i + 1) coins, sector 1 also 2 tickets.
inline constexpr const char* kEightSectors = R"({
  "Multiplier": 3, "CooldownTime": 86400, "ProductId": "wheel_advanced",
  "UnlocksAtLevel": 5,
  "Prices": {"rub_value": 149.0, "usd_value": 1.99},
  "Rewards": [
    [{"RewardType": 0, "Name": "coins", "Value": 100}],
    [{"RewardType": 0, "Name": "coins", "Value": 200}, {"RewardType": 1, "Name": "tickets", "Value": 2}],
    [{"RewardType": 0, "Name": "coins", "Value": 300}],
    [{"RewardType": 0, "Name": "coins", "Value": 400}],
    [{"RewardType": 0, "Name": "coins", "Value": 500}],
    [{"RewardType": 0, "Name": "coins", "Value": 600}],
    [{"RewardType": 0, "Name": "coins", "Value": 700}],
    [{"RewardType": 0, "Name": "coins", "Value": 800}]
  ]})";

// Members are built in the order they are declared, and several initialisers use earlier ones: the
// sender needs messaging, both models need the loop. Keep that order when adding or moving a
// member.
struct WheelWorld {
  WheelWorld() { player->SetPlayerId(42); }

  // Frames of 1/60 s until `seconds` have passed.
  void Advance(double seconds) {
    // Time passes in whole frames, rounded up: 0.2 s is 12 ticks and 0.01 s is still one. The 1e-9
    // keeps rounding errors in the summed t from adding a frame at the end.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) loop->Tick(engine::Seconds(1.0 / 60));
  }
  int Sent(std::uint8_t code) const {
    // Counts from the start of the world and is not reset between requests, so a test that sends
    // several must expect the total.
    const auto codes = messaging->SentOperations();
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
  }
  void Reply(const core::ResponseKey& key, std::shared_ptr<OstrinHashtable> payload) {
    cache->Push(key, std::move(payload));
  }
  void CachePlayerLevel(int level) {
    // The level is the first number of the list under key 3.
    cache->Cache(core::ResponseKey::Info(), Payload({{3, Value::Ints({level, 0})}}));
  }

  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<core::ISender> sender = std::make_shared<core::Sender>(messaging);
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  // Default timings; the request tests rely on their wait of five seconds for a reply.
  std::shared_ptr<RouletteTimings> timings = std::make_shared<RouletteTimings>();
  std::shared_ptr<RouletteData> data =
      std::make_shared<RouletteData>(ParseRouletteData(kEightSectors));
  std::shared_ptr<RouletteCommonModel> common = std::make_shared<RouletteCommonModel>(loop);
  std::shared_ptr<RouletteModel> model = std::make_shared<RouletteModel>(loop);
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  // Must stay above preferences, whose initialiser asks it for the path; being destroyed in
  // reverse order, the folder also outlives this reference to them.
  core::testing_support::ScratchFolder folder{"wheel"};
  std::shared_ptr<engine::Preferences> preferences =
      std::make_shared<engine::Preferences>(folder.Path() / "prefs.json");
};

// The store's push-purchase model as the wheel watches it, fed by hand.
class FakePushModel final : public store::IPaymentPushNotificationModelReactive {
 public:
  // Plain field, read afresh at each ProductId() call, so a test can change the product midway.
  std::string product_id;
  // Tests emit through the subject itself, while the code under test gets just the observable side
  // from RetrievedPaymentId().
  engine::Subject<std::string> payment_ids;

  engine::Observable<engine::Unit> Started() const override { return started_.AsObservable(); }
  std::string ProductId() const override { return product_id; }
  engine::Observable<std::string> RetrievedPaymentId() const override {
    return payment_ids.AsObservable();
  }
  engine::Observable<engine::Unit> Success() const override { return success.AsObservable(); }
  engine::Subject<engine::Unit> success;

 private:
  engine::Subject<engine::Unit> started_;
};

}  // namespace rewards::wheel::testing
