#pragma once
// The wheel popup "Roulette Popup": the command the lobby runs to show it, the sequence that
// runs inside the loaded scene, the set-up of the wheel, and the presenter between the view
// and the popup model. Frame loop only.
//
// The sequence: ask for the wheel information (none: the popup is never shown), ask whether a
// bought spin is due, set the wheel up (as the advanced wheel without buttons when one is),
// show the scene, play the due bought spin and its rewards, then serve one action at a time:
// each turn asks for the spin information, arms the action source and waits for an action or
// the free spin's countdown. Clicks while the sequence is busy find the source unarmed and
// are dropped. Every exit hides the scene and resets the win sector; a failure then reaches
// the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/adverts/rewarded_advert.h"
#include "core/commands/completion_sources.h"
#include "core/composition/container_extensions.h"
#include "core/composition/resource_locator.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/reward.h"
#include "core/scenes/async_scene_commands.h"
#include "core/settings/client_info.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "lobby/api/neighbour_commands.h"
#include "rewards/views/wheel/roulette_view.h"
#include "rewards/wheel/bought_spin.h"
#include "rewards/wheel/roulette_data.h"
#include "rewards/wheel/roulette_models.h"
#include "rewards/wheel/roulette_requests.h"
#include "store/api/payment_push_notification.h"

namespace rewards::wheel {

inline constexpr std::string_view kRoulettePopupScene = "Roulette Popup";
inline constexpr const char* kRespinPlacement = "_respin";

enum class RouletteActionType : std::int32_t {
  Close = 0,
  SpinForFree = 1,
  SpinForPay = 2,
  Respin = 3,
  Collect = 4,
  AdvancedCollect = 5,
};

class RouletteActionSource final : public core::ScopedCompletionSource<RouletteActionType> {};

// Shows rewards in the shared rewards popup; completes when the player has closed it.
using IShowRouletteRewards = core::next::IActionCommandAsync<std::vector<core::Reward>>;

// The view data of the wheel's sectors.
std::vector<views::RouletteSectorCells> SectorCells(const std::vector<Sector>& sectors);

// The wheel set up for the next spin: the advanced wheel while the free spin cools down and a
// paid spin is offered, the basic one otherwise; the spin button takes presses when the free
// spin is ready or a paid one is offered.
class SetupRouletteViewCommand {
 public:
  using Inject = engine::Inject<views::IRouletteView, RouletteModel, RouletteData>;
  SetupRouletteViewCommand(std::shared_ptr<views::IRouletteView> view,
                           std::shared_ptr<RouletteModel> model, std::shared_ptr<RouletteData> data)
      : view_(std::move(view)), model_(std::move(model)), data_(std::move(data)) {}
  void Execute();
  // The advanced wheel with neither the spin nor the result buttons, for a due bought spin.
  void ExecuteAsAdvanced();

 private:
  std::shared_ptr<views::IRouletteView> view_;
  std::shared_ptr<RouletteModel> model_;
  std::shared_ptr<RouletteData> data_;
};

class RouletteSequenceChain final : public core::IRoulettePopupCommand {
 public:
  using Inject = engine::Inject<
      core::next::ActivateLoadedSceneAsyncChain, core::next::DeactivateLoadedSceneAsyncChain,
      RouletteActionSource, RequestRouletteInfoCommand, RequestRouletteSpinInfoCommand,
      CollectRouletteRewardCommand, IShowRouletteRewards, RouletteData, RouletteModel,
      BuyRouletteSpinCommand, SetupRouletteViewCommand, core::IShowRewardedAd,
      RouletteBoughtSectorCache, lobby::ICheckRoulettePaymentCommand, engine::FrameLoop,
      RouletteTimings, engine::Optional<store::IPaymentPushNotificationModelReactive>>;
  RouletteSequenceChain(std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate,
                        std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate,
                        std::shared_ptr<RouletteActionSource> actions,
                        std::shared_ptr<RequestRouletteInfoCommand> request_info,
                        std::shared_ptr<RequestRouletteSpinInfoCommand> request_spin_info,
                        std::shared_ptr<CollectRouletteRewardCommand> collect,
                        std::shared_ptr<IShowRouletteRewards> show_rewards,
                        std::shared_ptr<RouletteData> data, std::shared_ptr<RouletteModel> model,
                        std::shared_ptr<BuyRouletteSpinCommand> buy,
                        std::shared_ptr<SetupRouletteViewCommand> setup,
                        std::shared_ptr<core::IShowRewardedAd> advert,
                        std::shared_ptr<RouletteBoughtSectorCache> bought,
                        std::shared_ptr<lobby::ICheckRoulettePaymentCommand> check_payment,
                        std::shared_ptr<engine::FrameLoop> loop,
                        std::shared_ptr<RouletteTimings> timings,
                        std::shared_ptr<store::IPaymentPushNotificationModelReactive> push = {});
  ~RouletteSequenceChain() override;

  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  engine::Task<void> ActionLoop(engine::CancellationToken token);
  // True when the loop ends (Close).
  engine::Task<bool> HandleAction(RouletteActionType action, engine::CancellationToken token);
  void SpinToIndex(int index, bool spin_for_pay);
  void SpinBought();
  engine::Task<void> RequestSpinInfoWithDelay();
  engine::Task<void> ShowRewards(std::vector<core::Reward> rewards,
                                 engine::CancellationToken token);
  engine::Task<void> WaitWhileSpinning(engine::CancellationToken token);
  std::vector<core::Reward> SectorOf(const std::vector<Sector>& sectors, int index) const;

