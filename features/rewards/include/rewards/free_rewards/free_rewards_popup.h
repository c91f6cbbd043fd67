#pragma once
// The free-rewards popup "FreeRewards_Popup": the ladder's rungs mirroring the model (one rung
// view per rung, parked again when the ladder is replaced), each rung's look from its state,
// the reset timer or the call to action, the popup's own balances (the rewards fly into them
// while it is shown), and the two daily-bonus rows with their collect buttons, spinners,
// countdowns and the VIP row's info button. Frame loop only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/reward.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "rewards/api/daily_bonus.h"
#include "rewards/api/free_rewards.h"
#include "rewards/views/free_rewards/free_rewards_popup_view.h"

namespace rewards {

// A ready rung's collect button.
struct CollectFreeRewardSignal {};
// A daily-bonus row's collect button: 0 the normal row, 1 the VIP row.
struct CollectDailyBonusRewardSignal {
  std::int32_t index = 0;
};

// The rung's look for its state.
views::RungLook RungLookOf(core::RewardState state);
// The picture shown when a rung's or row's own one is missing.
const char* DefaultPreviewOf(core::RewardType type);

views::FreeRewardsTexts FreeRewardsTextsInLanguage();

class FreeRewardsPopupPresenter final : public core::DisposablePresenter,
                                        public engine::IInitializable,
                                        public views::IFreeRewardsPopupViewDelegate {
 public:
  using Inject =
      engine::Inject<views::IFreeRewardsPopupView, FreeRewards, core::IReactivePlayerGlobalData,
                     core::overlay_animation::OverlayAnimationData, IDailyBonusReactive,
                     engine::SignalBus>;
  FreeRewardsPopupPresenter(std::shared_ptr<views::IFreeRewardsPopupView> view,
                            std::shared_ptr<FreeRewards> model,
                            std::shared_ptr<core::IReactivePlayerGlobalData> player,
                            std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
                            std::shared_ptr<IDailyBonusReactive> bonus,
                            std::shared_ptr<engine::SignalBus> bus);
  ~FreeRewardsPopupPresenter() override;

  void Initialize() override;
  void OnClose() override;

  // While the popup is shown: the three countdowns' texts.
  void BindTimers();
  void UnbindTimers();
  // While the popup is shown the rewards fly into its own balances.
  void SetFinishPositionForOverlayAnimation();
  void AnimateBalance(core::RewardType type, int add_value, int new_value);

 private:
  class Rung;
  class BonusRow;
  void OnRewardAdded(const std::shared_ptr<core::FreeReward>& reward);
  void OnRewardsReset();
  void SetStartPositionForOverlayAnimation(int index);

  std::shared_ptr<views::IFreeRewardsPopupView> view_;
  std::shared_ptr<FreeRewards> model_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay_;
  std::shared_ptr<IDailyBonusReactive> bonus_;
  std::vector<std::unique_ptr<Rung>> rungs_;  // in ladder order, as the view's rungs
  std::vector<std::unique_ptr<BonusRow>> rows_;
  engine::CompositeDisposable timers_;
};

// The popup scene's installer; the scene's root view binds IFreeRewardsPopupView before it
// runs. The lobby loads and activates the scene and has left its own context; closing gives it
// back.
struct FreeRewardsPopupInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards
