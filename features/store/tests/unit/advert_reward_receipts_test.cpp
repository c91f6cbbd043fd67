// The advert-reward receipts: their signature and wire forms, the settling of replies, and the
// persistent queue that posts them until settled, across a restart and a killed process.

#include "store/adverts/advert_reward_receipts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "advert_fakes.h"
#include "core/feature_signals/advert_signals.h"
#include "core/models/player_global_data.h"
#include "core/testing/scratch_folder.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"

namespace store {
namespace {

using testing::FakeClientInfo;
using testing::FakeWebService;

// The digests pin the signed text byte for byte, so another field order, separator or number
// format breaks them. Take new values from an outside tool; digests copied from this code's output
// would compare it with itself. The second receipt covers a negative time stamp.
TEST(AdvertRewardReceipt, SignatureIsTheMd5OfTheFixedText) {
  // The expected digests were computed apart from this code (md5sum of the same text).
  const RewardedAdsReceipt receipt =
      MakeRewardedAdsReceipt("dev:1:2", "_cashback_100_3", 1767225600, 4217);
  EXPECT_EQ(receipt.signature, "bf94a6ace32e4d3bd8e2d3ba1ec53f3a");
  EXPECT_EQ(receipt.provider, "yandex");
  EXPECT_EQ(MakeRewardedAdsReceipt("u", "_boost", -2, 7).signature,
            "9d08b844204354a0aa8fd678f5b32826");
}

TEST(AdvertRewardReceipt, TimeStampKeepsThirtyTwoSignedBits) {
  EXPECT_EQ(ReceiptTimeStamp(1767225600), 1767225600);
  EXPECT_EQ(ReceiptTimeStamp(INT32_MAX), INT32_MAX);
  // One past the maximum, 2147483648, wraps to -2147483648 instead of clamping. The cast widens
  // before the addition, which would overflow as a plain int.
  EXPECT_EQ(ReceiptTimeStamp(std::int64_t{INT32_MAX} + 1), INT32_MIN);
}

// Whole texts are compared, so member names, their order and the lack of spaces count. The posted
// body uses lower-case names and adds uid and game; the stored element has capitalised names and
// no user id, which is why the body takes the id as a separate argument.
TEST(AdvertRewardReceipt, BodyAndQueueElementKeepTheirMembersInOrder) {
  const RewardedAdsReceipt receipt = MakeRewardedAdsReceipt("dev:1", "_training", 1000, 5);
  EXPECT_EQ(RewardedAdsReceiptBody(receipt, "dev:1"),
            R"({"uid":"dev:1","game":"tessoria","provider":"yandex","placement":"_training",)"
            R"("timestamp":1000,"signature":")" +
                receipt.signature + R"("})");
  EXPECT_EQ(ToQueueElement(receipt).dump(),
            R"({"Provider":"yandex","Placement":"_training","TimeStamp":1000,"Signature":")" +
                receipt.signature + R"("})");
  // Read back whatever the case of the member names; a time stamp outside 32 bits is refused.
  const auto read = FromQueueElement(
      Receipt::parse(R"({"provider":"yandex","PLACEMENT":"_x","timestamp":-5,"signature":"abc"})"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->placement, "_x");
  EXPECT_EQ(read->time_stamp, -5);
  // 4294967296 is 2 to the 32nd, whose low 32 bits are 0. Reading refuses it, whereas
  // ReceiptTimeStamp wraps.
  EXPECT_FALSE(FromQueueElement(Receipt::parse(R"({"TimeStamp":4294967296,"Signature":"a"})")));
}

