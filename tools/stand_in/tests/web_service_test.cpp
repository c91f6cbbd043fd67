// The web service's store, payment, link and account routes over HTTPS on loopback, with the
// client's HTTP client (TLS verified against the test certificate) on the other side: what
// each route decides, what it grants once, its fault modes and its journal.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "web_fixture.h"

namespace stand_in::testing {
namespace {

using namespace std::chrono_literals;
using engine::HttpError;
using nlohmann::json;

// Builds the body of a store receipt post. The receipt member is itself JSON text inside the outer
// JSON, made by payload.dump(), so the service has to parse twice. The transaction id goes in both
// as transactionId and as the payload's orderId, and the purchase token is derived from it: "t-1"
// gives "token-t-1". The uid is fixed at "device-1".
std::string ReceiptBody(const std::string& transaction, const std::string& product,
                        const std::string& signature, const std::string& store = "gp",
                        const std::string& game = "tessoria") {
  const json payload = {{"orderId", transaction},
                        {"productId", product},
                        {"purchaseToken", "token-" + transaction},
                        {"signature", signature}};
  return json{{"uid", "device-1"},
              {"game", game},
              {"transactionId", transaction},
              {"store", store},
              {"receipt", payload.dump()}}
      .dump();
}

// Signs the same three values that ReceiptBody puts in the payload. The "token-" prefix is spelled
// out in both functions and must stay equal, or the signature no longer covers the token sent and
// the valid cases come back as kInvalidSignature.
std::string SignedReceiptBody(const std::string& transaction, const std::string& product) {
  return ReceiptBody(transaction, product,
                     SandboxReceiptSignature(transaction, product, "token-" + transaction));
}

using WebServiceTest = WebFixture;

TEST_F(WebServiceTest, StoreReceiptsAreJudgedByTheWrittenRulesAndGrantedOnce) {
  StartWeb();
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string cmd, outcome, msg;
  };
  // The cases run in this order against one service, and "the same again" depends on "valid"
  // having been granted just before it. A well-formed receipt that is refused still gets HTTP 200
  // with "ERR" in the reply, while a body that cannot be read or lacks a member gets 400. The
  // cases for another store and another game carry the signature "x" yet expect their own
  // messages, so those checks come ahead of the signature's.
  const std::vector<Case> cases = {
      {"valid", SignedReceiptBody("t-1", "coins_1"), 200, "receipt", "OK", ""},
      {"the same again", SignedReceiptBody("t-1", "coins_1"), 200, "receipt", "OK",
       "Already granted"},
      {"a subscription", SignedReceiptBody("t-2", "vip_week"), 200, "vip", "OK", ""},
      {"wrong signature", ReceiptBody("t-3", "coins_1", std::string(32, 'a')), 200, "receipt",
       "ERR", kInvalidSignature},
      {"another store", ReceiptBody("t-4", "coins_1", "x", "ios"), 200, "receipt", "ERR",
       kNotValidReceipt},
      {"another game", ReceiptBody("t-5", "coins_1", "x", "gp", "chess"), 200, "receipt", "ERR",
       "Unknown game"},
      {"order id differs",
       json{{"uid", "d"},
            {"game", "tessoria"},
            {"transactionId", "t-6"},
            {"store", "gp"},
            {"receipt", R"({"orderId":"t-7","productId":"p","purchaseToken":"k"})"}}
           .dump(),
       200, "receipt", "ERR", kNotValidReceipt},
      {"payload not JSON",
       json{{"uid", "d"},
            {"game", "tessoria"},
            {"transactionId", "t-8"},
            {"store", "gp"},
            {"receipt", "garbage"}}
           .dump(),
       200, "receipt", "ERR", kNotValidReceipt},
      {"body not JSON", "{", 400, "receipt", "ERR", "Malformed request"},
      {"a member missing", R"({"uid":"d","game":"tessoria","store":"gp"})", 400, "receipt", "ERR",
       "Malformed request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = Post(kStoreReceiptPath, c.body);
    EXPECT_EQ(response.status, c.status) << response.message;
    const json reply = Json(response);
    // ASSERT rather than EXPECT, because looking up a member by name in a reply that is not an
    // object would throw instead of giving a readable failure.
    ASSERT_TRUE(reply.is_object()) << response.body;
    EXPECT_EQ(reply["cmd"], c.cmd);
    EXPECT_EQ(reply["status"], c.outcome);
    EXPECT_EQ(reply["msg"], c.msg);
    // The member is expected in every reply, even for the body "{" from which no transaction id
    // could be read.
    EXPECT_TRUE(reply.contains("transactionId"));
  }
  // Three posts of the table that carry a good signature were answered "OK", but only t-1 and t-2
  // are recorded: the repeat of t-1 adds nothing. The list is taken before t-9 is posted below, so
  // that receipt does not change the count.
  const auto grants = web_.Grants();
  ASSERT_EQ(grants.size(), 2u);
  EXPECT_EQ(grants[0].kind, "receipt");
  EXPECT_EQ(grants[0].id, "t-1");
  EXPECT_EQ(grants[0].item, "coins_1");
  EXPECT_EQ(grants[1].kind, "vip");

  // A temporary failure is an "ERR" the client keeps for its next post.
  web_.SetStoreUnavailable(true);
  // The same t-9 body is posted before and after the switch is turned off, so the differing
  // answers come from the switch and not from the receipt.
  const json busy = Json(Post(kStoreReceiptPath, SignedReceiptBody("t-9", "coins_1")));
  EXPECT_EQ(busy["status"], "ERR");
  EXPECT_EQ(busy["msg"], "Service unavailable");
  web_.SetStoreUnavailable(false);
  EXPECT_EQ(Json(Post(kStoreReceiptPath, SignedReceiptBody("t-9", "coins_1")))["status"], "OK");
}

TEST_F(WebServiceTest, AdvertRewardsAreCheckedAgainstTheKnownPlayerAndGrantedOnce) {
  WebServiceOptions options;
  // Tells the service which player a uid belongs to. With an id at hand the signature is compared
  // in full; for a uid that yields nullopt, such as device-2 below, a signature of the right form
  // is enough.
  options.player_id_of = [](const std::string& uid) -> std::optional<int> {
    if (uid == "device-1") return 123456;
    return std::nullopt;
  };
  StartWeb(options);
  // Whole seconds since the epoch, taken once. The bodies and the signatures share this one value,
  // since a second reading of the clock could fall in the next second and make a good signature
  // fail.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const auto body = [](const std::string& uid, const std::string& provider, std::int64_t stamp,
                       const std::string& signature) {
    return json{{"uid", uid},           {"game", "tessoria"}, {"provider", provider},
                {"placement", "wheel"}, {"timestamp", stamp}, {"signature", signature}}
        .dump();
  };
  // The signature covers uid, placement, timestamp and player id, so "wheel" here has to match the
  // placement that the body helper writes. The provider is not one of its inputs.
  const std::string good = AdRewardSignature("device-1", "wheel", now, 123456);
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string outcome, msg;
  };
  // Only "valid" and "unknown player, well formed" add a grant. The old stamp lies 8 * 86400 =
  // 691200 seconds back and the future one 7200 seconds ahead. Both are sent with the signature
  // made for now, and still expect kNotValidReceipt rather than kInvalidSignature, so the age is
  // judged before the signature. A timestamp sent as text is a malformed request, hence 400.
  const std::vector<Case> cases = {
      {"valid", body("device-1", "yandex", now, good), 200, "OK", ""},
      {"the same again", body("device-1", "yandex", now, good), 200, "OK", "Already granted"},
      {"signed for another player",
       body("device-1", "yandex", now, AdRewardSignature("device-1", "wheel", now, 7)), 200, "ERR",
       kInvalidSignature},
      {"not a digest", body("device-1", "yandex", now, "ABC"), 200, "ERR", kInvalidSignature},
      {"unknown player, well formed", body("device-2", "yandex", now, std::string(32, 'f')), 200,
       "OK", ""},
      {"another provider", body("device-1", "admob", now, good), 200, "ERR", kNotValidReceipt},
      {"a week and more old", body("device-1", "yandex", now - 8 * 86400, good), 200, "ERR",
       kNotValidReceipt},
      {"from the future", body("device-1", "yandex", now + 2 * 3600, good), 200, "ERR",
       kNotValidReceipt},
      {"timestamp as text",
       R"({"uid":"d","game":"tessoria","provider":"yandex",)"
       R"("placement":"p","timestamp":"1","signature":"s"})",
       400, "ERR", "Malformed request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = Post(kAdRewardPath, c.body);
    EXPECT_EQ(response.status, c.status);
    const json reply = Json(response);
    EXPECT_EQ(reply["cmd"], "adreward");
    EXPECT_EQ(reply["status"], c.outcome);
    EXPECT_EQ(reply["msg"], c.msg);
  }
  // The settling reply names the receipt by its signature.
  EXPECT_EQ(Json(Post(kAdRewardPath, body("device-1", "yandex", now, good)))["signature"], good);
  // By now the same good reward has been posted three times. The two entries are device-1's first
  // post and the one for device-2, in the order they were granted.
  const auto grants = web_.Grants();
  ASSERT_EQ(grants.size(), 2u);
  EXPECT_EQ(grants[0].kind, "adreward");
  EXPECT_EQ(grants[0].id, good);
  EXPECT_EQ(grants[0].item, "wheel");
}

TEST_F(WebServiceTest, PaymentsMoveOnTheirPlanAndCanBeReadCancelledListedAndReceipted) {
  WebServiceOptions options;
  // Only coins_big has a price of its own. The push payment for coins_1 further down therefore
  // shows what a product outside this map costs, "99.00".
  options.prices = {{"coins_big", "1499.50"}};
  options.payment_plan.settle_on_read = 3;
  StartWeb(options);
  const std::string base = kPaymentsPath;
  // Posts a new payment and returns the reply. Only the ordinary endpoint is given a return
  // address, since a push payment has no confirmation page to come back from.
  const auto create = [&](const std::string& endpoint, const std::string& product) {
    return Json(
        Post(endpoint, json{{"product_id", product},
                            {"uid", "device-1"},
                            {"customer_mail", "ann@example.org"},
                            {"return_url", endpoint == base ? "vesperdl://app?payment" : ""}}
                           .dump()));
  };

  // Ordinary: pending with an amount and a confirmation address; the third read settles it.
  const json created = create(base, "coins_big");
  const std::string id = created["id"];
  EXPECT_EQ(created["status"], "pending");
  EXPECT_EQ(created["paid"], false);
  // The amount's value is a string, so "1499.50" is compared with its trailing zero. The extra
  // parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(created["amount"], (json{{"value", "1499.50"}, {"currency", "RUB"}}));
  EXPECT_EQ(created["confirmation"]["confirmation_url"],
            web_.BaseUrl() + kPaymentConfirmationPath + id);
  EXPECT_TRUE(created.contains("created_at"));
  // Creating the payment does not count as a read. With settle_on_read at 3, reads one and two
  // still answer "pending" and the third is the first to show "succeeded".
  EXPECT_EQ(Json(Get(base + id))["status"], "pending");
  EXPECT_EQ(Json(Get(base + id))["status"], "pending");
  const json third = Json(Get(base + id));
  EXPECT_EQ(third["status"], "succeeded");
  EXPECT_EQ(third["paid"], true);
  // A succeeded payment cannot be cancelled; it gets its fiscal receipt.
  EXPECT_EQ(Post(base + "payments/" + id + "/cancel", "{}").status, 400);
  const json receipt = {{"payment_id", id}, {"items", json::array({{{"quantity", 1}}})}};
  EXPECT_EQ(Json(Post(base + "receipts", receipt.dump()))["status"], "succeeded");
  EXPECT_TRUE(web_.Payment(id)->receipt_sent);

  // Push: no confirmation address; read at the ordinary endpoint; cancelled by the merchant.
  web_.SetPaymentPlan({});
  // The plan was reset before this payment is created. Under the default plan, five reads leave it
  // pending, where the earlier plan would have settled it on the third.
  const json pushed = create(kPushPaymentsPath, "coins_1");
  const std::string push_id = pushed["id"];
  EXPECT_FALSE(pushed.contains("confirmation"));
  EXPECT_EQ(pushed["amount"]["value"], "99.00");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Json(Get(base + push_id))["status"], "pending");
  // The payment was created at the push endpoint but is read and cancelled through the ordinary
  // one, so both kinds have to be found under the same ids.
  const json cancelled = Json(Post(base + "payments/" + push_id + "/cancel", "{}"));
  EXPECT_EQ(cancelled["status"], "canceled");
  EXPECT_EQ(cancelled["cancellation_details"]["party"], "merchant");
  EXPECT_EQ(Post(base + "receipts", json{{"payment_id", push_id}, {"items", json::array()}}.dump())
                .status,
            400);
  EXPECT_TRUE(web_.Payment(push_id)->push);

