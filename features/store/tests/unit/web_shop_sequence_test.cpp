// The web shop's sequence: which addresses it opens, which way back counts as a purchase, and
// how a wait that nobody answers ends.

#include "store/web_shop/web_shop_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "relay_fakes.h"

namespace store {
namespace {

// Runs the web-shop chain against a recording opener, a fake platform and a virtual clock. Execute
// opens the address, then waits for whichever comes first: a success link, focus regained while
// that link is current, a cancellation or the time-out. Each test builds its own WebShopWorld,
// pushes events into the platform or moves the clock, and reads the task's state.
class RecordingOpener final : public core::IUrlOpener {
 public:
  std::vector<std::string> opened;
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
};

constexpr const char* kShop = "https://shop.example/buy?item=7";
constexpr const char* kBack = "tessoria://return?purchase_succesfull";

struct WebShopWorld {
  // The chain member is already built when this body runs, so the 10 s reaches it only through the
  // settings object they share.
  WebShopWorld() { settings->return_timeout = engine::Seconds(10.0); }
  void Advance(double seconds) { clock.Advance(engine::Seconds(seconds)); }

  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock{*loop};
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<testing::FakePlatform> platform = std::make_shared<testing::FakePlatform>(*loop);
  std::shared_ptr<WebShopSettings> settings = std::make_shared<WebShopSettings>();
  WebShopSequenceChain chain{opener, platform, platform, loop, settings};
  engine::CancellationSource caller;
};

TEST(WebShopSuccessLink, IsExactlyTheQueryAfterTheFirstQuestionMark) {
  // The whole text after the first question mark has to match: "?x?purchase_succesfull" has the
  // query "x?purchase_succesfull" and fails, as does a trailing "&x=1".
  const struct {
    const char* url;
    bool success;
  } cases[] = {
      {kBack, true},
      {"https://x/?purchase_succesfull", true},
      {"?purchase_succesfull", true},
      {"tessoria://return?purchase_successful", false},  // the correct spelling is not the server's
      {"tessoria://return?purchase_succesfull&x=1", false},
      {"tessoria://return?x?purchase_succesfull", false},
      {"tessoria://return?payment", false},
      {"tessoria://purchase_succesfull", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebShopSuccessLink(c.url), c.success) << c.url;
}

TEST(WebShopSequence, OpensOnlyWebAddresses) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "tessoria://shop", ""}) {
    WebShopWorld w;
    auto run = w.chain.Execute(address, {});
    // A refused address ends the run with false at once, without the clock moving.
    ASSERT_TRUE(run.IsDone()) << address;
    EXPECT_FALSE(run.Result()) << address;
    EXPECT_TRUE(w.opener->opened.empty()) << address;
  }
}

// One row per way the wait ends, or goes on.
struct WayBack {
  const char* name;
  std::function<void(WebShopWorld&)> act;
  enum class End { Waiting, True, False, Cancelled } end;
};

TEST(WebShopSequence, EndsByTheWayThePlayerComesBack) {
  using End = WayBack::End;
  const WayBack cases[] = {
      {"the success link", [](auto& w) { w.platform->links.OnNext(kBack); }, End::True},
      {"another link", [](auto& w) { w.platform->links.OnNext("tessoria://return?payment"); },
       End::Waiting},
      {"focus regained on the success link",
       [](auto& w) {
         // The link has to be in place before focus returns, because it is looked up when the
         // focus event arrives.
         w.platform->current_link = kBack;
         w.platform->focus.OnNext(true);
       },
       End::True},
      {"focus regained on another link",
       [](auto& w) {
         w.platform->current_link = "tessoria://return?purchase_failed";
         w.platform->focus.OnNext(true);
       },
       End::Waiting},
      {"focus lost on the success link",
       [](auto& w) {
         w.platform->current_link = kBack;
         w.platform->focus.OnNext(false);
       },
       End::Waiting},
      {"the caller cancels", [](auto& w) { w.caller.Cancel(); }, End::Cancelled},
      {"nobody comes back in time", [](auto& w) { w.Advance(10.0); }, End::False},
      {"not yet the time-out", [](auto& w) { w.Advance(9.0); }, End::Waiting},
  };
  for (const auto& c : cases) {
    WebShopWorld w;
    auto run = w.chain.Execute(kShop, w.caller.Token());
    EXPECT_EQ(w.opener->opened, std::vector<std::string>{kShop}) << c.name;
    // These 0.5 s and the 0.1 s after the act count towards the 10 s time-out: the 9.0 s row stops
    // at 9.6 s and still waits, while the 10.0 s row reaches 10.6 s and ends with false.
    w.Advance(0.5);
    c.act(w);
    w.Advance(0.1);
    // Stops the test on a mismatch, so that Result() is not read from a run that is still waiting.
    ASSERT_EQ(run.IsDone(), c.end != End::Waiting) << c.name;
    if (c.end == End::Cancelled) {
      EXPECT_THROW(run.Result(), engine::TaskCancelled) << c.name;
    } else if (c.end != End::Waiting) {
      EXPECT_EQ(run.Result(), c.end == End::True) << c.name;
    }
  }
}

TEST(WebShopSequence, OnlyOneEndCountsAndTheLinksAreLetGo) {
  WebShopWorld w;
  auto run = w.chain.Execute(kShop, w.caller.Token());
  w.platform->links.OnNext(kBack);
  ASSERT_TRUE(run.IsDone());
  EXPECT_TRUE(run.Result());
  // A finished run has to drop both subscriptions, or later links and focus changes would still
  // reach it.
  EXPECT_FALSE(w.platform->links.HasObservers());
  EXPECT_FALSE(w.platform->focus.HasObservers());
  w.caller.Cancel();  // too late to change anything
  // Goes well past the 10 s time-out, which must not turn the true result into false.
  w.Advance(20.0);
  EXPECT_TRUE(run.Result());
}

}  // namespace
}  // namespace store
