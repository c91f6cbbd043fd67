// The purchase flow end to end inside the client: the route, the outcome, the message and the
// result the caller sees, on a fake store and a virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/json_fields.h"
#include "purchase_fixture.h"
#include "store/shop/shop_model.h"
#include "store/shop/store_setup_chain.h"

namespace store {
namespace {

using Type = core::SystemMessageConfigurationSignal::Type;

// Each test plays one purchase against fakes and compares what they recorded. Start() comes first,
// then StoreReady() or ShopReply() when the store route is needed, then Buy(), which returns the
// caller's task. The test then delivers an outcome, cancels or moves the clock, and reads the task
// together with the shared records: fired for messages nobody waits for, messages_->shown for
// awaited ones, loader for the loader's on and off. An awaited message holds its task open until
// messages_->Close().
class PurchaseFlow : public testing::PurchaseFixture {};

TEST_F(PurchaseFlow, ShopReplyRegistersEveryListedProductInOrder) {
  Start();
  // The first two lists hold objects with a product_id, the last two hold bare id strings. All
  // four are flattened into one list in this order, and only vip_products becomes a Subscription.
  ShopReply(R"({"store_products":[{"product_id":"c1"}],"vip_products":[{"product_id":"v1"}],
                "offers":["o1"],"extra":["x1"]})");
  ASSERT_EQ(platform_->initializations.size(), 1u);
  const std::vector<StoreProductDefinition> expected{{"c1", StoreProductKind::Consumable},
                                                     {"v1", StoreProductKind::Subscription},
                                                     {"o1", StoreProductKind::Consumable},
                                                     {"x1", StoreProductKind::Consumable}};
  EXPECT_EQ(platform_->initializations[0], expected);
  // The model flag is set by the reply alone; StoreReady() is not called in this test.
  EXPECT_TRUE(Get<IVesperIAPModel>()->is_initialized);
  EXPECT_EQ(Get<SharedShopSettings>()->data.offers, std::vector<std::string>{"o1"});
  // A reply that is not JSON changes nothing and initialises nothing again.
  ShopReply("not json");
  // The count is still 1 from the first reply, so the unreadable one stopped before the store was
  // reached.
  EXPECT_EQ(platform_->initializations.size(), 1u);
  EXPECT_EQ(Get<SharedShopSettings>()->data.offers, std::vector<std::string>{"o1"});
}

// One row per way a purchase ends.
struct OutcomeCase {
  const char* name;
  // Runs once the purchase of "coins_a" has started; may advance time or cancel.
  std::function<void(testing::PurchaseFixture&, engine::CancellationSource&)> act;
  // When false, StoreReady() is skipped and the purchase is refused inside Buy(), before act runs.
  bool store_ready = true;
  bool done = true;            // the caller's task has ended
  // Read only when done is true and cancelled is false; in the other rows it is just a filler.
  bool result = false;         // its value
  bool cancelled = false;      // it ended with the cancellation
  std::vector<Type> warnings;  // messages fired without waiting
  std::vector<Type> awaited;   // messages awaited
};

// The fixture is already a test class, so only the parameter interface is added to give TEST_P its
// GetParam().
class PurchaseOutcomes : public PurchaseFlow, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PurchaseOutcomes, EndAsTheyShould) {
  const OutcomeCase& c = GetParam();
  Start();
  if (c.store_ready) StoreReady();
  engine::CancellationSource caller;
  auto purchase = Buy("coins_a", caller.Token());
  c.act(*this, caller);
  // An ASSERT, so that Result() below is read only from a task that really ended.
  ASSERT_EQ(purchase.IsDone(), c.done) << c.name;
  if (c.done) {
    if (c.cancelled) {
      // Cancellation reaches the caller as an exception, which keeps it apart from a purchase that
      // failed with false.
      EXPECT_THROW(purchase.Result(), engine::TaskCancelled) << c.name;
    } else {
      EXPECT_EQ(purchase.Result(), c.result) << c.name;
    }
  }
  // Both message lists are compared for unfinished tasks too, so a row that is still waiting also
  // proves that nothing was shown early.
  EXPECT_EQ(fired, c.warnings) << c.name;
  EXPECT_EQ(messages_->shown, c.awaited) << c.name;
}

