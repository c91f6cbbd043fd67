#pragma once
// The missions screen's presenter: one row per listed mission, kept in step with the model's
// list (an addition places a row at its index, a removal takes that row away, a reset takes
// every row away), the rows' buttons turned into the screen's signals, the reward flight's
// start at the collected row, the reset timer while the screen is shown. Frame loop only.
//
// A row follows its mission's change, collecting and changing flags for as long as it shows
// that mission. Progress with nothing required shows an empty bar.

#include <memory>
#include <string>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "rewards/api/daily_missions.h"
#include "rewards/views/missions/daily_missions_view.h"

namespace rewards {

// The bar's fill for a mission's progress: 0 when nothing is required.
float ProgressFraction(int current, int required);
// The row's look for a mission's state.
views::MissionRowStatus RowStatusOf(DailyMissionState state);

// The screen's texts in the player's language.
views::DailyMissionsTexts DailyMissionsTextsInLanguage();

class DailyMissionsPresenter final : public core::DisposablePresenter,
                                     public engine::IInitializable,
                                     public views::IDailyMissionsViewDelegate {
 public:
  using Inject = engine::Inject<views::IDailyMissionsView, DailyMissions,
                                core::overlay_animation::OverlayAnimationData, engine::SignalBus>;
  DailyMissionsPresenter(std::shared_ptr<views::IDailyMissionsView> view,
                         std::shared_ptr<DailyMissions> model,
                         std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
                         std::shared_ptr<engine::SignalBus> bus);
  ~DailyMissionsPresenter() override;

  void Initialize() override;
  void OnBack() override;
  // While the screen is shown: the reset timer's text.
  void BindTimer();
  void UnbindTimer();

 private:
  class Row;
  void OnAdded(int index, const std::shared_ptr<DailyMission>& mission);
  void OnRemoved(int index);
  void OnReset();
  void SetStartPositionForOverlayAnimation(int index);

  std::shared_ptr<views::IDailyMissionsView> view_;
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay_;
  std::vector<std::unique_ptr<Row>> rows_;  // in list order, as the view's rows
  engine::CompositeDisposable timer_;
};

}  // namespace rewards