  // Both kinds of payment appear in one list, the oldest first. The check stands before the next
  // create, which would make it three.
  const json list = Json(Get(base + "payments"));
  ASSERT_EQ(list["items"].size(), 2u);
  EXPECT_EQ(list["items"][0]["id"], id);
  EXPECT_EQ(Get(base + "no-such-payment").status, 404);
  EXPECT_EQ(Post(base, R"({"uid":"device-1"})").status, 400);
  // A test settles a payment by hand; a settled one stays as it is.
  const std::string third_id = create(base, "coins_1")["id"];
  // The second argument picks the outcome and the third sets the paid flag apart from it, which is
  // how a payment can read "succeeded" with paid false. The next call asks for the opposite
  // outcome, returns false and changes nothing, as the read afterwards confirms.
  EXPECT_TRUE(web_.SettlePayment(third_id, true, false));
  EXPECT_FALSE(web_.SettlePayment(third_id, false));
  const json unpaid = Json(Get(base + third_id));
  EXPECT_EQ(unpaid["status"], "succeeded");
  EXPECT_EQ(unpaid["paid"], false);
}

TEST_F(WebServiceTest, TheConfirmationPageLetsTheBuyerPayOrGiveUpAndSendsThemBack) {
  StartWeb();
  const auto create = [&] {
    return Json(Post(kPaymentsPath, json{{"product_id", "coins_1"},
                                         {"uid", "device-1"},
                                         {"customer_mail", ""},
                                         {"return_url", "vesperdl://app?payment"}}
                                        .dump()))["id"]
        .get<std::string>();
  };
  const std::string paying = create();
  // Opening the page settles nothing. It only has to offer the two addresses, the payment's id
  // followed by /pay or /cancel, that the test then visits itself.
  const auto page = Get(kPaymentConfirmationPath + paying);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find(paying + "/pay"), std::string::npos);
  EXPECT_NE(page.body.find(paying + "/cancel"), std::string::npos);
  // The page sends the browser back to the game's address, which a web client does not follow.
  const auto paid = Get(kPaymentConfirmationPath + paying + "/pay");
  // The error comes from the redirect to the vesperdl address, not from a refused payment. The
  // service has already settled the payment by then, so the outcome is read from web_ and not from
  // this response.
  EXPECT_NE(paid.error, HttpError::kNone);
  EXPECT_EQ(web_.Payment(paying)->status, "succeeded");
  EXPECT_TRUE(web_.Payment(paying)->paid);

  const std::string leaving = create();
  // The response is dropped because it ends in the same redirect as /pay; what counts is the state
  // left in the service.
  Get(kPaymentConfirmationPath + leaving + "/cancel");
  EXPECT_EQ(web_.Payment(leaving)->status, "canceled");
  // The reason seen by a client polling the payment tells the buyer's own cancel on the page from
  // one posted by the merchant.
  EXPECT_EQ(Json(Get(kPaymentsPath + leaving))["cancellation_details"]["reason"],
            "canceled_by_user");
  EXPECT_EQ(Get(kPaymentConfirmationPath + std::string("nobody")).status, 404);
}