// After the name and the action, each row gives store_ready, done, result, cancelled, warnings and
// awaited by position, so a new field in the middle of OutcomeCase would shift them. The two time
// rows bracket the limit: at 29.5 s the task still waits in silence, at 30.1 s it has ended with
// false and a Warning.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseOutcomes,
    ::testing::Values(
        OutcomeCase{"purchased, then the message closed",
                    [](auto& f, auto&) {
                      // The order matters: the delivery brings up the awaited Congratulations, and
                      // only then is there a message for Close() to end. The task then finishes
                      // with true.
                      f.platform_->Deliver("coins_a", testing::FakePlatformStore::ReceiptFor("t1"));
                      f.messages_->Close();
                    },
                    true,
                    true,
                    true,
                    false,
                    {},
                    {Type::Congratulations}},
        OutcomeCase{"purchased, message still open",
                    [](auto& f, auto&) {
                      // The same delivery without Close(): the purchase has succeeded, but the
                      // caller's task stays open behind the message.
                      f.platform_->Deliver("coins_a", testing::FakePlatformStore::ReceiptFor("t1"));
                    },
                    true,
                    false,
                    false,
                    false,
                    {},
                    {Type::Congratulations}},
        OutcomeCase{"failed by the store",
                    [](auto& f, auto&) {
                      // The Warning is fired and not awaited, so the task ends with false without
                      // any Close().
                      f.platform_->Fail("coins_a", PurchaseFailureReason::UserCancelled);
                    },
                    true,
                    true,
                    false,
                    false,
                    {Type::Warning},
                    {}},
        OutcomeCase{"refused route: store not initialised",
                    [](auto&, auto&) {},
                    false,
                    true,
                    false,
                    false,
                    {Type::Warning},
                    {}},
        OutcomeCase{"no outcome within 30 s",
                    [](auto& f, auto&) { f.Advance(30.1); },
                    true,
                    true,
                    false,
                    false,
                    {Type::Warning},
                    {}},
        OutcomeCase{"still waiting before 30 s",
                    [](auto& f, auto&) { f.Advance(29.5); },
                    true,
                    false,
                    false,
                    false,
                    {},
                    {}},
        OutcomeCase{"caller cancelled",
                    [](auto&, auto& caller) { caller.Cancel(); },
                    true,
                    true,
                    false,
                    true,
                    {},
                    {}},
        OutcomeCase{"an outcome of another product completes nothing",
                    [](auto& f, auto&) {
                      // The running purchase waits for coins_a, so this delivery neither ends its
                      // task nor brings up a message.
                      f.platform_->Deliver("coins_b", testing::FakePlatformStore::ReceiptFor("t2"));
                    },
                    true,
                    false,
                    false,
                    false,
                    {},
                    {}},
        OutcomeCase{"unreadable receipt: failed, purchase kept pending",
                    [](auto& f, auto&) {
                      // Two answers are checked here: the store is told Pending, while the caller
                      // gets false and a Warning. The store's answer is only visible as the return
                      // value of Deliver(), hence the check inside the action.
                      EXPECT_EQ(f.platform_->Deliver("coins_a", "garbage"),
                                PurchaseProcessingResult::Pending);
                    },
                    true,
                    true,
                    false,
                    false,
                    {Type::Warning},
                    {}}));