  std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate_;
  std::shared_ptr<RouletteActionSource> actions_;
  std::shared_ptr<RequestRouletteInfoCommand> request_info_;
  std::shared_ptr<RequestRouletteSpinInfoCommand> request_spin_info_;
  std::shared_ptr<CollectRouletteRewardCommand> collect_;
  std::shared_ptr<IShowRouletteRewards> show_rewards_;
  std::shared_ptr<RouletteData> data_;
  std::shared_ptr<RouletteModel> model_;
  std::shared_ptr<BuyRouletteSpinCommand> buy_;
  std::shared_ptr<SetupRouletteViewCommand> setup_;
  std::shared_ptr<core::IShowRewardedAd> advert_;
  std::shared_ptr<RouletteBoughtSectorCache> bought_;
  std::shared_ptr<lobby::ICheckRoulettePaymentCommand> check_payment_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<RouletteTimings> timings_;
  // A push purchase completing while the popup waits spins the bought spin; none without the
  // store.
  std::shared_ptr<store::IPaymentPushNotificationModelReactive> push_;
  // Delayed spin-information requests outlive a closed popup, not this object.
  engine::CancellationSource delayed_;
};

// The lobby's road to the popup: load the scene, run its sequence, unload it in every case.
class ShowRoulettePopupCommand final : public lobby::IShowRoulettePopupCommand {
 public:
  using Inject = engine::Inject<core::next::LoadSceneCommand, core::next::UnloadSceneCommand,
                                core::IResourceProvider<core::IRoulettePopupCommand>>;
  ShowRoulettePopupCommand(
      std::shared_ptr<core::next::ICommandAsync<std::string, bool>> load,
      std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload,
      std::shared_ptr<core::IResourceProvider<core::IRoulettePopupCommand>> popup)
      : load_(std::move(load)), unload_(std::move(unload)), popup_(std::move(popup)) {}
  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::next::ICommandAsync<std::string, bool>> load_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload_;
  std::shared_ptr<core::IResourceProvider<core::IRoulettePopupCommand>> popup_;
};

// The price of the paid spin as the player's currency writes it ("$1.99", "149₽").
std::string FormatRoulettePrice(const RouletteData& data, const core::IClientInfo& client);

// Presses into actions (the spin button: the free spin when it is ready, else the paid one),
// model changes into view calls, and the end of an animated spin into the result or, for a
// bought spin, the collection of its advanced rewards.
class RoulettePresenter final : public core::DisposablePresenter,
                                public engine::IInitializable,
                                public views::IRouletteViewDelegate {
 public:
  using Inject = engine::Inject<views::IRouletteView, RouletteActionSource, RouletteModel,
                                RouletteData, core::IClientInfo>;
  RoulettePresenter(std::shared_ptr<views::IRouletteView> view,
                    std::shared_ptr<RouletteActionSource> actions,
                    std::shared_ptr<RouletteModel> model, std::shared_ptr<RouletteData> data,
                    std::shared_ptr<core::IClientInfo> client)
      : view_(std::move(view)),
        actions_(std::move(actions)),
        model_(std::move(model)),
        data_(std::move(data)),
        client_(std::move(client)) {}
  void Initialize() override;
  void Dispose() override;

  void OnClosePressed() override { actions_->TrySetResult(RouletteActionType::Close); }
  void OnSpinPressed() override;
  void OnRespinPressed() override { actions_->TrySetResult(RouletteActionType::Respin); }
  void OnCollectPressed() override { actions_->TrySetResult(RouletteActionType::Collect); }
  void OnSpinFinished() override;

 private:
  void ShowTimeToNextSpin(int seconds);
  void ShowWinSector(const WinSector& sector);

  std::shared_ptr<views::IRouletteView> view_;
  std::shared_ptr<RouletteActionSource> actions_;
  std::shared_ptr<RouletteModel> model_;
  std::shared_ptr<RouletteData> data_;
  std::shared_ptr<core::IClientInfo> client_;
};

// The popup scene's bindings; the scene's root view binds views::IRouletteView before it runs.
struct RouletteSceneInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards::wheel
