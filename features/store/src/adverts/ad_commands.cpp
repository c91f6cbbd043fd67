/*
 * Loads and shows the adverts through the ad managers and turns the bus signals about them into a
 * result. A show runs as a coroutine: it asks the manager, then polls a member from the frame loop
 * until a signal handler or a deadline in unscaled time changes it. The handlers are subscribed in
 * the constructors and share that member with Execute, so a signal counts according to the state
 * it finds. A refused show skips the wait or lets it finish without a signal.
 */
#include "store/adverts/ad_commands.h"

#include <atomic>

#include "core/feature_signals/advert_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "engine/log.h"
#include "engine/task_delays.h"
#include "store/adverts/ads_callback_listener.h"

namespace store {
namespace {

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kAds);
}

}  // namespace

core::ExecutionResult LoadInterstitialCommand::Execute() {
  // VIP time left means no interstitial is loaded. Otherwise Success means that loading was asked
  // for; the manager's own answer is not passed on.
  if (player_->VipTimer() > 0) {
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  manager_->Load();
  return core::ExecutionResult::Success();
}

ShowInterstitialCommand::ShowInterstitialCommand(std::shared_ptr<IAdManager> manager,
                                                 std::shared_ptr<core::IPlayerGlobalData> player,
                                                 std::shared_ptr<engine::SignalBus> bus,
                                                 std::shared_ptr<core::ISoundPlayer> sounds,
                                                 std::shared_ptr<core::IAnalyticEvents> analytics,
                                                 std::shared_ptr<engine::FrameLoop> loop,
                                                 std::shared_ptr<AdvertsConfig> config)
    : manager_(std::move(manager)),
      player_(std::move(player)),
      sounds_(std::move(sounds)),
      analytics_(std::move(analytics)),
      loop_(std::move(loop)),
      config_(std::move(config)) {
  static std::atomic<int> made{0};
  // The counter is raised before use, so the first object made in the process gets "#1" and the
  // second "#2".
  id_ = "ShowInterstitialCommand#" + std::to_string(++made);
  on_result_ = bus->Subscribe<core::InterstitialResultSignal>([this] { showing_ad_ = false; });
}

engine::Task<core::ExecutionResult> ShowInterstitialCommand::Execute() {
  // The game music stops before the checks below, so it is stopped even when no advert follows.
  sounds_->Stop(core::Sounds::MusicGame);
  if (player_->VipTimer() > 0) {
    co_return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  if (!manager_->Show({})) {
    analytics_->InterstitialShowFailed("not loaded");
    co_return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  showing_ad_ = true;
  // The deadline is an absolute time: with a timeout of 60 and a start at 100, the wait gives up
  // at 160. Without it a lost result signal would hold the caller forever.
  const double deadline = loop_->UnscaledNow() + config_->interstitial_close_timeout.count();
  co_await engine::WaitUntil(*loop_, [this, deadline] {
    if (showing_ad_ && loop_->UnscaledNow() >= deadline) {
      Log().Warn("Interstitial advert reported no end in time: going on");
      showing_ad_ = false;
    }
    return !showing_ad_;
  });
  co_return core::ExecutionResult::Success();
}

ShowRewardedAdType1Command::ShowRewardedAdType1Command(
    std::shared_ptr<IAdManager> manager, std::shared_ptr<IFreeRewardAwaitingAdvert> free_rewards,
    std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<engine::FrameLoop> loop,
    std::shared_ptr<AdvertsConfig> config)
    : manager_(std::move(manager)),
      free_rewards_(std::move(free_rewards)),
      bus_(std::move(bus)),
      loop_(std::move(loop)),
      config_(std::move(config)) {
  // Handlers act in the Showing state alone, so the first signal decides and later ones, or those
  // of adverts shown elsewhere, change nothing.
  subscriptions_.Add(bus_->Subscribe<core::RewardedAdType1FinishedSignal>([this] {
    if (wait_ == Wait::Showing) wait_ = Wait::Rewarded;
  }));
  const auto ended = [this] {
    if (wait_ == Wait::Showing) wait_ = Wait::Ended;
  };
  subscriptions_.Add(bus_->Subscribe<core::RewardedAdType2SkippedSignal>(ended));
  subscriptions_.Add(bus_->Subscribe<RewardedAdType2FailedSignal>(ended));
}

engine::Task<core::ExecutionResult> ShowRewardedAdType1Command::Execute() {
  wait_ = manager_->Show(parameters_) ? Wait::Showing : Wait::Ended;
  const double deadline = loop_->UnscaledNow() + config_->rewarded_close_timeout.count();
  co_await engine::WaitUntil(*loop_, [this, deadline] {
    if (wait_ == Wait::Showing && loop_->UnscaledNow() >= deadline) wait_ = Wait::Ended;
    return wait_ != Wait::Showing;
  });
  // The outcome is copied before the state returns to None, which makes signals between runs
  // harmless. Success is returned with or without a reward; the animations are what differs.
  const bool rewarded = wait_ == Wait::Rewarded;
  wait_ = Wait::None;
  if (rewarded && free_rewards_) {
    core::OverlayAnimationSignal overlay;
    overlay.reward_type = free_rewards_->RewardType();
    bus_->Fire(overlay);
    core::BalanceAnimationSignal balance;
    balance.reward_type = free_rewards_->RewardType();
    balance.add_value = free_rewards_->RewardAmount();
    balance.new_value = free_rewards_->NewBalance();
    bus_->Fire(balance);
  }
  co_return core::ExecutionResult::Success();
}

ShowRewardedAdCommand::ShowRewardedAdCommand(
    std::shared_ptr<IAdManager> manager,
    std::shared_ptr<core::connection::WaitForConnectedNetworkStateCommand> wait_for_connection,
    std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<engine::FrameLoop> loop,
    std::shared_ptr<AdvertsConfig> config)
    : manager_(std::move(manager)),
      wait_for_connection_(std::move(wait_for_connection)),
      loop_(std::move(loop)),
      config_(std::move(config)) {
  // The reward and the close may arrive in either order. A reward before the close is remembered
  // until the close; one after it, while the status is still Showing, ends the show at once.
  subscriptions_.Add(bus->Subscribe<core::RewardedAdType2FinishedSignal>([this] {
    reward_earned_ = true;
    if (status_ == core::AdStatus::Showing && closed_at_) {
      status_ = core::AdStatus::Ended;
      closed_at_.reset();
    }
  }));
  subscriptions_.Add(bus->Subscribe<core::RewardedAdType2SkippedSignal>([this] {
    if (status_ != core::AdStatus::Showing || closed_at_) return;
    if (reward_earned_) {
      status_ = core::AdStatus::Ended;
    } else {
      // Closed without a reward so far: the time is noted and the reward gets a grace period. With
      // a period of 2 and a close at 10, a reward at 11 gives Ended, while none by 12 gives
      // Skipped.
      closed_at_ = loop_->UnscaledNow();
    }
  }));
  subscriptions_.Add(bus->Subscribe<RewardedAdType2FailedSignal>([this] {
    if (status_ != core::AdStatus::Showing) return;
    status_ = core::AdStatus::Failed;
    closed_at_.reset();
  }));
  // Settles the status by the clock even when no caller is waiting any more.
  subscriptions_.Add(loop_->Add([this](const engine::FrameTime& t) { Settle(t.unscaled_time); },
                                "ShowRewardedAdCommand"));
}

// The handlers capture this, so they are removed before the members they use are destroyed.
ShowRewardedAdCommand::~ShowRewardedAdCommand() {
  subscriptions_.Dispose();
}

// Once the advert is closed the grace period alone counts; show_deadline_ covers an advert whose
// close was never reported.
void ShowRewardedAdCommand::Settle(double now) {
  if (status_ != core::AdStatus::Showing) return;
  if (closed_at_ && now - *closed_at_ >= config_->reward_after_close.count()) {
    status_ = core::AdStatus::Skipped;
    closed_at_.reset();
  } else if (!closed_at_ && now >= show_deadline_) {
    Log().Warn("Rewarded advert reported no close in time: taken as skipped");
    status_ = core::AdStatus::Skipped;
  }
}

engine::Task<core::AdStatus> ShowRewardedAdCommand::Execute(std::string placement,
                                                            engine::CancellationToken token) {
  // A second call during a show answers Showing at once and leaves the running one untouched.
  if (status_ == core::AdStatus::Showing) co_return core::AdStatus::Showing;
  // The state is reset before the manager is asked, so a signal fired from inside Show already
  // finds Showing.
  status_ = core::AdStatus::Showing;
  reward_earned_ = false;
  closed_at_.reset();
  show_deadline_ = loop_->UnscaledNow() + config_->rewarded_close_timeout.count();
  if (!manager_->Show(placement)) status_ = core::AdStatus::Skipped;
  // Cancelling ends this wait but not the show: status_ stays Showing, and new calls are turned
  // away, until a signal or Settle changes it.
  co_await engine::WaitUntil(
      *loop_, [this] { return status_ != core::AdStatus::Showing; }, token);
  // The answer is held back until the network is connected again, whatever the outcome was.
  co_await wait_for_connection_->Execute(token);
  co_return status_;
}

}  // namespace store
