// The relay client and the purchase controller against the stand-in web service on loopback.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/open_url_command.h"
#include "core/web_service/web_service_client.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/http_client.h"
#include "engine/log_capture.h"
#include "engine/preferences.h"
#include "stand_in/web_service.h"
#include "store/payments/payment_relay_host.h"

namespace store {
namespace {

using namespace std::chrono_literals;

// Keeps the addresses in place of opening them, so a test can check which pages a purchase would
// have shown.
struct RecordingOpener final : core::IUrlOpener {
  std::vector<std::string> opened;
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
};

// Each test gets its own web service, frame loop and host. The host's controller makes the
// purchases, while api_ reaches the same service from the side, to create or cancel payments
// without the controller.
class PaymentRelayE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(web_.Start({}, &error)) << error;
    // The key ends in the same uid that the e-mail provider is given below. The purchase test
    // expects this address in the payment's record.
    preferences_->SetString("Email_device-1", "buyer@example.org");
    auto settings = std::make_shared<core::WebServiceSettings>();
    settings->default_timeout = 2000ms;
    settings->host = web_.BaseUrl();
    web_client_ = std::make_shared<core::WebServiceClient>(http_, settings);
    host_ =
        std::make_shared<PaymentRelayHost>(engine::NonOwning(loop_), events_, web_client_, opener_);
    PaymentsConfig config;
    config.client_uid = "device-1";
    config.customer_email_provider =
        std::make_shared<PreferencesCustomerEmailProvider>(preferences_, "device-1");
    config.timeout = 2000ms;
    api_ = std::make_shared<PaymentsApi>(web_client_, opener_, config);
    // Polls 20 ms of frame time apart, so a test runs in real time without waiting long.
    host_->Initialize(PaymentRelayType::Api, config,
                      {.poll_budget = 600, .poll_interval_seconds = 0.02});
  }

  // As the container does when it ends: the host lets its controller go.
  void TearDown() override { host_->Dispose(); }

  // Frames in real time until `done` or the time is up.
  template <class Done>
  bool PumpUntil(Done done, std::chrono::milliseconds at_most = 5s) {
    // The condition is checked before the clock, so one that already holds costs no frame, and one
    // met by the last tick still counts after the limit.
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
      const auto now = std::chrono::steady_clock::now();
      if (now - start > at_most) return false;
      // Each tick gets the real time since the previous one, so the frame-time poll interval of
      // 0.02 passes in about 20 ms.
      loop_.Tick(engine::Seconds(std::chrono::duration<double>(now - last).count()));
      last = now;
      // Sleeps until there is network activity or 5 ms are over, which keeps the loop from
      // spinning while a reply is on its way.
      http_->WaitForActivity(5ms);
    }
    return true;
  }
  template <class T>
  T Await(engine::Task<T> task) {
    // An ASSERT can't be used in a function that returns a value, so a timeout is recorded here
    // and the result is still read.
    EXPECT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    return task.Result();
  }

  stand_in::WebService web_;
  // Declared before http_, whose initializer takes it by reference. Members are destroyed in
  // reverse order, so the loop also outlives the client.
  engine::FrameLoop loop_;
  std::shared_ptr<engine::HttpClient> http_ = std::make_shared<engine::HttpClient>(loop_);
  std::shared_ptr<engine::ApplicationEvents> events_ =
      std::make_shared<engine::ApplicationEvents>();
  std::shared_ptr<RecordingOpener> opener_ = std::make_shared<RecordingOpener>();
  // The process id keeps test processes that run at the same time from sharing one preferences
  // file.
  std::filesystem::path prefs_file_ = std::filesystem::temp_directory_path() /
                                      ("relay_e2e_" + std::to_string(::getpid()) + ".json");
  std::shared_ptr<engine::Preferences> preferences_ =
      std::make_shared<engine::Preferences>(prefs_file_);
  std::shared_ptr<core::WebServiceClient> web_client_;
  std::shared_ptr<PaymentRelayHost> host_;
  std::shared_ptr<PaymentsApi> api_;
};

