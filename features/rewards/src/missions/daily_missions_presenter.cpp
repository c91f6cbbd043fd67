/*
 * Mirrors the daily missions model onto its view and turns presses into signals. Initialize
 * subscribes to the model's list and then adds the missions already in it; from then on add,
 * remove and reset events keep rows_ in the same order as the model, so one index serves the
 * model, rows_ and the view. Each row follows its own mission's flags until it is destroyed. The
 * reset timer is subscribed separately, through BindTimer and UnbindTimer, so it can stop while
 * the rows live on.
 */
#include "rewards/missions/daily_missions_presenter.h"

#include <chrono>

#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "rewards/missions/missions_signals.h"

namespace rewards {

using core::LocalizationManager;

// The division guards against a requirement of zero or less by returning 0. The result is not
// limited to 1: 3 of 4 gives 0.75, while 5 of 4 gives 1.25.
float ProgressFraction(int current, int required) {
  if (required <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(current) / static_cast<double>(required));
}

// Active, and a value outside the enum, leaves the switch and ends at the final return. With no
// default label, a compiler can still warn about a newly added state.
views::MissionRowStatus RowStatusOf(DailyMissionState state) {
  switch (state) {
    case DailyMissionState::Completed:
      return views::MissionRowStatus::Completed;
    case DailyMissionState::Locked:
      return views::MissionRowStatus::Locked;
    case DailyMissionState::Active:
      break;
  }
  return views::MissionRowStatus::Active;
}

views::DailyMissionsTexts DailyMissionsTextsInLanguage() {
  auto t = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  // The texts are matched to the fields by position, so this order has to follow the declaration
  // of DailyMissionsTexts.
  return {t("missions/title"),   t("missions/reset_in"), t("missions/back"),
          t("missions/collect"), t("missions/vip_only"), t("more_info")};
}

// One shown mission: the row's presses as signals, the mission's flags on the row. Ends its
// subscriptions (and the row's presses) when destroyed.
class DailyMissionsPresenter::Row final : public views::IMissionRowDelegate {
 public:
  Row(views::IMissionRowView& view, std::shared_ptr<DailyMission> mission,
      std::shared_ptr<engine::SignalBus> bus)
      : view_(view), mission_(std::move(mission)), bus_(std::move(bus)) {
    view_.SetDelegate(this);
    view_.SetDescription(mission_->name);
    view_.SetPreviewImage(mission_->preview);
    view_.SetStatus(RowStatusOf(mission_->state));
    // A mission at 3 of 10 shows the text "3/10" with a fraction of 0.3.
    view_.SetProgress(std::to_string(mission_->current_progress) + "/" +
                          std::to_string(mission_->required_progress),
                      ProgressFraction(mission_->current_progress, mission_->required_progress));
    view_.SetRewardValue(std::to_string(mission_->reward_value));
    // Another kind of reward keeps the icon the row showed before.
    if (mission_->reward_type == core::RewardType::Coins) {
      view_.SetRewardIcon(views::MissionRewardIcon::Coins);
    } else if (mission_->reward_type == core::RewardType::Tickets) {
      view_.SetRewardIcon(views::MissionRewardIcon::Tickets);
    }
    // After the status, so the change button finally follows its flag.
    flags_.Add(mission_->is_change_button_active.Value().Subscribe(
        [this](const bool& shown) { view_.SetChangeButtonShown(shown); }));
    flags_.Add(mission_->is_collecting.Value().Subscribe(
        [this](const bool& waiting) { view_.SetCollecting(waiting); }));
    flags_.Add(mission_->is_changing.Value().Subscribe(
        [this](const bool& waiting) { view_.SetChanging(waiting); }));
  }
  // The flag callbacks capture this row, so they are ended first. The view's row still exists at
  // this point and would otherwise keep a pointer to a destroyed delegate.
  ~Row() override {
    flags_.Dispose();
    view_.SetDelegate(nullptr);
  }
  // The view and the flag callbacks hold this object's address, so a copy would not be connected
  // to either.
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  void OnCollect() override { bus_->Fire(CollectDailyMissionRewardSignal{mission_->id}); }
  // Only asks for the popup. The request to the server is sent later, on ChangeDailyMissionSignal.
  void OnChange() override { bus_->Fire(PopupChangeDailyMissionSignal{mission_->id}); }
  void OnMoreInfo() override { bus_->Fire(core::PromoVipSignal{}); }