TEST_F(WebServiceTest, InvitationLinksAreProcessedOnceAndAccountDeletionsRecorded) {
  StartWeb();
  const auto link = [](const std::string& cmd, const std::string& text) {
    return json{{"uid", "device-1"}, {"cmd", cmd}, {"dynamic_link", text}}.dump();
  };
  const std::string invitation = "https://tessoria.example/?invitedBy=4242&inviteCampaign=ordinary";
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string outcome;
  };
  // A readable request whose link holds no invitation is answered 200 with "ERR", while an unknown
  // command is refused with 400. The last body is a JSON array, not an object with the expected
  // members, and is refused in the same way. The repeated invitation must directly or later follow
  // the first to show that it is answered "OK" again.
  const std::vector<Case> cases = {
      {"an invitation", link("process_dynamic_link", invitation), 200, "OK"},
      {"the same again", link("process_dynamic_link", invitation), 200, "OK"},
      {"a room code", link("process_dynamic_link", "https://t.example/?roomCode=123456"), 200,
       "ERR"},
      {"another command", link("grant_everything", invitation), 400, "ERR"},
      {"not JSON", "[1]", 400, "ERR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = Post(kDynamicLinkPath, c.body);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(Json(response)["status"], c.outcome);
  }
  // Two posts of the invitation were answered "OK" but one record is left, and neither the room
  // code nor the unknown command added another.
  ASSERT_EQ(web_.ProcessedLinks().size(), 1u);
  EXPECT_EQ(web_.ProcessedLinks()[0].link, invitation);

  EXPECT_EQ(
      Post(kAccountDeletionPath, R"({"uid":"device-1","game":"tessoria","acc_type":2})").status,
      200);
  // Another game, a missing acc_type and a GET are each turned away, and the list read below must
  // hold just the one deletion accepted above.
  EXPECT_EQ(Post(kAccountDeletionPath, R"({"uid":"device-1","game":"chess","acc_type":2})").status,
            400);
  EXPECT_EQ(Post(kAccountDeletionPath, R"({"uid":"device-1","game":"tessoria"})").status, 400);
  EXPECT_EQ(Get(kAccountDeletionPath).status, 405);
  const auto deleted = web_.DeletedAccounts();
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].uid, "device-1");
  EXPECT_EQ(deleted[0].acc_type, 2);
}

