// The bought spin's memory and the check whether one is still due: the keys, what each relay
// outcome writes, and that no answer is never taken for "not paid".

#include "rewards/wheel/bought_spin.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/completion_source.h"
#include "wheel_fixture.h"

namespace rewards::wheel {
namespace {

using testing::WheelWorld;

// Holds each question open until the test decides it through pending. A new question replaces the
// previous source, and before the first one pending is empty and must not be dereferenced.
class FakeRelay final : public IRoulettePaymentRelay {
 public:
  std::vector<std::string> asked;
  std::optional<engine::TaskCompletionSource<std::optional<bool>>> pending;
  // The token is ignored, so when the relay stays silent the time-out has to come from the command
  // itself.
  engine::Task<std::optional<bool>> IsPaid(std::string payment_id,
                                           engine::CancellationToken) override {
    asked.push_back(payment_id);
    // Created before the wait, so the test can answer as soon as Execute has returned.
    pending.emplace();
    co_return co_await pending->Task();
  }
};

struct PaidSpinWorld : WheelWorld {
  std::shared_ptr<RouletteBoughtSectorCache> store =
      std::make_shared<RouletteBoughtSectorCache>(player, preferences);
  std::shared_ptr<FakeRelay> relay = std::make_shared<FakeRelay>();
  // Built from the members above, hence declared last. It shares the store with the tests, which
  // prepare and inspect the flags there.
  CheckRoulettePaymentCommand check{relay, store, loop, timings};
};

// The player id is the key's prefix: with 42 signed in the sector is under 42_BoughtWheelSector,
// so after switching to 7 it is not found, and back at 42 the same keys apply again.
TEST(RouletteBoughtSectorCache, KeysBelongToTheSignedInPlayerAndClearTakesAllThree) {
  PaidSpinWorld w;
  EXPECT_EQ(w.store->BoughtSectorKey(), "42_BoughtWheelSector");
  EXPECT_EQ(w.store->PaymentKey(), "42_RoulettePayment");
  EXPECT_EQ(w.store->PaymentApprovedKey(), "42_RoulettePaymentApproved");
  w.store->SetSector(3);
  w.store->SetPaymentId("pay-1");
  w.store->SetPaymentApprove(true);
  w.player->SetPlayerId(7);
  EXPECT_FALSE(w.store->HasSector());  // another player's keys are apart
  w.player->SetPlayerId(42);

  engine::Preferences reread(w.folder.Path() / "prefs.json");  // saved at once
  EXPECT_EQ(reread.GetInt("42_BoughtWheelSector"), 3);
  EXPECT_EQ(reread.GetString("42_RoulettePayment"), "pay-1");

  w.store->Clear();
  // Asks the preferences rather than the store, so a key left behind with a zero or empty value
  // would still be noticed.
  for (const auto& key :
       {w.store->BoughtSectorKey(), w.store->PaymentKey(), w.store->PaymentApprovedKey()}) {
    EXPECT_FALSE(w.preferences->HasKey(key)) << key;
  }
}

// NoAnswer is a relay call that completes with an empty result; Silent is one that never
// completes, so only the clock can end the check.
enum class Relay { NotAsked, Paid, NotPaid, NoAnswer, Silent };

struct CheckCase {
  const char* name;
  std::optional<int> approved;  // the stored flag
  bool payment_id;
  Relay relay;
  std::optional<bool> result;  // empty: the check fails
  std::optional<int> approved_after;
};

// A stored 1 settles the check without the relay, while a stored 0 with a payment id is asked
// again. When the relay gives no verdict the check throws and writes no flag, so the next check
// starts from the same state.
TEST(CheckRoulettePayment, EachRelayOutcome) {
  const CheckCase cases[] = {
      {"approved", 1, false, Relay::NotAsked, true, 1},
      {"nothing stored", {}, false, Relay::NotAsked, false, {}},
      {"relay says paid", {}, true, Relay::Paid, true, 1},
      {"relay says not paid", {}, true, Relay::NotPaid, false, 0},
      {"not paid before, asked again", 0, true, Relay::Paid, true, 1},
      {"relay unreachable", {}, true, Relay::NoAnswer, std::nullopt, {}},
      {"relay silent for 5 s", {}, true, Relay::Silent, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    PaidSpinWorld w;
    if (c.approved) w.store->SetPaymentApprove(*c.approved == 1);
    if (c.payment_id) w.store->SetPaymentId("pay-9");
    auto run = w.check.Execute({});
    switch (c.relay) {
      case Relay::NotAsked:
        break;
      case Relay::Paid:
        w.relay->pending->TrySetResult(true);
        break;
      case Relay::NotPaid:
        w.relay->pending->TrySetResult(false);
        break;
      case Relay::NoAnswer:
        w.relay->pending->TrySetResult(std::nullopt);
        break;
      case Relay::Silent:
        // Just past the 5 seconds the command waits for the relay.
        w.Advance(5.1);
        break;
    }
    ASSERT_TRUE(run.IsDone()) << c.name;
    EXPECT_EQ(w.relay->asked.size(), c.relay == Relay::NotAsked ? 0u : 1u) << c.name;
    if (c.result) {
      EXPECT_EQ(run.Result(), *c.result) << c.name;
    } else {
      EXPECT_THROW(run.Result(), RoulettePaymentUnknown) << c.name;
    }
    const auto key = w.store->PaymentApprovedKey();
    // The key's presence is checked first, because an absent flag and a stored 0 are different
    // outcomes here.
    EXPECT_EQ(w.preferences->HasKey(key) ? std::optional(w.preferences->GetInt(key)) : std::nullopt,
              c.approved_after)
        << c.name;
    EXPECT_EQ(w.store->HasPaymentId(), c.payment_id) << c.name;  // the id stays for the next check
  }
}

}  // namespace
}  // namespace rewards::wheel
