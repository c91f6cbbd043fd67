// The networks' side of the advert layer: the chains' walks and their one-way context, the
// first network's back-off and tagged user id, the second network's country gate and reload
// pause, the consent gate in front of every network, and the marshalling of SDK reports.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "adverts_fixture.h"
#include "store/adverts/ad_managers.h"
#include "store/adverts/ad_strategies.h"
#include "store/adverts/network_wrappers.h"

namespace store {
namespace {

using testing::AdvertsFixture;
using testing::FakeAdNetwork;
using Kind = AdNetworkEventKind;

// A network face whose answers a test sets; it logs "<name>.load" and "<name>.show".
class ScriptedAds final : public IRewardedVideoAds, public IInterstitialAds {
 public:
  // `ready` is the answer to each load and show. The log is held by reference and shared by both
  // networks of a chain, so it keeps the order of calls across them and has to outlive them.
  ScriptedAds(std::string name, std::vector<std::string>& log, bool ready)
      : name_(std::move(name)), log_(log), ready_(ready) {}
  bool LoadRewardedVideo() override { return Log("load"); }
  bool ShowRewardedVideo(const std::string&) override { return Log("show"); }
  bool LoadInterstitial() override { return Log("load"); }
  bool ShowInterstitial() override { return Log("show"); }
  engine::Observable<RewardedAdArgs> OnRewardedVideoResult() const override {
    return rewarded_.AsObservable();
  }
  engine::Observable<InterstitialResult> OnInterstitialResult() const override {
    return interstitial_.AsObservable();
  }