// Every route, each fault mode: the client sees the fault once, then the route's own answer.
TEST_F(WebServiceTest, EveryRouteCanAnswerWithAStatusADelayADropOrBrokenJson) {
  StartWeb();
  // A route paired with a ready request. The time-out is left as a parameter so that the same
  // request can be sent both patiently and with less time than a delay takes.
  struct Route {
    std::string path;
    std::function<engine::HttpResponse(std::chrono::milliseconds)> send;
  };
  // The inner function copies path and body because it is called long after this helper has
  // returned and its parameters are gone.
  const auto post = [this](std::string path, std::string body) {
    return
        [this, path, body](std::chrono::milliseconds timeout) { return Post(path, body, timeout); };
  };
  const auto get = [this](std::string path) {
    return [this, path](std::chrono::milliseconds timeout) { return Get(path, timeout); };
  };
  // Several bodies are incomplete on purpose of brevity alone, and each request is sent again and
  // again. The routes need not succeed here; they only have to give the same status each time no
  // fault is set.
  const std::vector<Route> routes = {
      {kStoreReceiptPath, post(kStoreReceiptPath, SignedReceiptBody("f-1", "coins_1"))},
      {kAdRewardPath, post(kAdRewardPath, R"({"uid":"d"})")},
      {kPaymentsPath, post(kPaymentsPath, R"({"product_id":"p","uid":"d","customer_mail":"",)"
                                          R"("return_url":""})")},
      {kPushPaymentsPath, get(std::string(kPushPaymentsPath) + "payments")},
      {kDynamicLinkPath, post(kDynamicLinkPath, R"({"uid":"d"})")},
      {kAccountDeletionPath, post(kAccountDeletionPath, R"({"uid":"d"})")},
      {kAssetsPath, get(std::string(kAssetsPath) + "catalogue.json")},
      {kAvatarsPath, get(std::string(kAvatarsPath) + "ann.png")},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.path);
    // Measured before any fault is added, as the yardstick for the later sends. It may be an error
    // status for the incomplete bodies, so it is not assumed to be 200.
    const int normal_status = route.send(3000ms).status;

    web_.AddFault({route.path, WebFaultAction::kStatus, 503, {}, 1});
    auto response = route.send(3000ms);
    EXPECT_EQ(response.error, HttpError::kHttpStatus);
    EXPECT_EQ(response.status, 503);

    web_.AddFault({route.path, WebFaultAction::kDrop, 0, {}, 1});
    response = route.send(3000ms);
    EXPECT_EQ(response.error, HttpError::kNoConnection) << response.message;
    EXPECT_EQ(response.status, 0);

    web_.AddFault({route.path, WebFaultAction::kMalformedJson, 0, {}, 1});
    // This fault keeps the status at 200 and spoils only the body, so a client that looks at the
    // status alone would take it for a good answer.
    response = route.send(3000ms);
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(Json(response).is_discarded()) << response.body;

    // A delay longer than the client waits is a time-out; a shorter one is only late.
    web_.AddFault({route.path, WebFaultAction::kDelay, 0, 250ms, 2});
    // The fault was added with a count of 2. The send that gives up after 100 ms uses the first,
    // the 250 ms delay well inside 3000 ms uses the second, and the send after that meets none.
    EXPECT_EQ(route.send(100ms).error, HttpError::kTimeout);
    EXPECT_EQ(route.send(3000ms).status, normal_status);

    EXPECT_EQ(route.send(3000ms).status, normal_status) << "every fault was used up";
  }
  // The journal names the fault each request met.
  std::vector<std::string> faults;
  // Each route got seven requests, five of them with a fault. The first and last have an empty
  // fault and are skipped, which leaves the five names in the order sent, including the request
  // that was dropped and the one the client gave up on.
  for (const auto& record : web_.Journal()) {
    if (record.path == kAvatarsPath + std::string("ann.png") && !record.fault.empty()) {
      faults.push_back(record.fault);
    }
  }
  EXPECT_EQ(faults,
            (std::vector<std::string>{"status", "drop", "malformed json", "delay", "delay"}));
}

