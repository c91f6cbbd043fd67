// The face of the advert layer: which signals each network's results raise, the awaited
// rewarded advert's states and bounds, and the interstitial step of leaving the table.

#include "store/adverts/ad_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adverts_fixture.h"
#include "core/feature_signals/advert_signals.h"
#include "store/adverts/ads_callback_listener.h"
#include "store/adverts/network_wrappers.h"

namespace store {
namespace {

using Kind = AdNetworkEventKind;
using core::AdStatus;
using testing::FakeAdNetwork;

// Tests the advert commands through the fake networks of the fixture. A test reports a network
// event by hand, lets frames or time pass, and then reads the status that came back or the list of
// signals.
class AdCommands : public testing::AdvertsFixture {
 protected:
  // Every advert signal raised, in order, with its payload.
  void Record() {
    // Called after the networks are up in the tests that use it, so signals from the start are not
    // in the list. Signals with a payload add it after a colon, as in "finished2:_free".
    auto& bus = *Get<engine::SignalBus>();
    bag_.Add(bus.Subscribe<core::InterstitialResultSignal>([this] { seen_.push_back("result"); }));
    bag_.Add(bus.Subscribe<core::RewardedAdType1IsLoadedSignal>(
        [this](core::RewardedAdType1IsLoadedSignal& s) {
          seen_.push_back(std::string("loaded1:") + (s.is_loaded ? "true" : "false"));
        }));
    bag_.Add(bus.Subscribe<core::RewardedAdType1FinishedSignal>(
        [this] { seen_.push_back("finished1"); }));
    bag_.Add(bus.Subscribe<core::RewardedAdType2FinishedSignal>(
        [this](core::RewardedAdType2FinishedSignal& s) {
          seen_.push_back("finished2:" + s.parameters);
        }));
    bag_.Add(
        bus.Subscribe<core::RewardedAdType2SkippedSignal>([this] { seen_.push_back("skipped2"); }));
    bag_.Add(bus.Subscribe<RewardedAdType2FailedSignal>([this] { seen_.push_back("failed2"); }));
    bag_.Add(bus.Subscribe<core::RewardedAdYandexFinishedSignal>(
        [this](core::RewardedAdYandexFinishedSignal& s) {
          seen_.push_back("receipt:" + s.placement);
        }));
  }
  // The first network up with a rewarded and an interstitial advert loaded.
  void FirstNetworkReady() {
    // The network has to be up before its loads are reported.
    FirstNetworkUp();
    applovin_->Report(Kind::Loaded, AdFormat::Rewarded, config_->applovin_rewarded_unit);
    applovin_->Report(Kind::Loaded, AdFormat::Interstitial, config_->applovin_interstitial_unit);
  }
  void Rewarded(Kind kind) {
    applovin_->Report(kind, AdFormat::Rewarded, config_->applovin_rewarded_unit);
  }
  // Starts the awaited advert; its status lands in `out` when it returns.
  void ShowRewarded(std::optional<AdStatus>& out, const std::string& placement = "_training",
                    engine::CancellationToken token = {}) {
    // The lambda captures nothing and takes all it needs as parameters, because a coroutine's
    // captures die with the lambda object at the end of this statement, while parameters live in
    // its frame. Only `out` is a reference, so the caller's optional has to outlive the task.
    tasks_.push_back([](std::shared_ptr<core::IShowRewardedAd> ad, std::string placement,
                        engine::CancellationToken token,
                        std::optional<AdStatus>& out) -> engine::Task<void> {
      out = co_await ad->Execute(std::move(placement), token);
    }(Get<core::IShowRewardedAd>(), placement, token, out));
  }