 private:
  bool Log(const char* what) {
    log_.push_back(name_ + "." + what);
    return ready_;
  }
  std::string name_;
  std::vector<std::string>& log_;
  bool ready_;
  engine::Subject<RewardedAdArgs> rewarded_;
  engine::Subject<InterstitialResult> interstitial_;
};

TEST(AdvertChains, WalkUntilANetworkHasOrShowsAnAdvert) {
  struct Case {
    bool first_ready;
    bool second_ready;
    std::vector<std::string> asked;
    bool rewarded_result;
  };
  // A chain stops at the first network that says yes, so the second is asked only if the first
  // says no. The result is false only when both refuse.
  const Case cases[] = {
      {true, true, {"first.%s"}, true},
      {true, false, {"first.%s"}, true},
      {false, true, {"first.%s", "second.%s"}, true},
      {false, false, {"first.%s", "second.%s"}, false},
  };
  for (const auto& c : cases) {
    for (const std::string op : {"load", "show"}) {
      SCOPED_TRACE(op + (c.first_ready ? " first ready" : " first not") +
                   (c.second_ready ? ", second ready" : ", second not"));
      std::vector<std::string> expected;
      // Puts the operation into the pattern: "first.%s" becomes "first.load" or "first.show".
      for (std::string a : c.asked) expected.push_back(a.replace(a.find("%s"), 2, op));

      std::vector<std::string> log;
      auto first = std::make_shared<ScriptedAds>("first", log, c.first_ready);
      auto second = std::make_shared<ScriptedAds>("second", log, c.second_ready);
      RewardedAdStrategy rewarded(first);
      auto next = std::make_unique<RewardedAdStrategy>(second);
      // Taken before the move empties `next`. SetNext has to return the link just added and not
      // the head, so that further links can be appended to the result.
      const RewardedAdStrategyBase* linked = next.get();
      EXPECT_EQ(&rewarded.SetNext(std::move(next)), linked);
      const bool got = op == "load" ? rewarded.LoadRewardedAd() : rewarded.ShowRewardedAd("_p");
      EXPECT_EQ(got, c.rewarded_result);
      EXPECT_EQ(log, expected);

      // The same two networks serve the interstitial chain, so the rewarded calls are removed from
      // their shared log first.
      log.clear();
      InterstitialStrategy interstitial(first);
      interstitial.SetNext(std::make_unique<InterstitialStrategy>(second));
      const bool shown =
          op == "load" ? interstitial.LoadInterstitial() : interstitial.ShowInterstitial();
      // An interstitial load reports true whatever the networks answered.
      EXPECT_EQ(shown, op == "load" ? true : c.rewarded_result);
      EXPECT_EQ(log, expected);
    }
  }
}

TEST(AdvertChains, AFinishedContextCannotBeResumed) {
  AdsStrategyContext context;
  // Setting the value it already has is allowed in both states. Only the step from done back to
  // not done throws.
  context.SetIsDone(false);  // unchanged: nothing happens
  EXPECT_FALSE(context.IsDone());
  context.SetIsDone(true);
  context.SetIsDone(true);
  EXPECT_TRUE(context.IsDone());
  // Caught by hand because the message is compared as well as the type.
  try {
    context.SetIsDone(false);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Once the context is finished, it cannot be resumed.");
  }
  // The refused call must leave the context finished.
  EXPECT_TRUE(context.IsDone());
}

TEST(AdvertNetworkRules, CountryGateAndTaggedUserId) {
  core::testing_support::ScratchFolder folder("country");
  engine::Preferences preferences(folder.Path() / "p.json");
  struct Case {
    const char* stored;  // null: missing
    bool russia;
  };
  // The stored code is compared without regard to case. A missing key and an empty value both
  // count as another country.
  for (const Case c : {Case{"RU", true}, Case{"ru", true}, Case{nullptr, false}, Case{"US", false},
                       Case{"", false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    if (c.stored) {
      preferences.SetString(kCountryCodeKey, c.stored);
    } else {
      preferences.DeleteKey(kCountryCodeKey);
    }
    EXPECT_EQ(ServesRussia(preferences), c.russia);
  }
  // Each colon of the id becomes %3A and the placement is added at the end, so "a:b::c" gives
  // three of them. An empty placement adds nothing.
  EXPECT_EQ(TaggedUserId("a:b::c", "_training"), "a%3Ab%3A%3Ac_training");
  EXPECT_EQ(TaggedUserId("plain", ""), "plain");
}

class NetworkWrappers : public AdvertsFixture {};

TEST_F(NetworkWrappers, FirstNetworkBacksOffTwoToSixtyFourSecondsAndResetsOnALoad) {
  // The waits below add up to about 193 seconds, far less than this period, so the watcher can't
  // add requests to the count.
  config_->rewarded_watch_period = engine::Seconds(1e6);  // only the back-off asks here
  Start();
  FirstNetworkUp();
  const std::string load = "load:" + config_->applovin_rewarded_unit;
  ASSERT_EQ(applovin_->Count(load), 1);
  // Each failed load waits 2, 4 ... 64 and then 64 seconds again before the next request.
  for (double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
    SCOPED_TRACE(wait);
    const int before = applovin_->Count(load);
    applovin_->Report(Kind::LoadFailed, AdFormat::Rewarded, config_->applovin_rewarded_unit);
    // Checks both sides of each wait: for 8 seconds, no request at 7.9 and exactly one at 8.1.
    Advance(wait - 0.1);
    EXPECT_EQ(applovin_->Count(load), before);
    Advance(0.2);
    EXPECT_EQ(applovin_->Count(load), before + 1);
  }
  // The load sets the wait back from 64 to 2 seconds, so the next failure is retried within 2.1.
  applovin_->Report(Kind::Loaded, AdFormat::Rewarded, config_->applovin_rewarded_unit);
  const int before = applovin_->Count(load);
  applovin_->Report(Kind::LoadFailed, AdFormat::Rewarded, config_->applovin_rewarded_unit);
  Advance(2.1);
  EXPECT_EQ(applovin_->Count(load), before + 1);
}

TEST_F(NetworkWrappers, FirstNetworkTagsAShowAndLoadsUnderThePlainIdAgain) {
  // An id with colons makes the tagged form differ from the plain one by more than its ending.
  client_->user_id = "dev:1:2";
  Start();
  FirstNetworkUp();
  const std::string& unit = config_->applovin_rewarded_unit;
  applovin_->Report(Kind::Loaded, AdFormat::Rewarded, unit);
  // Drops the calls made at the start, so the list below begins with the show.
  applovin_->calls.clear();
  EXPECT_TRUE(Get<ApplovinRewarded>()->ShowRewardedVideo("_training"));
  applovin_->Report(Kind::Hidden, AdFormat::Rewarded, unit);
  // The tagged id has to be set before the show, and the plain one put back before the next load.
  EXPECT_EQ(applovin_->calls, (std::vector<std::string>{"user:dev%3A1%3A2_training", "show:" + unit,
                                                        "user:dev:1:2", "load:" + unit}));
}

TEST_F(NetworkWrappers, SecondNetworkLoadsEverywhereButServesOnlyRussia) {
  Start();
  const std::string& unit = config_->yandex_rewarded_unit;
  EXPECT_EQ(yandex_->Count("load:" + unit), 1);  // the first load, whatever the country
  // With an advert loaded, the country alone decides the answers below.
  yandex_->Report(Kind::Loaded, AdFormat::Rewarded, unit);
  auto rewarded = Get<YandexRewardedAdController>();
  struct Case {
    const char* country;
    bool serves;
  };
  for (const Case c : {Case{"RU", true}, Case{"ru", true}, Case{"", false}, Case{"US", false}}) {
    SCOPED_TRACE(c.country);
    preferences_->SetString(kCountryCodeKey, c.country);
    EXPECT_EQ(rewarded->LoadRewardedVideo(), c.serves);
  }
  preferences_->SetString(kCountryCodeKey, "US");
  // A show refused for the country doesn't use up the advert: the same one is shown once the
  // country fits, and the network sees a single show.
  EXPECT_FALSE(rewarded->ShowRewardedVideo("_p"));
  preferences_->SetString(kCountryCodeKey, "RU");
  EXPECT_TRUE(rewarded->ShowRewardedVideo("_p"));
  EXPECT_EQ(yandex_->Count("show:" + unit), 1);
}

TEST_F(NetworkWrappers, SecondNetworkRetriesAFailedLoadOnceAfterThePause) {
  Start();
  const std::string load = "load:" + config_->yandex_interstitial_unit;
  ASSERT_EQ(yandex_->Count(load), 1);
  yandex_->Report(Kind::LoadFailed, AdFormat::Interstitial, config_->yandex_interstitial_unit);
  // A second failure while the pause is already running must not start another timer.
  yandex_->Report(Kind::LoadFailed, AdFormat::Interstitial, config_->yandex_interstitial_unit);
  // The pause is 20 seconds: nothing at 19.9, one request at 20.1.
  Advance(19.9);
  EXPECT_EQ(yandex_->Count(load), 1);
  Advance(0.2);
  EXPECT_EQ(yandex_->Count(load), 2);  // one timer for the two failures
  // The retried load has not failed, so two more pauses bring no further request.
  Advance(40.0);
  EXPECT_EQ(yandex_->Count(load), 2);
}

TEST_F(NetworkWrappers, NothingLoadsUntilConsentAllowsAdverts) {
  form_->can_request_ads = false;
  Start(false);
  Consent(false);
  // The network comes up here without consent, which must not be enough to start loading.
  FirstNetworkUp();
  Advance(60.0);
  for (FakeAdNetwork* network : {applovin_.get(), yandex_.get(), admob_.get()}) {
    for (const auto& call : network->calls) {
      // Neither a load nor an init may be among the calls. Other calls are let through.
      EXPECT_TRUE(call.rfind("load:", 0) != 0 && call != "init") << call;
    }
  }
  EXPECT_FALSE(Get<RewardedAdType2Manager>()->Show("_cashback_100_1"));

  // Consent alone starts the networks, without another start of the fixture.
  Consent(true);
  EXPECT_EQ(applovin_->Count("init"), 1);
  EXPECT_EQ(admob_->Count("init"), 1);
  EXPECT_EQ(yandex_->Count("load:" + config_->yandex_rewarded_unit), 1);
  // The third network's loads are checked only after it has reported itself initialized, whereas
  // the second one's first load is there right after consent.
  admob_->Report(Kind::Initialized);
  EXPECT_EQ(admob_->Count("load:" + config_->admob_rewarded_type1_unit), 1);
  EXPECT_EQ(admob_->Count("load:" + config_->admob_rewarded_type2_unit), 1);
}

TEST_F(NetworkWrappers, ConsentFlowEndsAsTheFormAnswers) {
  struct Case {
    const char* name;
    bool update_fails;
    bool form_fails;
    bool can_request;
    int updates;
    bool allowed;
  };
  // A failed update is still announced once but allows no adverts, even though the form would
  // permit requests. A failed form announces nothing.
  const Case cases[] = {
      {"allowed", false, false, true, 1, true},
      {"declined", false, false, false, 1, false},
      {"update failed", true, false, true, 1, false},
      {"form failed", false, true, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = std::make_shared<testing::FakeConsentForm>();
    if (c.update_fails) form->update_error = ConsentError{"offline", 2};
    if (c.form_fails) form->form_error = ConsentError{"broken", 3};
    form->can_request_ads = c.can_request;
    auto admob = std::make_shared<FakeAdNetwork>();
    // One fake fills all three places, so its count covers every network: 1 means a single init in
    // total.
    auto networks = std::make_shared<store::AdNetworks>(store::AdNetworks{admob, admob, admob});
    UmpManager consent(form, networks);
    int updates = 0;
    auto subscription = consent.OnConsentUpdated([&] { ++updates; });
    consent.UpdateConsent();
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(consent.AdsAllowed().Get(), c.allowed);
    EXPECT_EQ(admob->Count("init"), c.allowed ? 1 : 0);
    // No network reports itself initialized here, and the flag is expected to stay false even
    // where init was called.
    EXPECT_FALSE(consent.IsInitialized().Get());
  }
}

TEST(MarshalledAdNetwork, ReportsFromAnyThreadReachTheFrameLoopInTheNextFrame) {
  auto loop = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock(*loop);
  auto sdk = std::make_shared<FakeAdNetwork>();
  MarshalledAdNetwork network(sdk, loop);
  std::vector<std::pair<AdNetworkEventKind, std::thread::id>> seen;
  auto subscription = network.Subscribe(
      [&](const AdNetworkEvent& e) { seen.emplace_back(e.kind, std::this_thread::get_id()); });
  std::thread sdk_thread([&] { sdk->Report(Kind::Rewarded); });
  // Joining before the second report fixes the order of the two, which the checks below rely on.
  sdk_thread.join();
  sdk->Report(Kind::Hidden);
  // Even the report made on this thread has to wait for the frame, so both take the same path.
  EXPECT_TRUE(seen.empty());
  clock.Frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, Kind::Rewarded);
  EXPECT_EQ(seen[1].first, Kind::Hidden);
  // The report made on the other thread has to be delivered on the one that runs the frame.
  EXPECT_EQ(seen[0].second, std::this_thread::get_id());
}

}  // namespace
}  // namespace store