TEST_F(WebServiceTest, TheJournalKeepsBodiesAndShowsThemWithSecretsMasked) {
  StartWeb();
  // Taken before the posts. The waits below start after both requests have been answered, and the
  // mark lets them find entries journaled since this point.
  const auto mark = web_.JournalMark();
  const std::string body = json{{"uid", "device-secret-1"},
                                {"cmd", "process_dynamic_link"},
                                {"dynamic_link", "https://t.example/?invitedBy=987654"}}
                               .dump();
  Post(kDynamicLinkPath, body);
  Post(kStoreReceiptPath, SignedReceiptBody("t-secret", "coins_1"));
  const auto link = web_.WaitForRequest(kDynamicLinkPath, 2s, mark);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->body, body);
  EXPECT_EQ(link->status, 200);
  EXPECT_EQ(link->content_type, "application/json");
  // The body is kept whole in one member and masked in another. Of the inviter's number 987654 the
  // masked text keeps the first two digits, "98***", so entries can still be told apart a little.
  EXPECT_EQ(link->masked_body.find("device-secret-1"), std::string::npos);
  EXPECT_EQ(link->masked_body.find("987654"), std::string::npos);
  EXPECT_NE(link->masked_body.find("invitedBy=98***"), std::string::npos) << link->masked_body;
  // Starting from the link's own sequence number makes the order part of the check: the receipt
  // has to be journaled after the link.
  const auto receipt = web_.WaitForRequest(kStoreReceiptPath, 2s, link->seq);
  ASSERT_TRUE(receipt);
  EXPECT_EQ(receipt->masked_body.find("token-t-secret"), std::string::npos);
  // The id occurs in the outer transactionId and again in the order id and token inside the
  // receipt's nested JSON text, so the masking has to reach into that text as well.
  EXPECT_EQ(receipt->masked_body.find("t-secret"), std::string::npos);
  // No advert reward was posted, and a wait of 0 ms keeps this check from holding up the test.
  EXPECT_FALSE(web_.WaitForRequest(kAdRewardPath, 0ms, mark));
}