// Member names match in either case, but the message text is exact: "Invalid signature" settles
// the receipt for good, while "invalid signature" leaves it for another try. A status such as
// PENDING also means Retry, so in doubt the receipt is kept. A reply whose cmd is absent or
// different is NotOurs even with status OK.
TEST(AdvertRewardReceipt, RepliesSettleAsTheServiceMeansThem) {
  struct Case {
    const char* reply;
    ReceiptVerdict verdict;
  };
  const Case cases[] = {
      {R"({"cmd":"adreward","status":"OK","signature":"s"})", ReceiptVerdict::Accepted},
      {R"({"CMD":"adreward","Status":"OK","SIGNATURE":"s"})", ReceiptVerdict::Accepted},
      {R"({"cmd":"adreward","status":"ERR","msg":"Not valid receipt"})", ReceiptVerdict::Refused},
      {R"({"cmd":"adreward","status":"ERR","msg":"Invalid signature"})", ReceiptVerdict::Refused},
      {R"({"cmd":"adreward","status":"ERR","msg":"Service unavailable"})", ReceiptVerdict::Retry},
      {R"({"cmd":"adreward","status":"ERR","msg":"invalid signature"})", ReceiptVerdict::Retry},
      {R"({"cmd":"adreward","status":"PENDING"})", ReceiptVerdict::Retry},
      {R"({"cmd":"receipt","status":"OK"})", ReceiptVerdict::NotOurs},
      {R"({"status":"OK"})", ReceiptVerdict::NotOurs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto reply = ReadReceiptResponse(c.reply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(VerdictOf(*reply), c.verdict);
  }
  // Text that is not a JSON object yields no reply, which is a different outcome from NotOurs.
  EXPECT_FALSE(ReadReceiptResponse("not json"));
  EXPECT_FALSE(ReadReceiptResponse("[1]"));
}

// The receipts' flow over real preferences in a scratch folder, a fake web service that
// answers as a test says, and the virtual clock.
class ReceiptFlow : public ::testing::Test {
 protected:
  // Can be called again to act out a restart: the new preferences read the same file, while web_
  // and the clock carry on. The finished-advert command is given the queue but neither the watcher
  // nor the request, so posting starts from the watcher's view of the queue.
  void Start() {
    preferences_ = std::make_shared<engine::Preferences>(folder_.Path() / "prefs.json");
    queue_ = std::make_shared<RewardedAdsReceiptsData>(preferences_);
    request_ = std::make_shared<RewardedAdsReceiptWebRequest>(web_, client_, bus_, settings_);
    watcher_ = std::make_shared<RewardedAdsReceiptWatcher>(queue_, request_, loop_, settings_);
    finished_ =
        std::make_shared<HandleRewardedAdFinishedCommand>(player_, client_, queue_, settings_);
    validation_ = std::make_shared<HandleRewardedAdReceiptValidationCommand>(queue_);
    // Subscribed before watcher_->Initialize(), because stored receipts are posted during that
    // call and the fake answers at once; a later subscription would miss those replies.
    replies_ = bus_->Subscribe<core::RewardedAdReceiptResponseSignal>(
        [this](core::RewardedAdReceiptResponseSignal& s) {
          results_.push_back(validation_->Execute(s.response));
        });
    watcher_->Initialize();
  }
  std::vector<std::string> PostedPlacements() const {
    std::vector<std::string> placements;
    for (const auto& p : web_->posts) {
      placements.push_back(Receipt::parse(p.body)["placement"].get<std::string>());
    }
    return placements;
  }
  void Advance(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  core::testing_support::ScratchFolder folder_{"adreceipts"};
  std::shared_ptr<engine::FrameLoop> loop_ = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock_{*loop_};
  std::shared_ptr<engine::SignalBus> bus_ = [] {
    auto bus = std::make_shared<engine::SignalBus>();
    bus->DeclareSignal<core::RewardedAdReceiptResponseSignal>();
    return bus;
  }();
  std::shared_ptr<FakeWebService> web_ = std::make_shared<FakeWebService>();
  std::shared_ptr<FakeClientInfo> client_ = std::make_shared<FakeClientInfo>();
  std::shared_ptr<core::PlayerGlobalData> player_ = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<ReceiptSettings> settings_ = [] {
    auto s = std::make_shared<ReceiptSettings>();
    s->unix_seconds = [] { return std::int64_t{1767225600}; };
    return s;
  }();
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<RewardedAdsReceiptsData> queue_;
  std::shared_ptr<RewardedAdsReceiptWebRequest> request_;
  std::shared_ptr<RewardedAdsReceiptWatcher> watcher_;
  std::shared_ptr<HandleRewardedAdFinishedCommand> finished_;
  std::shared_ptr<HandleRewardedAdReceiptValidationCommand> validation_;
  std::vector<core::ExecutionResult> results_;
  // Declared last and so destroyed first, ahead of validation_ and results_, which its handler
  // uses.
  engine::Disposable replies_;
};

// With no reply set the fake reports Unreachable, so both receipts stay queued: two posts at 0 s,
// two more at 5 s, and the round at 10 s settles them.
TEST_F(ReceiptFlow, PostsAtOnceThenEveryPeriodUntilAccepted) {
  Start();
  finished_->Execute("_a");
  finished_->Execute("_b");
  ASSERT_EQ(web_->posts.size(), 2u);
  EXPECT_EQ(web_->posts[0].path, kRewardedAdsReceiptPath);
  EXPECT_EQ(web_->posts[0].timeout, std::chrono::milliseconds(3000));
  Advance(5.0);
  EXPECT_EQ(PostedPlacements(), (std::vector<std::string>{"_a", "_b", "_a", "_b"}));

  // "_a" accepted and "_b" refused for good: the queue empties and the posting stops.
  web_->reply = [](const std::string& body) {
    // The signature is echoed because it is the one field of the reply that tells which receipt is
    // being answered.
    const auto sent = Receipt::parse(body);
    const bool a = sent["placement"] == "_a";
    Receipt reply = {{"cmd", "adreward"},
                     {"status", a ? "OK" : "ERR"},
                     {"signature", sent["signature"]},
                     {"msg", a ? "" : "Invalid signature"}};
    return core::WebServiceReply{core::WebServiceError::None, 200, reply.dump(), {}};
  };
  Advance(5.0);
  EXPECT_EQ(queue_->Count(), 0u);
  const std::size_t posted = web_->posts.size();
  Advance(30.0);
  EXPECT_EQ(web_->posts.size(), posted);
  // The emptied list is stored too; otherwise a restart would post settled receipts again.
  EXPECT_EQ(preferences_->GetString(kRewardedAdsReceiptsKey), "[]");
}

// A NotOurs reply makes the command fail, while a Retry verdict counts as handled and succeeds; in
// both cases the receipt stays queued. Both replies arrive inside Execute, so no time has to pass
// before the checks.
TEST_F(ReceiptFlow, AReplyThatIsNotOursOrKeepsTheReceiptChangesNothing) {
  Start();
  web_->reply = [](const std::string& body) {
    const auto sent = Receipt::parse(body);
    Receipt reply =
        sent["placement"] == "_other"
            ? Receipt{{"cmd", "receipt"}, {"status", "OK"}, {"signature", sent["signature"]}}
            : Receipt{{"cmd", "adreward"},
                      {"status", "ERR"},
                      {"signature", sent["signature"]},
                      {"msg", "Service unavailable"}};
    return core::WebServiceReply{core::WebServiceError::None, 200, reply.dump(), {}};
  };
  finished_->Execute("_other");
  finished_->Execute("_busy");
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_TRUE(results_[0].IsFailure());
  EXPECT_TRUE(results_[1].IsSuccess());
  EXPECT_EQ(queue_->Count(), 2u);
}

TEST_F(ReceiptFlow, ARestartPostsTheStoredReceiptsOnceAtStartThenEveryPeriod) {
  Start();
  finished_->Execute("_kept");
  watcher_.reset();
  queue_.reset();
  preferences_.reset();
  web_->posts.clear();

  Start();
  EXPECT_EQ(PostedPlacements(), (std::vector<std::string>{"_kept"}));
  // The period runs from the post at start: 4.9 s is short of 5 s, and 0.2 s more makes 5.1 s and
  // brings the second post.
  Advance(4.9);
  EXPECT_EQ(web_->posts.size(), 1u);
  Advance(0.2);
  EXPECT_EQ(web_->posts.size(), 2u);
}

// Text that does not parse and JSON that is not an array both count as an empty queue. In the last
// list the signature decides: the entries signed "a" and "b" stay, the one with just a placement
// and the bare 7 go, giving 2.
TEST_F(ReceiptFlow, AnUnreadableStoreStartsEmptyAndBrokenEntriesAreDropped) {
  struct Case {
    const char* stored;
    std::size_t count;
  };
  const Case cases[] = {{"", 0},
                        {"{oops", 0},
                        {"{}", 0},
                        {R"([{"Signature":"a"},{"Placement":"x"},7,{"signature":"b"}])", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto preferences = std::make_shared<engine::Preferences>(folder_.Path() / "p.json");
    preferences->SetString(kRewardedAdsReceiptsKey, c.stored);
    EXPECT_EQ(RewardedAdsReceiptsData(preferences).Count(), c.count);
  }
}

// SIGKILL runs no destructors, so the receipt survives only if Execute has already brought it to
// the file. The child builds no watcher, and its memory is a copy, so the post seen by the parent
// has to come from what was stored.
TEST_F(ReceiptFlow, AReceiptOutlivesAProcessKilledBeforeItsPost) {
  const auto file = folder_.Path() / "prefs.json";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child makes the receipt and is killed before anything posts it.
    auto preferences = std::make_shared<engine::Preferences>(file);
    auto queue = std::make_shared<RewardedAdsReceiptsData>(preferences);
    HandleRewardedAdFinishedCommand(player_, client_, queue, settings_).Execute("_killed");
    raise(SIGKILL);
    // Reached if raise does not kill; it keeps the child from running on into the parent's tests,
    // and the WIFSIGNALED check then fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  Start();
  EXPECT_EQ(PostedPlacements(), (std::vector<std::string>{"_killed"}));
}

}  // namespace
}  // namespace store
