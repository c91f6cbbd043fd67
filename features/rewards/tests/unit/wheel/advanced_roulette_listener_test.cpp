// The listener that remembers a purchase of the wheel's product, as the wheel's installer binds
// it: which completions approve the bought spin, which payment ids are kept, and that it is
// silent once its container is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/container.h"
#include "rewards/wheel/buy_advanced_roulette_listener.h"
#include "rewards/wheel/roulette_installer.h"
#include "wheel_fixture.h"

namespace rewards::wheel {
namespace {

using testing::FakePushModel;

constexpr const char* kWheelProduct = "wheel_advanced";

// Composes the wheel from the real installer over fakes, then keeps hold of the bought spin's
// memory, which is where the listener's effects show.
struct ListenerWorld : testing::WheelWorld {
  explicit ListenerWorld(bool with_store = true) {
    container->Bind<core::IResponseCache>().FromInstance(cache);
    // One fake serves as both the reply cache and the events hub, so replies and the events about
    // them share a source.
    container->Bind<core::INetworkEventsHub>().FromInstance(cache);
    container->Bind<core::ISender>().FromInstance(sender);
    container->Bind<core::IPlayerGlobalData>().FromInstance(player);
    container->BindInstance(preferences);
    if (with_store) {
      container->Bind<store::IPaymentPushNotificationModelReactive>().FromInstance(push);
      container->DeclareSignal<store::PurchaseCompletedSignal>();
    }
    RouletteInstaller::InstallBindings(*container);
    container->Start();
    // The product is filled in after Start, on the container's own RouletteData. A listener that
    // copied the id while being built would miss it.
    container->Resolve<RouletteData>()->product_id = kWheelProduct;
    bought = container->Resolve<RouletteBoughtSectorCache>();
  }
  // Fires on the container's bus with the signal's first field left empty; the tests vary only the
  // product id.
  void Complete(std::string id) {
    store::PurchaseCompletedSignal signal{std::nullopt, std::move(id)};
    container->Signals().Fire(signal);
  }

  std::shared_ptr<FakePushModel> push = std::make_shared<FakePushModel>();
  // Declared after push and therefore destroyed before it. The frame loop is passed as a raw
  // pointer and belongs to the base, which outlives this member.
  std::unique_ptr<engine::Container> container = std::make_unique<engine::Container>(loop.get());
  std::shared_ptr<RouletteBoughtSectorCache> bought;
};

// Other letter case, a trailing space, another product and an empty id are all refused. Even the
// matching completion stores no payment id, since approval and id arrive by separate paths.
TEST(BuyAdvancedRouletteListener, OnlyACompletionOfExactlyTheWheelsProductApproves) {
  const struct {
    const char* id;
    bool approves;
  } cases[] = {
      {kWheelProduct, true},
      {"Wheel_Advanced", false},
      {"wheel_advanced ", false},
      {"coins_a", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Each case gets a new world, so an approval from one cannot carry over to the next.
    ListenerWorld w;
    w.Complete(c.id);
    EXPECT_EQ(w.bought->IsPaymentApproved(), c.approves) << "'" << c.id << "'";
    EXPECT_FALSE(w.bought->HasPaymentId()) << c.id;
  }
}

// What counts is the product at the moment the id arrives: pay-1 comes under coins_a and is
// dropped, pay-2 comes after the switch and is kept.
TEST(BuyAdvancedRouletteListener, KeepsAPaymentIdOnlyWhileThePushPurchaseIsTheWheels) {
  ListenerWorld w;
  w.push->product_id = "coins_a";
  w.push->payment_ids.OnNext("pay-1");
  EXPECT_FALSE(w.bought->HasPaymentId());

  w.push->product_id = kWheelProduct;
  w.push->payment_ids.OnNext("pay-2");
  EXPECT_EQ(w.bought->GetPaymentId(), "pay-2");
  EXPECT_FALSE(w.bought->IsPaymentApproved());  // an id is not yet a payment
  engine::Preferences reread(w.folder.Path() / "prefs.json");
  EXPECT_EQ(reread.GetString(w.bought->PaymentKey()), "pay-2");  // saved at once
}

TEST(BuyAdvancedRouletteListener, HearsNothingOnceItsContainerIsDisposed) {
  ListenerWorld w;
  w.push->product_id = kWheelProduct;
  ASSERT_TRUE(w.push->payment_ids.HasObservers());
  // Taken out before disposal, so that a completion can still be fired once the container is gone.
  const auto bus = w.container->Resolve<engine::SignalBus>();
  w.container->Dispose();
  EXPECT_FALSE(w.push->payment_ids.HasObservers());
  w.push->payment_ids.OnNext("pay-3");
  store::PurchaseCompletedSignal signal{std::nullopt, kWheelProduct};
  // Disposal may have removed the declaration, so the signal is fired only if the bus still knows
  // it.
  if (bus->IsDeclared<store::PurchaseCompletedSignal>()) bus->Fire(signal);
  EXPECT_FALSE(w.bought->HasPaymentId());
  EXPECT_FALSE(w.bought->IsPaymentApproved());
}

TEST(BuyAdvancedRouletteListener, AWheelComposedWithoutTheStoreStillStarts) {
  // Leaves out both the push model and the purchase signal; getting past this line shows that
  // Start needs neither.
  ListenerWorld w(false);
  w.push->product_id = kWheelProduct;
  w.push->payment_ids.OnNext("pay-4");  // not bound: nobody listens
  EXPECT_FALSE(w.push->payment_ids.HasObservers());
  EXPECT_FALSE(w.bought->HasPaymentId());
}

}  // namespace
}  // namespace rewards::wheel