TEST_F(PurchaseFlow, ACompletedPurchaseStoresTheReceiptBeforeTheStoreConsumesIt) {
  Start();
  StoreReady();
  auto purchase = Buy("coins_a");
  EXPECT_EQ(platform_->started, std::vector<std::string>{"coins_a"});
  // The message is never closed in this test, so everything checked below has happened while the
  // caller's task is still waiting.
  const auto answer = platform_->Deliver("coins_a", testing::FakePlatformStore::ReceiptFor("t1"));
  EXPECT_EQ(answer, PurchaseProcessingResult::Complete);
  // Saved to disk already: a fresh read of the preferences file sees it.
  engine::Preferences reread(folder_.Path() / "prefs.json");
  // The quotes are part of the search, so the id must stand in the file as a whole JSON string and
  // not as a piece of longer text.
  EXPECT_NE(reread.GetString(kStoreReceiptsKey).find("\"t1\""), std::string::npos);
  // On when the purchase starts and off once the outcome is in, without waiting for the message to
  // close.
  EXPECT_EQ(loader, (std::vector<bool>{true, false}));
  EXPECT_EQ(analytics_->calls, std::vector<std::string>{"PurchaseSuccessful(coins_a)"});
  // Posted at once.
  ASSERT_EQ(web_->posts.size(), 1u);
  EXPECT_EQ(web_->posts[0].path, kStoreReceiptPath);
}

TEST_F(PurchaseFlow, ASecondSequenceTakesTheOutcomeOverAndTheFirstEndsSilently) {
  Start();
  StoreReady();
  auto first = Buy("coins_a");
  auto second = Buy("coins_b");
  // The second Buy() alone ended the first task; no time has passed and no outcome was delivered.
  ASSERT_TRUE(first.IsDone());
  EXPECT_FALSE(first.Result());
  // Being replaced gives false like a failure does, but without the Warning.
  EXPECT_TRUE(fired.empty());
  // The first one's clean-up left the second's outcome and time-out alone.
  platform_->Deliver("coins_b", testing::FakePlatformStore::ReceiptFor("t2"));
  messages_->Close();
  ASSERT_TRUE(second.IsDone());
  EXPECT_TRUE(second.Result());
  // One entry only, from coins_b, because the first sequence never got as far as its message.
  EXPECT_EQ(messages_->shown, std::vector<Type>{Type::Congratulations});
}

TEST_F(PurchaseFlow, ALateOutcomeStillStoresItsReceiptButShowsNothing) {
  Start();
  StoreReady();
  auto purchase = Buy("coins_a");
  // One second past the 30 s limit, so the purchase has already ended as failed.
  Advance(31);
  ASSERT_TRUE(purchase.IsDone());
  // Drops the time-out's own Warning, so that the check below sees only what the late delivery
  // causes.
  fired.clear();
  platform_->Deliver("coins_a", testing::FakePlatformStore::ReceiptFor("late"));
  // Storing the receipt does not depend on a waiting sequence: the late one is kept although its
  // task is over.
  EXPECT_EQ(Get<StoreReceiptsData>()->Count(), 1u);
  EXPECT_EQ(loader.back(), false);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(messages_->shown.empty());
}

TEST_F(PurchaseFlow, TheRelayRouteNeedsNoStoreAndStoresNoReceipt) {
  player_->SetUseAlternativeMethodForPurchases(true);
  // StoreReady() is left out on purpose; on the store route the same purchase would be refused
  // with a Warning.
  Start();
  auto purchase = Buy("coins_a");
  ASSERT_EQ(relay_->purchases.size(), 1u);
  // The relay's callback takes the place of the platform's delivery. The Congratulations message
  // is still awaited, hence the Close() that follows.
  relay_->purchases[0].on_success(PaymentResult::FromStatus(true));
  messages_->Close();
  ASSERT_TRUE(purchase.IsDone());
  EXPECT_TRUE(purchase.Result());
  EXPECT_EQ(Get<StoreReceiptsData>()->Count(), 0u);
  EXPECT_TRUE(platform_->started.empty());
  // A relay purchase refused because another runs: Warning and false at once.
  relay_->refuse = true;
  auto refused = Buy("coins_b");
  ASSERT_TRUE(refused.IsDone());
  EXPECT_FALSE(refused.Result());
  // Exactly one entry, so the successful purchase before it fired nothing.
  EXPECT_EQ(fired, std::vector<Type>{Type::Warning});
  EXPECT_EQ(analytics_->calls.back(), "PurchaseFailed(coins_b, PurchasingUnavailable)");
}

