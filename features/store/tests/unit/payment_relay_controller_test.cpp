/*
 * Drives PaymentRelayController through whole purchases on a virtual clock, against a fake relay
 * that answers creates and reads and a fake platform that supplies focus changes and links. A
 * purchase starts with a create and is then polled once a second until the payment settles, the
 * poll budget runs out, or a cancel, a regained focus or a return link ends it. Tests put the
 * relay's answer in payments, advance time, then count reads and callbacks to show that a purchase
 * ends once. The last two tests cover the single payment check and the recognition of return
 * links.
 */
#include "store/payments/payment_relay_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "relay_fakes.h"

namespace store {
namespace {

using testing::FakePlatform;
using testing::FakeRelay;
using testing::Payment;

// One purchase's callbacks, as they ran.
struct Outcomes {
  std::vector<PaymentResult> successes;
  std::vector<PaymentResult> failures;
  // The returned callbacks hold a pointer to this object, so an Outcomes must stay in place and
  // alive for as long as its purchase can still end.
  PaymentCallback Success() {
    return [this](const PaymentResult& r) { successes.push_back(r); };
  }
  PaymentCallback Failure() {
    return [this](const PaymentResult& r) { failures.push_back(r); };
  }
  int Calls() const { return static_cast<int>(successes.size() + failures.size()); }
};

// Members are built in the order they appear: the clock and the platform take the loop, and the
// controller takes the relay and the platform, so each follows what it needs. The one FakePlatform
// fills three of the controller's constructor parameters.
class RelayControllerTest : public ::testing::Test {
 protected:
  RelayControllerTest() { controller_.Initialize(); }
  // One poll interval of frame time.
  void Second() { clock_.Advance(engine::Seconds(1.0)); }