  views::IMissionRowView& View() const { return view_; }

 private:
  // Not owned: the view's row must outlive this object, which is why OnRemoved erases here before
  // removing there.
  views::IMissionRowView& view_;
  std::shared_ptr<DailyMission> mission_;
  std::shared_ptr<engine::SignalBus> bus_;
  engine::CompositeDisposable flags_;
};

DailyMissionsPresenter::DailyMissionsPresenter(
    std::shared_ptr<views::IDailyMissionsView> view, std::shared_ptr<DailyMissions> model,
    std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
    std::shared_ptr<engine::SignalBus> bus)
    : core::DisposablePresenter(std::move(bus)),
      view_(std::move(view)),
      model_(std::move(model)),
      overlay_(std::move(overlay)) {}

// Subscriptions end before the rows go, so no model event can reach rows_ while it is being
// emptied. The rows then detach themselves from a view that is still held.
DailyMissionsPresenter::~DailyMissionsPresenter() {
  timer_.Dispose();
  disposables_.Clear();
  rows_.clear();
  view_->SetDelegate(nullptr);
}

void DailyMissionsPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts(DailyMissionsTextsInLanguage());
  auto& missions = model_->Missions();
  disposables_.Add(missions.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<DailyMission>>& added) {
        OnAdded(static_cast<int>(added.index), added.value);
      }));
  disposables_.Add(missions.ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<std::shared_ptr<DailyMission>>& removed) {
        OnRemoved(static_cast<int>(removed.index));
      }));
  disposables_.Add(missions.ObserveReset().Subscribe([this](const engine::Unit&) { OnReset(); }));
  // Subscribed before the rows below exist. An index that arrives too early is out of range and is
  // ignored by the method called.
  disposables_.Add(model_->CollectMissionIndexReactive().Value().Subscribe(
      [this](const int& index) { SetStartPositionForOverlayAnimation(index); }));
  // The missions already listed when the screen is made.
  for (std::size_t i = 0; i < missions.Count(); ++i) OnAdded(static_cast<int>(i), missions[i]);
}

void DailyMissionsPresenter::OnBack() {
  signal_bus_->Fire(core::HomeSignal{});
}

// Clearing first keeps a single subscription even when the scene is activated twice without a
// deactivation in between.
void DailyMissionsPresenter::BindTimer() {
  timer_.Clear();
  timer_.Add(model_->TimerToResetReactive().Value().Subscribe([this](const int& seconds) {
    view_->SetTimerText(core::utils::TimerTextFormatter(std::chrono::seconds(seconds)));
  }));
}

void DailyMissionsPresenter::UnbindTimer() {
  timer_.Clear();
}

void DailyMissionsPresenter::OnAdded(int index, const std::shared_ptr<DailyMission>& mission) {
  // An index outside the list becomes an append: with 3 rows, both 5 and -1 turn into 3. The
  // clamped value is used for the view and for rows_, which keeps the two aligned.
  if (index < 0 || index > static_cast<int>(rows_.size())) index = static_cast<int>(rows_.size());
  views::IMissionRowView& view = view_->InsertRow(index);
  rows_.insert(rows_.begin() + index, std::make_unique<Row>(view, mission, signal_bus_));
}

void DailyMissionsPresenter::OnRemoved(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // The row is destroyed while its view still exists, because its destructor calls that view.
  // Swapping these two steps would make it use a removed row.
  rows_.erase(rows_.begin() + index);
  view_->RemoveRow(index);
}

// Goes through OnRemoved so that the view's rows disappear too, working from the back so that the
// remaining indexes do not shift.
void DailyMissionsPresenter::OnReset() {
  while (!rows_.empty()) OnRemoved(static_cast<int>(rows_.size()) - 1);
}

void DailyMissionsPresenter::SetStartPositionForOverlayAnimation(int index) {
  // An index without a row leaves the previous start position in place.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  overlay_->StartPosition = rows_[static_cast<std::size_t>(index)]->View().CollectIconPosition();
}

}  // namespace rewards