TEST_F(PurchaseFlow, PlayerInfoKey19TurnsTheRelayOnAndNeverOff) {
  Start();
  auto info = [this](bool with_token) {
    ostrin::OstrinHashtable payload;
    if (with_token) {
      payload.Set(ostrin::Value(std::uint8_t{19}), ostrin::Value(ostrin::Text("token")));
    }
    // Sent without, with and again without the key. The first leaves the flag off, the second
    // turns it on, and the third shows that a missing key does not clear it.
    cache_->Push(core::ResponseKey::Info(),
                 std::make_shared<ostrin::OstrinHashtable>(std::move(payload)));
  };
  info(false);
  EXPECT_FALSE(player_->UseAlternativeMethodForPurchases());
  info(true);
  info(false);
  EXPECT_TRUE(player_->UseAlternativeMethodForPurchases());
}

TEST_F(PurchaseFlow, PressBuyStartsTheSequenceAndIsProvidedToOtherScenes) {
  Start();
  StoreReady();
  auto provider = Get<core::IResourceProvider<core::IBuyProductSequenceChain>>();
  ASSERT_TRUE(provider->Get());
  core::PressBuySignal press{"coins_b"};
  // Firing the signal replaces the direct Buy() call: the model has the product and the store has
  // started it by the time Fire() returns.
  project_.Signals().Fire(press);
  EXPECT_EQ(Get<IVesperIAPModel>()->product_id, "coins_b");
  EXPECT_EQ(platform_->started, std::vector<std::string>{"coins_b"});
}

TEST_F(PurchaseFlow, StoreSetupInitialisesTheStoreOnlyAfterTheShopIsRebuilt) {
  Start();
  ostrin::OstrinHashtable reply;
  reply.Set(ostrin::Value(std::uint8_t{0}),
            ostrin::Value(ostrin::Text(R"({"store_products":[{"product_id":"c9"}]})")));
  cache_->Cache(core::ResponseKey::Shop(), std::move(reply));  // cached, no runner
  // The shared settings list c1 while the cached reply lists c9, so the checks can tell the
  // sources apart: the shop is rebuilt from the settings, the store is initialised from the reply.
  Get<SharedShopSettings>()->data = *core::json_fields::TryReadJson<core::ShopSettingsData>(
      R"({"store_products":[{"product_id":"c1","product_type":0}]})");
  // The failing pass must come first: platform_ is shared by both passes and its initialisations
  // add up, so the expected counts are 0 and then 1.
  for (const bool settings_known : {false, true}) {
    auto shop = std::make_shared<Shop>();
    // Without the shared settings the rebuild fails, and the chain stops there.
    auto rebuild = std::make_shared<HandleShopSettingsCommand>(
        shop, settings_known ? Get<SharedShopSettings>() : nullptr, Get<VesperIAPManager>());
    rebuild->SetExecutor(Get<core::ICommandExecutor>());
    StoreSetupChain chain(rebuild, Get<InitializeStoreCommand>());
    chain.Run();
    // The Shop is new in each pass, so this counts only what the current rebuild added.
    EXPECT_EQ(shop->Coins().Count(), settings_known ? 1u : 0u);
    ASSERT_EQ(platform_->initializations.size(), settings_known ? 1u : 0u);
  }
  const std::vector<StoreProductDefinition> from_the_reply{{"c9", StoreProductKind::Consumable}};
  EXPECT_EQ(platform_->initializations[0], from_the_reply);
}

TEST_F(PurchaseFlow, TheLoaderForAWhileCountsFrameTime) {
  Start();
  auto shown = Get<BuyProductCommand>()->EnablePurchasingLoaderFor(engine::Seconds(2.0));
  EXPECT_EQ(loader, std::vector<bool>{true});
  // 1.9 s is just short of the 2 s asked for; the 0.2 s added below makes 2.1 s, which switches
  // the loader off and ends the task.
  Advance(1.9);
  EXPECT_EQ(loader, std::vector<bool>{true});
  EXPECT_FALSE(shown.IsDone());
  Advance(0.2);
  EXPECT_EQ(loader, (std::vector<bool>{true, false}));
  EXPECT_TRUE(shown.IsDone());
}

}  // namespace
}  // namespace store