  engine::FrameLoop loop_;
  // Four steps of 0.25 s add up to exactly 1 s, so even 600 polls gather no rounding drift.
  engine::VirtualClock clock_{loop_, engine::Seconds(0.25)};  // exact in binary
  std::shared_ptr<FakeRelay> relay_ = std::make_shared<FakeRelay>();
  std::shared_ptr<FakePlatform> platform_ = std::make_shared<FakePlatform>(loop_);
  PaymentRelayController controller_{relay_, platform_, platform_, platform_};
};

TEST_F(RelayControllerTest, AnOrdinaryPurchaseEndsByWhatThePollsSee) {
  struct Case {
    const char* name;
    std::optional<PaymentData> settled;  // what the second poll sees
    bool success;
    PaymentResult result;
  };
  const PaymentResult paid{"p1", 149.5f, "RUB", true};
  const PaymentResult unpaid{"p1", 149.5f, "RUB", false};
  // A succeeded payment that is not paid fails but still reports its id and cost, whereas a
  // cancelled one gives the bare Failed() result.
  const std::vector<Case> cases = {
      {"succeeded and paid", Payment("p1", PaymentStatus::succeeded, true), true, paid},
      {"succeeded but not paid", Payment("p1", PaymentStatus::succeeded, false), false, unpaid},
      {"cancelled", Payment("p1", PaymentStatus::canceled), false, PaymentResult::Failed()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh relay and controller per case start the ids at p1 again and the read count at zero;
    // the platform and the clock carry on from the case before.
    relay_ = std::make_shared<FakeRelay>();
    PaymentRelayController controller(relay_, platform_, platform_, platform_);
    Outcomes out;
    controller.InitiatePurchase("coins_1", out.Success(), out.Failure());
    EXPECT_TRUE(controller.PurchaseInProgress());
    EXPECT_EQ(relay_->creates, std::vector<std::string>{"page:coins_1"});

    relay_->payments["p1"] = Payment("p1", PaymentStatus::pending);
    Second();  // pending: round again
    EXPECT_EQ(out.Calls(), 0);
    relay_->payments["p1"] = c.settled;
    Second();
    // One second more than the purchase needs, so a loop that failed to stop would show up as a
    // third read.
    Second();
    ASSERT_EQ(out.Calls(), 1);
    EXPECT_EQ(relay_->reads.size(), 2u);  // the loop ended at the settled payment
    EXPECT_EQ(c.success ? out.successes.front() : out.failures.front(), c.result);
    EXPECT_FALSE(controller.PurchaseInProgress());
  }
}

TEST_F(RelayControllerTest, APaymentThatCannotBeCreatedFailsAtOnceAndIsNotPolled) {
  // An empty id is how this relay reports that no payment was created.
  relay_->create_ids = {""};
  Outcomes out;
  controller_.InitiatePurchase("coins_1", out.Success(), out.Failure());
  ASSERT_EQ(out.failures.size(), 1u);
  EXPECT_EQ(out.failures.front(), PaymentResult::Failed());
  EXPECT_TRUE(out.successes.empty());
  EXPECT_FALSE(controller_.PurchaseInProgress());
  Second();
  EXPECT_TRUE(relay_->reads.empty());
  EXPECT_EQ(platform_->waits, 0);
}

TEST_F(RelayControllerTest, ASecondPurchaseFailsAloneAndTheFirstRunsOn) {
  Outcomes first, second;
  controller_.InitiatePurchase("coins_1", first.Success(), first.Failure());
  // Refused before the relay is asked, hence still one create below, and told through its own
  // failure callback.
  controller_.InitiatePurchase("coins_2", second.Success(), second.Failure());
  ASSERT_EQ(second.failures.size(), 1u);
  EXPECT_EQ(second.failures.front(), PaymentResult::Failed());
  EXPECT_EQ(first.Calls(), 0);
  EXPECT_EQ(relay_->creates.size(), 1u);

  relay_->payments["p1"] = Payment("p1", PaymentStatus::succeeded, true);
  Second();
  EXPECT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(second.Calls(), 1);
}

TEST_F(RelayControllerTest, APaymentThatStaysPendingIsGivenUpAfterItsPollBudget) {
  relay_->payments["p1"] = Payment("p1", PaymentStatus::pending);
  Outcomes out;
  // The token overload hands back a task instead of calling callbacks, which lets the test see
  // that it is still open just before the last poll.
  auto result = controller_.InitiatePurchase("coins_1", engine::CancellationToken{});
  controller_.InitiatePurchase("coins_2", out.Success(), out.Failure());  // refused meanwhile
  // At one poll a second, 599 seconds leave one of the 600 polls unspent; the next second uses it
  // up and fails the purchase.
  for (int i = 0; i < 599; ++i) Second();
  EXPECT_FALSE(result.IsDone());
  Second();
  ASSERT_TRUE(result.IsDone());
  EXPECT_EQ(result.Result(), PaymentResult::Failed());
  EXPECT_EQ(relay_->reads.size(), 600u);
  EXPECT_FALSE(controller_.PurchaseInProgress());
  Second();
  EXPECT_EQ(relay_->reads.size(), 600u);
}

TEST_F(RelayControllerTest, ComingBackChecksAnOrdinaryPurchaseButNeverAPushOne) {
  relay_->payments["p1"] = Payment("p1", PaymentStatus::pending);
  Outcomes ordinary;
  controller_.InitiatePurchase("coins_1", ordinary.Success(), ordinary.Failure());
  platform_->focus.OnNext(false);  // losing the focus checks nothing
  EXPECT_TRUE(relay_->reads.empty());
  // Regaining the focus reads the payment straight away, without waiting for the next poll, and
  // one that is still pending then ends the ordinary purchase.
  platform_->focus.OnNext(true);
  ASSERT_EQ(ordinary.failures.size(), 1u);  // still pending: failed at once
  EXPECT_EQ(relay_->reads, std::vector<std::string>{"p1"});
  Second();  // the loop finds the purchase over and reads nothing more
  EXPECT_EQ(relay_->reads.size(), 1u);
  EXPECT_EQ(ordinary.Calls(), 1);

  relay_->reads.clear();
  relay_->payments["p2"] = Payment("p2", PaymentStatus::pending);
  Outcomes push;
  std::vector<std::string> ids;
  controller_.InitiatePurchaseWithPushNotification(
      "vip_week", push.Success(), [&](const std::string& id) { ids.push_back(id); });
  EXPECT_EQ(ids, std::vector<std::string>{"p2"});
  // The same focus round trip that ended the ordinary purchase leaves this one running and unread.
  platform_->focus.OnNext(false);
  platform_->focus.OnNext(true);
  EXPECT_TRUE(relay_->reads.empty());
  EXPECT_TRUE(controller_.PurchaseInProgress());
  // A return link ends it: the check finds it succeeded.
  relay_->payments["p2"] = Payment("p2", PaymentStatus::succeeded, true);
  platform_->links.OnNext("vesperdl://com.tessoria.client?payment");
  ASSERT_EQ(push.successes.size(), 1u);
  EXPECT_EQ(push.successes.front().payment_id, "p2");
  Second();
  EXPECT_EQ(push.Calls(), 1);
}

TEST_F(RelayControllerTest, AStaleLoopNeverTouchesTheNextPurchase) {
  relay_->payments["p1"] = Payment("p1", PaymentStatus::pending);
  relay_->payments["p2"] = Payment("p2", PaymentStatus::pending);
  Outcomes old_purchase, new_purchase;
  controller_.InitiatePurchase("coins_1", old_purchase.Success(), old_purchase.Failure());
  // Puts the two loops half a second apart: the old one's wait ends at 1.0 s, the new one's at 1.5
  // s.
  clock_.Advance(engine::Seconds(0.5));
  controller_.Cancel();
  ASSERT_EQ(old_purchase.failures.size(), 1u);
  controller_.InitiatePurchase("coins_2", new_purchase.Success(), new_purchase.Failure());
  EXPECT_EQ(controller_.PaymentId(), "p2");

  // The old loop wakes first; it must neither poll nor end the new purchase.
  clock_.Advance(engine::Seconds(0.6));
  // The time is now about 1.1 s, past the old loop's wake-up and short of the new one's, so a read
  // here could only come from the old loop.
  EXPECT_TRUE(relay_->reads.empty());
  EXPECT_TRUE(controller_.PurchaseInProgress());
  EXPECT_EQ(new_purchase.Calls(), 0);
  relay_->payments["p2"] = Payment("p2", PaymentStatus::canceled);
  // Reaches about 2.1 s, so the new loop polls once, at 1.5 s.
  Second();
  EXPECT_EQ(relay_->reads, std::vector<std::string>{"p2"});
  EXPECT_EQ(new_purchase.failures.size(), 1u);
  EXPECT_EQ(old_purchase.Calls(), 1);
}

TEST_F(RelayControllerTest, ACreateThatAnswersAfterItsCancelAdoptsNothing) {
  // Keeps creates unanswered until Release(), so the cancel falls while the first purchase has no
  // payment id yet.
  relay_->hold_create = true;
  Outcomes old_purchase, new_purchase;
  controller_.InitiatePurchase("coins_1", old_purchase.Success(), old_purchase.Failure());
  controller_.Cancel();
  controller_.InitiatePurchase("coins_2", new_purchase.Success(), new_purchase.Failure());
  relay_->Release();  // both creates answer: p2, then p1 late
  EXPECT_EQ(controller_.PaymentId(), "p2");
  EXPECT_TRUE(controller_.PurchaseInProgress());
  EXPECT_EQ(old_purchase.Calls(), 1);
  EXPECT_EQ(new_purchase.Calls(), 0);
}

TEST_F(RelayControllerTest, CancelWithoutAPurchaseDoesNothingAndACancelledTokenEndsTheTask) {
  controller_.Cancel();
  EXPECT_FALSE(controller_.PurchaseInProgress());

  engine::CancellationSource source;
  relay_->payments["p1"] = Payment("p1", PaymentStatus::pending);
  auto result = controller_.InitiatePurchase("coins_1", source.Token());
  Second();
  source.Cancel();
  // One frame is given for the loop to notice the cancel; the task then ends with Failed() as its
  // result rather than an exception.
  clock_.Frame();
  ASSERT_TRUE(result.IsDone());
  EXPECT_EQ(result.Result(), PaymentResult::Failed());
  EXPECT_FALSE(controller_.PurchaseInProgress());
}

TEST_F(RelayControllerTest, CheckForPaymentPaidIsTrueOnlyForASucceededPayment) {
  relay_->payments["paid"] = Payment("paid", PaymentStatus::succeeded, true);
  relay_->payments["unpaid"] = Payment("unpaid", PaymentStatus::succeeded, false);
  relay_->payments["pending"] = Payment("pending", PaymentStatus::pending);
  // Here the status alone decides: a succeeded payment counts even with paid false, unlike at the
  // end of a purchase, and an id the relay does not know gives false.
  for (const auto& [id, paid] : std::vector<std::pair<std::string, bool>>{
           {"paid", true}, {"unpaid", true}, {"pending", false}, {"unknown", false}}) {
    auto answer = controller_.CheckForPaymentPaid(id, {});
    ASSERT_TRUE(answer.IsDone()) << id;
    EXPECT_EQ(answer.Result(), paid) << id;
  }
}

TEST(PaymentReturnLink, OnlyTheQueryPaymentBringsABuyerBack) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"x?payment", true}, {"x?payment?y", true}, {"x?paymentX", false}, {"x", false},
      {"x?", false},       {"x?invite=1", false}, {"x??payment", false}, {"?payment", true},
  };
  for (const auto& [url, back] : cases) EXPECT_EQ(IsPaymentReturnLink(url), back) << url;
}

}  // namespace
}  // namespace store
