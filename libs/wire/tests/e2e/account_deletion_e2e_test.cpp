// Account deletion over HTTP against a web service started on loopback: the body and headers
// sent, the sign-out before the reply, and every failure reported as a failure.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../unit/connection_test_fakes.h"
#include "core/feature_signals/account_signals.h"
#include "core/models/player_global_data.h"
#include "core/signals/system_message_signal.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "engine/log_capture.h"
#include "engine/signal_bus.h"
#include "wire/auth/account_deletion.h"

namespace core::auth {
namespace {

using namespace std::chrono_literals;

// A web service on 127.0.0.1 that answers the deletion path with the status it is given, or
// holds the request until released.
class WebService {
 public:
  WebService() {
    server_.Post(kAccountDeletionPath,
                 [this](const httplib::Request& request, httplib::Response& response) {
                   {
                     // The request is recorded and counted before the hold, so a test can see that
                     // it has arrived while its answer is still being kept back.
                     std::unique_lock lock(mutex_);
                     body_ = request.body;
                     content_type_ = request.get_header_value("Content-Type");
                     ++requests_;
                     // Waiting gives up the mutex, which lets the test thread call Requests() and
                     // Release() meanwhile. The five-second cap keeps a handler from waiting
                     // forever if nobody releases it.
                     if (hold_) released_.wait_for(lock, 5s, [this] { return !hold_; });
                   }
                   // Read after the lock has been dropped, which is why status_ is atomic and not
                   // guarded by the mutex.
                   response.status = status_;
                   response.set_content("{}", "application/json");
                 });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    // The port is bound before the thread starts, so Url() is valid as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~WebService() {
    // Must come before the stop and the join: a handler still held would otherwise keep the server
    // thread busy until its five-second wait ran out.
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void SetStatus(int status) { status_ = status; }
  void Hold() {
    std::lock_guard lock(mutex_);
    hold_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      hold_ = false;
    }
    released_.notify_all();
  }
  int Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::string Body() const {
    std::lock_guard lock(mutex_);
    return body_;
  }
  std::string ContentType() const {
    std::lock_guard lock(mutex_);
    return content_type_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Guards hold_, requests_ and the two recorded strings, which are shared by the server's
  // handlers and the test thread. It is mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool hold_ = false;
  std::atomic<int> status_{200};
  int requests_ = 0;
  std::string body_;
  std::string content_type_;
};

class AccountDeletionTest : public ::testing::Test {
 protected:
  AccountDeletionTest() {
    // This value comes back as "acc_type":2 in the body that the first test compares.
    player_->SetAccType(2);
    bus_->DeclareSignal<LogoutSignal>();
    bus_->DeclareSignal<SystemMessageConfigurationSignal>();
    // The two subscriptions turn signals into what the tests check: the number of sign-outs and
    // the titles of the messages shown.
    logout_ = bus_->Subscribe<LogoutSignal>([this](LogoutSignal&) { ++logouts_; });
    message_ = bus_->Subscribe<SystemMessageConfigurationSignal>(
        [this](SystemMessageConfigurationSignal& m) { messages_.push_back(m.title_text); });
  }
  // Takes the base address and timeout per call, while the player, client info and HTTP client
  // stay the fixture's own, so a test can compare the body sent with client_info_.
  std::shared_ptr<AccountDeletionRequest> Request(std::string url,
                                                  std::chrono::milliseconds timeout = 3000ms) {
    auto web_service = std::make_shared<WebServiceClient>(
        http_, std::make_shared<WebServiceSettings>(WebServiceSettings{.host = std::move(url)}));
    return std::make_shared<AccountDeletionRequest>(
        player_, client_info_, std::move(web_service),
        std::make_shared<AccountDeletionSettings>(AccountDeletionSettings{timeout}));
  }
  // Frames in real time until the task is done.
  template <class T>
  bool PumpUntilDone(const engine::Task<T>& task, std::chrono::milliseconds at_most = 5s) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!task.IsDone()) {
      const auto now = std::chrono::steady_clock::now();
      // False means that the task is still unfinished, so callers assert on the return value
      // before they read Result().
      if (now - start > at_most) return false;
      // Each frame is given the real time since the previous one, so time in the loop keeps pace
      // with the clock; the first frame gets almost zero.
      loop_.Tick(engine::Seconds(std::chrono::duration<double>(now - last).count()));
      last = now;
      http_->WaitForActivity(5ms);
    }
    return true;
  }