TEST_F(PaymentRelayE2eTest, APurchaseIsCreatedOpenedAndPolledUntilThePlanSettlesIt) {
  // The first two reads find the payment open and the third settles it as paid, which is why the
  // record must show 3 reads.
  web_.SetPaymentPlan({.settle_on_read = 3, .succeed = true, .paid = true});
  engine::LogCapture log;
  std::vector<PaymentResult> successes, failures;
  host_->Controller()->InitiatePurchase(
      "coins_1", [&](const PaymentResult& r) { successes.push_back(r); },
      [&](const PaymentResult& r) { failures.push_back(r); });
  // Waits for either callback, so a failed purchase ends the wait at once and shows up in the next
  // check instead of as a timeout.
  ASSERT_TRUE(PumpUntil([&] { return successes.size() + failures.size() > 0; }));
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_TRUE(failures.empty());
  const PaymentResult& paid = successes.front();
  EXPECT_FALSE(paid.payment_id.empty());
  EXPECT_FLOAT_EQ(paid.cost, 99.0f);
  EXPECT_FALSE(paid.currency.empty());

  // The service's own record shows what really arrived: the product, the uid and the e-mail from
  // the preferences.
  const auto record = web_.Payment(paid.payment_id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->product_id, "coins_1");
  EXPECT_EQ(record->uid, "device-1");
  EXPECT_EQ(record->customer_mail, "buyer@example.org");
  EXPECT_EQ(record->return_url, "vesperdl://com.tessoria.client?payment");
  EXPECT_EQ(record->reads, 3);
  ASSERT_EQ(opener_->opened.size(), 1u);
  // The page that was opened must belong to this payment, so its address has to contain the id.
  EXPECT_NE(opener_->opened.front().find(paid.payment_id), std::string::npos);
  // Neither the e-mail nor the confirmation address reach the log in the clear.
  EXPECT_EQ(log.AllText().find("buyer@example.org"), std::string::npos);
  EXPECT_EQ(log.AllText().find(opener_->opened.front()), std::string::npos);
}

TEST_F(PaymentRelayE2eTest, APaymentCancelledAtTheRelayFailsThePurchase) {
  std::vector<PaymentResult> failures;
  int successes = 0;
  auto controller = host_->Controller();
  controller->InitiatePurchase(
      "coins_1", [&](const PaymentResult&) { ++successes; },
      [&](const PaymentResult& r) { failures.push_back(r); });
  // The id stays empty until the create has been answered, and the cancel needs it.
  ASSERT_TRUE(PumpUntil([&] { return !controller->PaymentId().empty(); }));
  // Cancelled through the fixture's api, not through the controller. The purchase must still end,
  // with the failure callback and the plain failed result.
  const auto cancelled = Await(api_->Cancel(controller->PaymentId(), {}));
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->status, PaymentStatus::canceled);
  ASSERT_TRUE(PumpUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures.front(), PaymentResult::Failed());
}

TEST_F(PaymentRelayE2eTest, CheckForPaymentPaidAnswersForPaidPendingAndUnknownPayments) {
  // Both payments are created without the controller, so the checks below can't lean on a purchase
  // it has in progress.
  const std::string paid = Await(api_->CreatePaymentWithPushNotification("coins_1", {}));
  const std::string pending = Await(api_->CreatePaymentWithPushNotification("coins_2", {}));
  ASSERT_FALSE(paid.empty());
  // Settled directly at the service. The second payment is left open and has to answer false.
  ASSERT_TRUE(web_.SettlePayment(paid, true));
  EXPECT_TRUE(web_.Payment(paid)->push);
  auto controller = host_->Controller();
  EXPECT_TRUE(Await(controller->CheckForPaymentPaid(paid, {})));
  EXPECT_FALSE(Await(controller->CheckForPaymentPaid(pending, {})));
  // An id the service doesn't know and one with path characters both answer false instead of
  // raising an error.
  EXPECT_FALSE(Await(controller->CheckForPaymentPaid("no-such-payment", {})));
  EXPECT_FALSE(Await(controller->CheckForPaymentPaid("../payments", {})));
  EXPECT_TRUE(opener_->opened.empty());  // push payments open no page
}

TEST_F(PaymentRelayE2eTest, AFaultyRelayGivesNoPaymentWithOneLogLineAndThePurchaseEnds) {
  struct Case {
    const char* name;
    stand_in::WebFault fault;
    const char* line;
  };
  // The third field is the start of the log line expected for that fault. The path prefix puts the
  // fault on the requests under it, the create among them.
  const std::vector<Case> cases = {
      {"server error", {.path_prefix = "/yookassa/", .status = 503}, "Error: 503"},
      {"malformed JSON",
       {.path_prefix = "/yookassa/", .action = stand_in::WebFaultAction::kMalformedJson},
       "Exception: "},
      {"no reply",
       {.path_prefix = "/yookassa/", .action = stand_in::WebFaultAction::kDrop},
       "Exception: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's fault, so just one is active.
    web_.ClearFaults();
    web_.AddFault(c.fault);
    // A new capture for each case keeps earlier lines out of the count.
    engine::LogCapture log;
    int successes = 0;
    std::vector<PaymentResult> failures;
    host_->Controller()->InitiatePurchase(
        "coins_1", [&](const PaymentResult&) { ++successes; },
        [&](const PaymentResult& r) { failures.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures.size(), 1u);
    int lines = 0;
    for (const auto& record : log.Records("store", engine::LogLevel::kInfo)) {
      // rfind from position 0 matches only at the start of the text, so a line that mentions the
      // words later isn't counted.
      if (record.text.rfind(c.line, 0) == 0) ++lines;
    }
    EXPECT_EQ(lines, 1);  // the create, the only exchange
    EXPECT_TRUE(log.Contains("store", engine::LogLevel::kWarning, "Failed to create payment"));
    EXPECT_TRUE(opener_->opened.empty());
  }
}

}  // namespace
}  // namespace store
