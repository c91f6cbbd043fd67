#pragma once
// The commands the features run to load and show adverts. Frame loop only.
//
// Every wait on a network is bounded: an advert that never reports its close counts as closed
// once AdvertsConfig's close time-out has passed, so no leave chain, play for an advert or
// cashback claim ever hangs on a network.

#include <memory>
#include <string>

#include "core/adverts/rewarded_advert.h"
#include "core/analytics/analytic_events.h"
#include "core/commands/async_command.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/records/reward.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "kit/sound/sound_player.h"
#include "store/adverts/ad_managers.h"
#include "store/adverts/adverts_config.h"
#include "wire/connection/wait_for_connection_commands.h"

namespace store {

// Stops while the player is a VIP; otherwise asks the interstitial chain to load.
class LoadInterstitialCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<InterstitialManager, core::IPlayerGlobalData>;
  LoadInterstitialCommand(std::shared_ptr<IAdManager> manager,
                          std::shared_ptr<core::IPlayerGlobalData> player)
      : manager_(std::move(manager)), player_(std::move(player)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IAdManager> manager_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

// The interstitial step of leaving the table (PostGame only, one run at a time): stops the
// game music; fails at once for a VIP or when no network shows an advert; otherwise succeeds
// once the advert reports its end (or the close time-out passes).
class ShowInterstitialCommand final : public core::RunnableAsyncCommand,
                                      public core::ISingleSimultaneousExecute {
 public:
  using Inject =
      engine::Inject<InterstitialManager, core::IPlayerGlobalData, engine::SignalBus,
                     core::ISoundPlayer, core::IAnalyticEvents, engine::FrameLoop, AdvertsConfig>;
  ShowInterstitialCommand(std::shared_ptr<IAdManager> manager,
                          std::shared_ptr<core::IPlayerGlobalData> player,
                          std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<core::ISoundPlayer> sounds,
                          std::shared_ptr<core::IAnalyticEvents> analytics,
                          std::shared_ptr<engine::FrameLoop> loop,
                          std::shared_ptr<AdvertsConfig> config);
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PostGame;
  }
  std::string ID() const override { return id_; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<IAdManager> manager_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<AdvertsConfig> config_;
  std::string id_;
  bool showing_ad_ = false;
  engine::Disposable on_result_;
};

// Asks the rewarded chain of its kind to load and raises the kind's is-loaded signal.
template <class Manager, class LoadedSignal>
class LoadRewardedAdCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<Manager, engine::SignalBus>;
  LoadRewardedAdCommand(std::shared_ptr<Manager> manager, std::shared_ptr<engine::SignalBus> bus)
      : manager_(std::move(manager)), bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override {
    LoadedSignal signal{manager_->Load()};
    bus_->Fire(signal);
    return core::ExecutionResult::Success();
  }

 private:
  std::shared_ptr<Manager> manager_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// What the free-rewards ladder has put aside for its advert's reward (its animations).
class IFreeRewardAwaitingAdvert {
 public:
  virtual ~IFreeRewardAwaitingAdvert() = default;
  virtual core::RewardType RewardType() const = 0;
  virtual int RewardAmount() const = 0;
  virtual int NewBalance() const = 0;
};

// The free-rewards ladder's advert ("_free"): shows it, waits for its end and, only when the
// reward was earned, plays the reward's flight and the balance count. A close without the
// reward, a display failure, no advert at all or no end within the time-out end the wait too.
class ShowRewardedAdType1Command final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<RewardedAdManager, engine::Optional<IFreeRewardAwaitingAdvert>,
                                engine::SignalBus, engine::FrameLoop, AdvertsConfig>;
  ShowRewardedAdType1Command(std::shared_ptr<IAdManager> manager,
                             std::shared_ptr<IFreeRewardAwaitingAdvert> free_rewards,
                             std::shared_ptr<engine::SignalBus> bus,
                             std::shared_ptr<engine::FrameLoop> loop,
                             std::shared_ptr<AdvertsConfig> config);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;
  void SetParameters(std::string placement) { parameters_ = std::move(placement); }

 private:
  enum class Wait { None, Showing, Rewarded, Ended };
  std::shared_ptr<IAdManager> manager_;
  std::shared_ptr<IFreeRewardAwaitingAdvert> free_rewards_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<AdvertsConfig> config_;
  std::string parameters_;
  Wait wait_ = Wait::None;
  engine::CompositeDisposable subscriptions_;
};

// Fire and forget: asks the type-2 chain to show an advert for the placement; the end comes
// only through the finished and skipped signals.
class ShowRewardedAdType2Command final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<RewardedAdType2Manager>;
  explicit ShowRewardedAdType2Command(std::shared_ptr<IAdManager> manager)
      : manager_(std::move(manager)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override {
    manager_->Show(parameters_);
    return core::ExecutionResult::Success();
  }
  void SetParameters(std::string placement) { parameters_ = std::move(placement); }

 private:
  std::shared_ptr<IAdManager> manager_;
  std::string parameters_;
};

// The awaited rewarded advert every feature asks (see core::IShowRewardedAd). A call while
// an advert is on screen gets Showing at once. The status settles on the advert's close:
// Ended when the reward came (also when the network reports it shortly after the close, within
// reward_after_close), else Skipped; Failed on a display failure; Skipped when no network
// showed one or no close came within the close time-out. The caller's token ends its own wait
// only: the advert's status still settles, by its close or the time-out. The status is
// returned once the connection is up again.
class ShowRewardedAdCommand final : public core::IShowRewardedAd {
 public:
  using Inject =
      engine::Inject<RewardedAdType2Manager, core::connection::WaitForConnectedNetworkStateCommand,
                     engine::SignalBus, engine::FrameLoop, AdvertsConfig>;
  ShowRewardedAdCommand(
      std::shared_ptr<IAdManager> manager,
      std::shared_ptr<core::connection::WaitForConnectedNetworkStateCommand> wait_for_connection,
      std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<engine::FrameLoop> loop,
      std::shared_ptr<AdvertsConfig> config);
  ~ShowRewardedAdCommand() override;

  engine::Task<core::AdStatus> Execute(std::string placement,
                                       engine::CancellationToken token) override;
  core::AdStatus Status() const { return status_; }

 private:
  void Settle(double now);

  std::shared_ptr<IAdManager> manager_;
  std::shared_ptr<core::connection::WaitForConnectedNetworkStateCommand> wait_for_connection_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<AdvertsConfig> config_;
  core::AdStatus status_ = core::AdStatus::None;
  bool reward_earned_ = false;
  double show_deadline_ = 0.0;
  // When the close came without the reward yet: the reward may still follow it.
  std::optional<double> closed_at_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace store
