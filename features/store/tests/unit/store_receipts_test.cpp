// Store receipts: their wire form, the settling of replies, and the queue that posts them at
// start and every 5 s until settled, across a restart.

#include "store/receipts/store_receipts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchase_fixture.h"

namespace store {
namespace {

// Follows a receipt from the store's text to an accepted post. ParseStoreReceipt makes the element
// that StoreReceiptsData keeps in the preferences, and HandleReceiptRequestCommand removes it when
// a reply settles it. The delivery test must fill the preferences before Start, then counts the
// posts to a scripted web service as time advances.
Receipt Element(const char* transaction) {
  return *ParseStoreReceipt(testing::FakePlatformStore::ReceiptFor(transaction));
}

TEST(StoreReceipt, ReadsTheStoreTextAndNamesItsOwnStoreInTheBody) {
  // Keys are matched whatever their case and come out in one spelling and order: "store" becomes
  // Store and "PAYLOAD" becomes Payload.
  const auto element =
      ParseStoreReceipt(R"({"store":"sandbox","PAYLOAD":"{}","TransactionID":"t9"})");
  ASSERT_TRUE(element);
  EXPECT_EQ(element->dump(), R"({"Store":"sandbox","Payload":"{}","TransactionID":"t9"})");
  EXPECT_EQ(StoreReceiptBody(*element, "dev:1"),
            R"({"uid":"dev:1","game":"tessoria","transactionId":"t9","store":"sandbox",)"
            R"("receipt":"{}"})");
  // A receipt needs a non-empty TransactionID, since replies are matched by it; empty, truncated
  // or non-object text gives no element either.
  for (const char* bad : {"", "[]", R"({"Store":"gp"})", R"({"TransactionID":""})", "{"}) {
    EXPECT_FALSE(ParseStoreReceipt(bad)) << bad;
  }
}

TEST(StoreReceipt, RepliesSettleTheirReceipt) {
  struct Case {
    const char* reply;
    bool handled;
    bool kept;
  };
  const Case cases[] = {
      {R"({"cmd":"receipt","status":"OK","transactionId":"t1"})", true, false},
      {R"({"cmd":"vip","status":"OK","transactionId":"t1"})", true, false},
      {R"({"cmd":"receipt","status":"ERR","transactionId":"t1","msg":"Not valid receipt"})", true,
       false},
      {R"({"cmd":"receipt","status":"ERR","transactionId":"t1","msg":"Invalid signature"})", true,
       false},
      {R"({"cmd":"receipt","status":"ERR","transactionId":"t1","msg":"Service unavailable"})", true,
       true},
      {R"({"cmd":"receipt","status":"OK","transactionId":"other"})", true, true},
      {R"({"cmd":"receipt","status":"OK","transactionId":"T1"})", true, true},
      {R"({"cmd":"adreward","status":"OK","transactionId":"t1"})", false, true},
      {"not json", false, true},
  };
  for (const Case& c : cases) {
    core::testing_support::ScratchFolder folder("store_receipts_settle");
    auto prefs = std::make_shared<engine::Preferences>(folder.Path() / "p.json");
    auto queue = std::make_shared<StoreReceiptsData>(prefs);
    queue->Add(Element("t1"));
    HandleReceiptRequestCommand command(queue);
    EXPECT_EQ(command.Execute(c.reply).IsSuccess(), c.handled) << c.reply;
    // A handled reply can still leave t1 queued: "Service unavailable" keeps it for another post,
    // and ids compare by exact case, so "T1" does not settle it.
    EXPECT_EQ(queue->Count(), c.kept ? 1u : 0u) << c.reply;
  }
}

TEST(StoreReceipt, AStoredQueueSurvivesARestartAndGarbageIsAnEmptyQueue) {
  core::testing_support::ScratchFolder folder("store_receipts_load");
  {
    auto prefs = std::make_shared<engine::Preferences>(folder.Path() / "p.json");
    StoreReceiptsData queue(prefs);
    EXPECT_EQ(queue.Count(), 0u);
    queue.Add(Element("t1"));
    queue.Add(Element("t2"));
  }
  // The first preferences and queue ended with the block above, so the count of 2 has to come from
  // p.json.
  auto prefs = std::make_shared<engine::Preferences>(folder.Path() / "p.json");
  EXPECT_EQ(StoreReceiptsData(prefs).Count(), 2u);
  prefs->SetString(kStoreReceiptsKey, "{garbage");
  EXPECT_EQ(StoreReceiptsData(prefs).Count(), 0u);
}

class StoreReceiptDelivery : public testing::PurchaseFixture {};

TEST_F(StoreReceiptDelivery, StoredReceiptsArePostedAtStartAndEvery5sUntilAccepted) {
  {
    StoreReceiptsData stored(preferences_);
    stored.Add(Element("t1"));
    stored.Add(Element("t2"));
  }
  // While this is empty every post fails as unreachable; the lambda holds it by reference, so a
  // later assignment changes the replies.
  std::string accept;
  web_->reply = [&](const std::string& body) {
    core::WebServiceReply reply;
    if (accept.empty() || body.find("\"transactionId\":\"" + accept + "\"") == std::string::npos) {
      reply.error = core::WebServiceError::Unreachable;
      return reply;
    }
    reply.error = core::WebServiceError::None;
    reply.status = 200;
    reply.body = R"({"cmd":"receipt","status":"OK","transactionId":")" + accept + R"("})";
    return reply;
  };
  Start();
  EXPECT_EQ(web_->posts.size(), 2u);
  Advance(4.9);
  EXPECT_EQ(web_->posts.size(), 2u);
  // 4.9 s + 0.2 s passes the 5 s mark once, so both receipts go out again: 2 + 2 = 4.
  Advance(0.2);
  EXPECT_EQ(web_->posts.size(), 4u);
  // The service answers again: t1 is accepted on the next round and t2 keeps being posted.
  accept = "t1";
  Advance(5.0);
  EXPECT_EQ(Get<StoreReceiptsData>()->Count(), 1u);
  const std::size_t before = web_->posts.size();
  // From 10.1 s to 15.2 s there is only the round at 15 s, so one new post shows that t1 is no
  // longer sent.
  Advance(5.1);
  ASSERT_EQ(web_->posts.size(), before + 1);
  EXPECT_NE(web_->posts.back().body.find("\"t2\""), std::string::npos);
}

}  // namespace
}  // namespace store