  std::vector<std::string> seen_;
  engine::CompositeDisposable bag_;
  // Holds the running tasks, since ShowRewarded returns without waiting for them.
  std::vector<engine::Task<void>> tasks_;
};

TEST_F(AdCommands, EachNetworksResultsRaiseTheirSignalsInOrder) {
  Start();
  FirstNetworkUp();
  admob_->Report(Kind::Initialized);
  Record();
  struct Case {
    const char* name;
    FakeAdNetwork* network;
    std::string unit;
    Kind kind;
    std::string placement;  // of the show before the report
    std::vector<std::string> signals;
  };
  const std::string a = config_->applovin_rewarded_unit;
  const std::string y = config_->yandex_rewarded_unit;
  const std::string g1 = config_->admob_rewarded_type1_unit;
  const std::string g2 = config_->admob_rewarded_type2_unit;
  // The second network shows adverts only for this country, so its rows would fail to show without
  // it.
  preferences_->SetString(kCountryCodeKey, "RU");
  // In the first two networks a reward for "_free" finishes both advert types, type 1 first, while
  // other placements finish type 2 alone. The second network also puts a receipt before them. In
  // the third network a loaded type 2 advert raises nothing.
  const Case cases[] = {
      {"first ready", applovin_.get(), a, Kind::Loaded, "", {"loaded1:true"}},
      {"first free", applovin_.get(), a, Kind::Rewarded, "_free", {"finished1", "finished2:_free"}},
      {"first other", applovin_.get(), a, Kind::Rewarded, "_boost", {"finished2:_boost"}},
      {"first closed", applovin_.get(), a, Kind::Hidden, "_boost", {"skipped2"}},
      {"first failed", applovin_.get(), a, Kind::DisplayFailed, "_boost", {"failed2"}},
      {"second ready", yandex_.get(), y, Kind::Loaded, "", {"loaded1:true"}},
      {"second free",
       yandex_.get(),
       y,
       Kind::Rewarded,
       "_free",
       {"receipt:_free", "finished1", "finished2:_free"}},
      {"second other",
       yandex_.get(),
       y,
       Kind::Rewarded,
       "_4players",
       {"receipt:_4players", "finished2:_4players"}},
      {"second closed", yandex_.get(), y, Kind::Hidden, "_4players", {"skipped2"}},
      {"second failed", yandex_.get(), y, Kind::DisplayFailed, "_4players", {"failed2"}},
      {"third type 1 ready", admob_.get(), g1, Kind::Loaded, "", {"loaded1:true"}},
      {"third type 1 closed", admob_.get(), g1, Kind::Hidden, "", {"skipped2"}},
      {"third type 2 ready", admob_.get(), g2, Kind::Loaded, "", {}},
      {"third type 2 failed", admob_.get(), g2, Kind::DisplayFailed, "", {"skipped2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A result carries the placement of the last show, so these rows load and show an advert
    // first. Rows without a placement report straight away.
    if (!c.placement.empty()) {
      c.network->Report(Kind::Loaded, AdFormat::Rewarded, c.unit);
      if (c.network == applovin_.get()) Get<ApplovinRewarded>()->ShowRewardedVideo(c.placement);
      if (c.network == yandex_.get()) {
        Get<YandexRewardedAdController>()->ShowRewardedVideo(c.placement);
      }
    }
    // Loading above has raised loaded1:true already, which must not count for the row.
    seen_.clear();
    c.network->Report(c.kind, AdFormat::Rewarded, c.unit);
    EXPECT_EQ(seen_, c.signals);
  }
  seen_.clear();
  // A close, a display and a failed display each raise the same signal, one for each network.
  yandex_->Report(Kind::Hidden, AdFormat::Interstitial, config_->yandex_interstitial_unit);
  applovin_->Report(Kind::Displayed, AdFormat::Interstitial, config_->applovin_interstitial_unit);
  admob_->Report(Kind::DisplayFailed, AdFormat::Interstitial, config_->admob_interstitial_unit);
  EXPECT_EQ(seen_, (std::vector<std::string>{"result", "result", "result"}));
}

TEST_F(AdCommands, RewardedAdvertEndsAsTheNetworkReports) {
  Start();
  FirstNetworkReady();
  struct Case {
    const char* name;
    std::vector<Kind> reports;  // delivered one frame apart
    AdStatus status;
  };
  // The order of reward and close makes no difference to Ended, and repeated reports don't change
  // it. A close without a reward is Skipped.
  const Case cases[] = {
      {"reward then close", {Kind::Rewarded, Kind::Hidden}, AdStatus::Ended},
      {"close then reward", {Kind::Hidden, Kind::Rewarded}, AdStatus::Ended},
      {"close only", {Kind::Hidden}, AdStatus::Skipped},
      {"display failure", {Kind::DisplayFailed}, AdStatus::Failed},
      {"reported twice",
       {Kind::Rewarded, Kind::Hidden, Kind::Hidden, Kind::Rewarded},
       AdStatus::Ended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case shows an advert, so the next one needs a new load.
    Rewarded(Kind::Loaded);
    std::optional<AdStatus> status;
    ShowRewarded(status);
    for (Kind kind : c.reports) {
      Rewarded(kind);
      // The frame between reports means that in "close then reward" the close is handled before
      // the reward is there.
      Frames();
    }
    // After a close the command leaves time for a late reward, so "close only" is settled just
    // when that time is over. The 0.1 takes the clock past the bound.
    Advance(config_->reward_after_close.count() + 0.1);
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(AdCommands, ASecondCallWhileShowingGetsShowingAndShowsNothing) {
  Start();
  FirstNetworkReady();
  std::optional<AdStatus> first;
  std::optional<AdStatus> second;
  ShowRewarded(first, "_cashback_100_1");
  ShowRewarded(second, "_training");
  // The second call is answered at once, with no frame in between, and the count of one shows that
  // it didn't reach the network.
  EXPECT_EQ(second, AdStatus::Showing);
  EXPECT_EQ(applovin_->Count("show:" + config_->applovin_rewarded_unit), 1);
  Rewarded(Kind::Rewarded);
  Rewarded(Kind::Hidden);
  Frames();
  // The refused call has not disturbed the first one, which still gets its own result.
  EXPECT_EQ(first, AdStatus::Ended);
}

TEST_F(AdCommands, NoAdvertOrNoCloseEndsSkippedAndWaitsForTheConnection) {
  Start();
  std::optional<AdStatus> none;
  // With the connection in between states, the call gives no answer even though there is no advert
  // to show. It ends one frame after the connection is back.
  state_->state.Set(core::connection::ConnectionInternalState::Intermediate);
  ShowRewarded(none);  // nothing loaded anywhere
  Frames(3);
  EXPECT_FALSE(none);
  state_->state.Set(core::connection::ConnectionInternalState::OnMaster);
  Frames();
  EXPECT_EQ(none, AdStatus::Skipped);

  FirstNetworkReady();
  std::optional<AdStatus> silent;
  ShowRewarded(silent);
  // One second short of the close timeout nothing has ended. The 1.1 seconds below bring the total
  // to 0.1 past it.
  Advance(config_->rewarded_close_timeout.count() - 1.0);
  EXPECT_FALSE(silent);
  Advance(1.1);
  EXPECT_EQ(silent, AdStatus::Skipped);
}

TEST_F(AdCommands, ACancelledCallerLeavesShowingUntilTheAdvertEndsOrTheBound) {
  Start();
  FirstNetworkReady();
  engine::CancellationSource cancel;
  std::optional<AdStatus> cancelled;
  ShowRewarded(cancelled, "_training", cancel.Token());
  cancel.Cancel();
  Frames();
  // The cancelled caller gets no status, but the advert is still on screen, so the next call has
  // to find Showing.
  EXPECT_FALSE(cancelled);
  std::optional<AdStatus> meanwhile;
  ShowRewarded(meanwhile);
  EXPECT_EQ(meanwhile, AdStatus::Showing);

  // The network never reports: the bound clears Showing and the next call shows again.
  Advance(config_->rewarded_close_timeout.count() + 0.1);
  EXPECT_EQ(Get<ShowRewardedAdCommand>()->Status(), AdStatus::Skipped);
  // The first advert was used by the show above, so the next call needs another load.
  Rewarded(Kind::Loaded);
  std::optional<AdStatus> next;
  ShowRewarded(next);
  Rewarded(Kind::Rewarded);
  Rewarded(Kind::Hidden);
  Frames();
  EXPECT_EQ(next, AdStatus::Ended);
}

TEST_F(AdCommands, InterstitialStepNeverHoldsUpLeaving) {
  Start();
  // The command runs only in this context. The last step of the test turns it off and expects a
  // refusal.
  guard_->ActivateContext(core::ExecutionContext::PostGame);
  auto command = Get<ShowInterstitialCommand>();
  std::vector<std::string> results;
  const auto run = [&] {
    command->Run([&](core::ExecutionResult r) { results.push_back(r.ToString()); });
  };

  // VIP and an empty network both end in a failure right away, so their results come first in the
  // list.
  player_->SetVipTimer(100);  // a VIP sees no advert, but the music still stops
  run();
  player_->SetVipTimer(0);
  run();  // nothing loaded
  FirstNetworkReady();
  run();  // shown: ends on the network's report
  Frames();
  // The third run is still open: a frame alone doesn't end it, only a report or the bound.
  EXPECT_EQ(results.size(), 2u);
  applovin_->Report(Kind::Displayed, AdFormat::Interstitial, config_->applovin_interstitial_unit);
  Frames();
  applovin_->Report(Kind::Loaded, AdFormat::Interstitial, config_->applovin_interstitial_unit);
  run();  // shown, and the network never reports: ends at the bound
  // Running into the bound counts as Success too, so leaving goes on when the network stays
  // silent.
  Advance(config_->interstitial_close_timeout.count() + 0.1);
  EXPECT_EQ(results,
            (std::vector<std::string>{"Failure. Reason: Unspecified",
                                      "Failure. Reason: Unspecified", "Success", "Success"}));
  // One stop for each of the four runs, including the two that showed nothing.
  EXPECT_EQ(sounds_->stopped.size(), 4u);
  // Only the run with nothing loaded is reported, not the one skipped for VIP.
  EXPECT_EQ(analytics_->calls, (std::vector<std::string>{"InterstitialShowFailed(not loaded)"}));

  guard_->DeactivateContext(core::ExecutionContext::PostGame);
  run();
  EXPECT_EQ(results.back(), "Failure. Reason: ContextRestriction");
}

TEST_F(AdCommands, WatcherAsksForRewardedAdvertsAtStartAndEveryPeriod) {
  Start();
  FirstNetworkUp();
  Record();
  const std::string load = "load:" + config_->applovin_rewarded_unit;
  // The start has asked for adverts already, so the period's requests are counted on top of that
  // number.
  const int at_start = applovin_->Count(load);
  Advance(config_->rewarded_watch_period.count() + 0.1);
  // Type 1 then type 2, each asking the chain (the first network is not ready).
  EXPECT_EQ(applovin_->Count(load), at_start + 2);
  // Only the type 1 request announces that nothing is ready. The type 2 request raises no signal.
  EXPECT_EQ(seen_, (std::vector<std::string>{"loaded1:false"}));
}

}  // namespace
}  // namespace store
