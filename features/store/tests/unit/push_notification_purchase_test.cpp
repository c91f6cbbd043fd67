// The push purchase: it starts only on the relay route, tells the model before the relay
// begins, and the relay's callbacks reach the model, analytics and the player.

#include "store/payments/push_notification_purchase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchase_fixture.h"

namespace store {
namespace {

using Type = core::SystemMessageConfigurationSignal::Type;

class PushPurchase : public testing::PurchaseFixture {
 protected:
  void Start() {
    PurchaseFixture::Start();
    command_ = project_.Instantiate<BuyWithPushNotificationCommand>();
    auto model = Get<IPaymentPushNotificationModelReactive>();
    watch_.Add(model->Started().Subscribe([this, model](engine::Unit) {
      heard.push_back("started, product '" + model->ProductId() + "'");
    }));
    watch_.Add(model->RetrievedPaymentId().Subscribe(
        [this](const std::string& id) { heard.push_back("payment " + id); }));
    watch_.Add(model->Success().Subscribe([this](engine::Unit) { heard.push_back("success"); }));
  }
  std::shared_ptr<BuyWithPushNotificationCommand> command_;
  std::vector<std::string> heard;
  engine::CompositeDisposable watch_;
};

TEST_F(PushPurchase, StartsOnlyOnTheRelayRouteAfterCancellingTheRunningPurchase) {
  Start();
  command_->Execute("wheel_advanced");
  EXPECT_TRUE(relay_->calls.empty());
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Get<IPaymentPushNotificationModelReactive>()->ProductId(), "");

  player_->SetUseAlternativeMethodForPurchases(true);
  command_->Execute("wheel_advanced");
  // Started is heard before the product is written.
  EXPECT_EQ(heard, std::vector<std::string>{"started, product ''"});
  EXPECT_EQ(Get<IPaymentPushNotificationModelReactive>()->ProductId(), "wheel_advanced");
  EXPECT_EQ(relay_->calls, (std::vector<std::string>{"cancel", "push:wheel_advanced"}));
  EXPECT_TRUE(loader.empty());  // the shop's loader belongs to the ordinary route
}

TEST_F(PushPurchase, TheRelaysCallbacksFeedTheModelAnalyticsAndTheMessage) {
  player_->SetUseAlternativeMethodForPurchases(true);
  Start();
  command_->Execute("wheel_advanced");
  ASSERT_EQ(relay_->push_purchases.size(), 1u);
  heard.clear();
  const auto pending = relay_->push_purchases[0];
  command_.reset();  // the callbacks outlive the command
  pending.on_payment_id("pay-7");
  EXPECT_EQ(heard, std::vector<std::string>{"payment pay-7"});
  EXPECT_TRUE(analytics_->calls.empty());
  EXPECT_TRUE(fired.empty());

  pending.on_success(PaymentResult::FromStatus(true));
  EXPECT_EQ(heard, (std::vector<std::string>{"payment pay-7", "success"}));
  EXPECT_EQ(analytics_->calls, std::vector<std::string>{"PurchaseSuccessful(wheel_advanced)"});
  EXPECT_EQ(fired, std::vector<Type>{Type::Congratulations});
  EXPECT_TRUE(messages_->shown.empty());  // shown, not awaited
}

}  // namespace
}  // namespace store