TEST_F(WebServiceTest, TheClientTrustsOnlyTheCertificateItWasGiven) {
  StartWeb();
  // Built without a ca_file, unlike the fixture's client, but on the same loop_, so the frames
  // that Fetch drives serve it too.
  engine::HttpClient untrusting(loop_);  // the system's store only
  const auto refused =
      Fetch(untrusting, engine::HttpRequest::Get(web_.AssetLocation() + "catalogue.json"));
  EXPECT_EQ(refused.error, HttpError::kTls) << refused.message;
  // The fixture's client fetches the same file from the same service without error, so the refusal
  // above is down to trust and not to the server or the path.
  EXPECT_EQ(Get(std::string(kAssetsPath) + "catalogue.json").error, HttpError::kNone);
  // rfind with position 0 can match only at the start, so a result of 0 means the address begins
  // with this text. The port after it is left open.
  EXPECT_EQ(web_.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);

  // Plain HTTP on loopback for tests that need no TLS.
  StartWeb({}, false);
  // The second StartWeb stopped the HTTPS service and replaced http_, so the address has to be
  // asked for again.
  EXPECT_EQ(web_.BaseUrl().rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(Get(std::string(kAssetsPath) + "catalogue.json").error, HttpError::kNone);
}

}  // namespace
}  // namespace stand_in::testing