  // Has to stay above http_, because members are built in declaration order and http_ is
  // constructed from the loop.
  engine::FrameLoop loop_;
  std::shared_ptr<engine::HttpClient> http_ = std::make_shared<engine::HttpClient>(loop_);
  std::shared_ptr<PlayerGlobalData> player_ = std::make_shared<PlayerGlobalData>();
  std::shared_ptr<connection::testing_support::FakeClientInfo> client_info_ =
      std::make_shared<connection::testing_support::FakeClientInfo>();
  std::shared_ptr<engine::SignalBus> bus_ = std::make_shared<engine::SignalBus>();
  engine::Disposable logout_;
  engine::Disposable message_;
  int logouts_ = 0;
  std::vector<std::string> messages_;
};

TEST_F(AccountDeletionTest, PostsTheAccountAsJsonAndSignsOutOnceItIsAccepted) {
  WebService web;
  // Set before the command runs; otherwise the reply could arrive before the check that nobody has
  // been signed out yet.
  web.Hold();
  engine::LogCapture log;
  // The trailing slash is deliberate: the request must still reach the served path, since only
  // that handler raises Requests().
  auto request = Request(web.Url() + "/");
  DeleteAccountRequestCommand command(bus_, request);
  command.Execute();
  auto outcome = command.LastOutcome();
  EXPECT_EQ(http_->PendingCount(), 1u);

  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // Frames have to keep running for the post to go out. Once the count reaches one, the service
  // has the request but is still holding its answer.
  while (web.Requests() < 1 && std::chrono::steady_clock::now() < deadline) {
    loop_.Tick(engine::Seconds(0.005));
    http_->WaitForActivity(5ms);
  }
  EXPECT_EQ(logouts_, 0);  // not before the service has answered
  web.Release();
  ASSERT_TRUE(PumpUntilDone(outcome));
  EXPECT_EQ(outcome.Result().outcome, AccountDeletionOutcome::Accepted);
  EXPECT_EQ(logouts_, 1);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(log.Contains("accounts", engine::LogLevel::kInfo, "accepted"));

  // This second post goes through the request itself, not the command. The service keeps only the
  // latest request, so the body and content type checked below belong to this one.
  auto post = request->PostRequest();  // the outcome, as a task
  ASSERT_TRUE(PumpUntilDone(post));
  EXPECT_EQ(post.Result().outcome, AccountDeletionOutcome::Accepted);
  EXPECT_EQ(post.Result().http_status, 200);
  // Compared as exact text, so the field order and the lack of spaces count too.
  EXPECT_EQ(web.Body(),
            R"({"uid":")" + client_info_->user_id + R"(","game":"tessoria","acc_type":2})");
  EXPECT_EQ(web.ContentType(), "application/json");
  // The user id is sent in the body but must not appear anywhere in the captured log.
  EXPECT_EQ(log.AllText().find(client_info_->user_id), std::string::npos);
}

TEST_F(AccountDeletionTest, EveryFailureIsShownAsAFailureAndLeavesThePlayerSignedIn) {
  WebService web;
  struct Case {
    const char* name;
    // The address and the arrangement are functions so that they run at the case's own turn. Run
    // while the table is built, the status 500 and the hold would both apply from the first case
    // on.
    std::function<std::string()> url;
    std::function<void()> arrange;
    AccountDeletionOutcome outcome;
  };
  // The cases share one service and the status stays 500 after the first. That does not affect the
  // others: the second gives up before any answer, and the last two use other addresses. A new
  // case that needs another status must set it.
  const std::vector<Case> cases = {
      {"server error", [&] { return web.Url(); }, [&] { web.SetStatus(500); },
       AccountDeletionOutcome::Refused},
      {"no answer", [&] { return web.Url(); }, [&] { web.Hold(); },
       AccountDeletionOutcome::TimedOut},
      {"nobody listening", [] { return std::string("http://127.0.0.1:1"); }, [] {},
       AccountDeletionOutcome::Unreachable},
      {"not a web address", [] { return std::string("ftp://127.0.0.1"); }, [] {},
       AccountDeletionOutcome::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    engine::LogCapture log;
    // Messages are cleared so that each case expects exactly one. The sign-out counter is not
    // reset, because it must stay at zero through all the cases.
    messages_.clear();
    // 300 ms is far below the five seconds the service can hold a request, so the held case ends
    // by the client's timeout and not by a late answer.
    DeleteAccountRequestCommand command(bus_, Request(c.url(), 300ms));
    command.Execute();
    auto post = command.LastOutcome();
    ASSERT_TRUE(PumpUntilDone(post));
    // Frees the handler held by the "no answer" case and lifts the hold for the cases after it;
    // for the others it changes nothing.
    web.Release();
    EXPECT_EQ(post.Result().outcome, c.outcome);
    EXPECT_TRUE(log.Contains("accounts", engine::LogLevel::kError, "failed"));
    EXPECT_FALSE(log.Contains("accounts", engine::LogLevel::kInfo, "accepted"));
    // Shown as a failure; the player stays signed in.
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(logouts_, 0);
  }
}

// The fixture passes a timeout explicitly each time, so this is the one test here that notices a
// change of the default.
TEST(AccountDeletionSettingsTest, ThePostIsAbandonedAfterThreeSeconds) {
  EXPECT_EQ(AccountDeletionSettings{}.timeout, 3000ms);
}

}  // namespace
}  // namespace core::auth
