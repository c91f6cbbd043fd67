/*
 * Shows the free-rewards popup: the ladder of rungs, the two daily-bonus rows, the balances and
 * the timers. The presenter subscribes to the models and pushes each change to the view, while
 * Rung and BonusRow turn presses into signals that the installer routes to commands. Timer texts
 * are bound only between the scene's activation and deactivation. The presenter also writes start
 * and finish positions into the shared overlay data, which tells a reward's flight where to begin
 * and end.
 */
#include "rewards/free_rewards/free_rewards_popup.h"

#include <chrono>
#include <string>

#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "core/utils/timer_text.h"
#include "engine/task.h"
#include "rewards/daily_bonus/daily_bonus_commands.h"
#include "rewards/free_rewards/free_reward_commands.h"
#include "wire/messaging/network_event_runner.h"

namespace rewards {

using core::LocalizationManager;

// Ready and Unavailable both show the collect button, but only Ready enables it. Vip shows the
// more-info button instead, and is greyed like Unavailable.
views::RungLook RungLookOf(core::RewardState state) {
  using core::RewardState;
  views::RungLook look;
  look.collected_mark = state == RewardState::Collected;
  look.button_shown = state == RewardState::Ready || state == RewardState::Unavailable;
  look.button_ready = state == RewardState::Ready;
  look.vip = state == RewardState::Vip;
  look.more_info = state == RewardState::Vip;
  look.grey = state == RewardState::Vip || state == RewardState::Unavailable;
  return look;
}

// Every type other than coins falls back to the tickets picture.
const char* DefaultPreviewOf(core::RewardType type) {
  return type == core::RewardType::Coins ? "Shop/coins_default" : "Shop/tickets_default";
}

// The values fill the struct by position, so their order must follow its fields.
views::FreeRewardsTexts FreeRewardsTextsInLanguage() {
  auto t = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  return {t("free_rewards/title"),   t("free_rewards/call_to_action"), t("free_rewards/next_in"),
          t("free_rewards/collect"), t("free_rewards/collected"),      t("more_info"),
          t("daily_bonus/title"),    t("daily_bonus/vip_title"),       t("daily_bonus/next_in")};
}

namespace {

std::string TimeText(int seconds) {
  return core::utils::TimerTextFormatter(std::chrono::seconds(seconds));
}

}  // namespace

// One shown rung: its presses as signals, its state as its look. Ends both (and the view's
// presses) when destroyed.
class FreeRewardsPopupPresenter::Rung final : public views::IRungDelegate {
 public:
  // Hands its own address to the view and to the subscription, so it must stay in place while it
  // lives; the presenter therefore holds rungs by unique_ptr.
  Rung(views::IRungView& view, const std::shared_ptr<core::FreeReward>& reward, int index,
       std::shared_ptr<engine::SignalBus> bus)
      : view_(view), bus_(std::move(bus)) {
    view_.SetDelegate(this);
    view_.SetValue(std::to_string(reward->Value()));
    view_.SetPreviewImage(reward->Preview(), DefaultPreviewOf(reward->RewardType()));
    // Shown counting from one: index 0 reads as 1.
    view_.SetPosition(std::to_string(index + 1));
    state_ = reward->RewardStateReactive().Value().Subscribe(
        [this](const core::RewardState& state) { view_.SetLook(RungLookOf(state)); });
  }
  // Detaches from the view, which outlives the rung and would otherwise keep a pointer to a
  // destroyed delegate.
  ~Rung() override {
    state_.Dispose();
    view_.SetDelegate(nullptr);
  }
  Rung(const Rung&) = delete;
  Rung& operator=(const Rung&) = delete;

  // Carries no index, because the command takes the rung at the model's current level, whichever
  // rung was pressed.
  void OnCollect() override { bus_->Fire(CollectFreeRewardSignal{}); }
  void OnMoreInfo() override { bus_->Fire(core::PromoVipSignal{}); }
  views::IRungView& View() const { return view_; }

 private:
  views::IRungView& view_;
  std::shared_ptr<engine::SignalBus> bus_;
  engine::Disposable state_;
};

// One daily-bonus row's presses as signals.
class FreeRewardsPopupPresenter::BonusRow final : public views::IBonusRowDelegate {
 public:
  // The index is sent with each collect press, so the command can tell the normal bonus from the
  // VIP one.
  BonusRow(views::IBonusRowView& view, std::int32_t index, std::shared_ptr<engine::SignalBus> bus)
      : view_(view), index_(index), bus_(std::move(bus)) {
    view_.SetDelegate(this);
  }
  ~BonusRow() override { view_.SetDelegate(nullptr); }
  BonusRow(const BonusRow&) = delete;
  BonusRow& operator=(const BonusRow&) = delete;

  void OnCollect() override { bus_->Fire(CollectDailyBonusRewardSignal{index_}); }
  void OnVipInfo() override { bus_->Fire(core::PromoVipSignal{}); }

 private:
  views::IBonusRowView& view_;
  std::int32_t index_;
  std::shared_ptr<engine::SignalBus> bus_;
};

FreeRewardsPopupPresenter::FreeRewardsPopupPresenter(
    std::shared_ptr<views::IFreeRewardsPopupView> view, std::shared_ptr<FreeRewards> model,
    std::shared_ptr<core::IReactivePlayerGlobalData> player,
    std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
    std::shared_ptr<IDailyBonusReactive> bonus, std::shared_ptr<engine::SignalBus> bus)
    : core::DisposablePresenter(std::move(bus)),
      view_(std::move(view)),
      model_(std::move(model)),
      player_(std::move(player)),
      overlay_(std::move(overlay)),
      bonus_(std::move(bonus)) {}

// Subscriptions end before the rungs and rows are destroyed, since their callbacks reach into both
// the view and the rung list. The view's delegate goes last.
FreeRewardsPopupPresenter::~FreeRewardsPopupPresenter() {
  timers_.Dispose();
  disposables_.Clear();
  rungs_.clear();
  rows_.clear();
  view_->SetDelegate(nullptr);
}

// Connects the view to the models, then adds the rungs that already exist. Later additions arrive
// through the add event and take the same path, OnRewardAdded.
void FreeRewardsPopupPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts(FreeRewardsTextsInLanguage());
  disposables_.Add(model_->RewardIndexReactive().Value().Subscribe(
      [this](const int& index) { SetStartPositionForOverlayAnimation(index); }));
  auto& rewards = model_->Rewards();
  disposables_.Add(rewards.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<core::FreeReward>>& added) {
        OnRewardAdded(added.value);
      }));
  // A new settings reply clears the ladder before refilling it, which arrives here as a reset
  // followed by one add per rung.
  disposables_.Add(
      rewards.ObserveReset().Subscribe([this](const engine::Unit&) { OnRewardsReset(); }));
  disposables_.Add(model_->IsTimerRunning().Value().Subscribe(
      [this](const bool& running) { view_->SetTimerActivity(running); }));
  // Plain balance updates pass false and are set without animation; AnimateBalance is the one that
  // passes true.
  disposables_.Add(player_->CoinsBalanceReactive().Value().Subscribe(
      [this](const int& coins) { view_->SetBalance(views::PopupBalance::Coins, coins, false); }));
  disposables_.Add(player_->TicketsBalanceReactive().Value().Subscribe([this](const int& tickets) {
    view_->SetBalance(views::PopupBalance::Tickets, tickets, false);
  }));

  // The daily-bonus rows: 0 the normal one, 1 the VIP one.
  views::IBonusRowView& normal = view_->BonusRow(kNormalBonusRow);
  views::IBonusRowView& vip = view_->BonusRow(kVipBonusRow);
  rows_.push_back(std::make_unique<BonusRow>(normal, kNormalBonusRow, signal_bus_));
  rows_.push_back(std::make_unique<BonusRow>(vip, kVipBonusRow, signal_bus_));
  normal.SetVipInfoShown(false);
  // The VIP offer on the second row shows only while the player has no VIP time left.
  disposables_.Add(player_->VipTimerReactive().Value().Subscribe(
      [&vip](const int& seconds) { vip.SetVipInfoShown(seconds <= 0); }));
  // Wires one row to its five properties, so the normal and VIP rows behave alike and differ only
  // in the look flag. The callbacks refer to the row itself, not to this lambda's parameter, and
  // so remain valid after Initialize returns.
  auto bind_row = [this](views::IBonusRowView& row, bool is_vip,
                         const IDailyBonusReactive::Property<bool>& running,
                         const IDailyBonusReactive::Property<bool>& requesting,
                         const IDailyBonusReactive::Property<core::RewardType>& type,
                         const IDailyBonusReactive::Property<int>& value) {
    // A running timer means the bonus has been taken, so the row is ready exactly when the timer
    // is not running.
    disposables_.Add(running.Value().Subscribe([&row](const bool& on) { row.SetReady(!on); }));
    disposables_.Add(requesting.Value().Subscribe([this, &row](const bool& waiting) {
      // The reply's reward flies from this row.
      overlay_->StartPosition = row.PreviewPosition();
      row.SetRequesting(waiting);
    }));
    // The look and picture are set again with each reward type, as the bonus has no preview of its
    // own and uses the default for its type.
    disposables_.Add(type.Value().Subscribe([&row, is_vip](const core::RewardType& kind) {
      row.SetVipLook(is_vip);
      row.SetPreviewImage(DefaultPreviewOf(kind));
    }));
    disposables_.Add(value.Value().Subscribe(
        [&row](const int& amount) { row.SetValue(std::to_string(amount)); }));
  };
  bind_row(normal, false, bonus_->IsTimerRunningReactive(), bonus_->IsRequestingReactive(),
           bonus_->RewardTypeReactive(), bonus_->RewardValueReactive());
  bind_row(vip, true, bonus_->IsVipTimerRunningReactive(), bonus_->IsVipRequestingReactive(),
           bonus_->VipRewardTypeReactive(), bonus_->VipRewardValueReactive());

  // The rungs already in the ladder when the popup is made.
  for (const auto& reward : rewards.Items()) OnRewardAdded(reward);
}

// Takes the same road as the hardware back button, so both ways of closing end in the one
// ClosePopupCommand.
void FreeRewardsPopupPresenter::OnClose() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

// Clears first, so a second activation without a deactivation between does not leave two
// subscriptions per timer.
void FreeRewardsPopupPresenter::BindTimers() {
  timers_.Clear();
  timers_.Add(model_->TimerToResetReactive().Value().Subscribe(
      [this](const int& seconds) { view_->ShowTimer(TimeText(seconds)); }));
  timers_.Add(bonus_->TimerToResetReactive().Value().Subscribe([this](const int& seconds) {
    view_->BonusRow(kNormalBonusRow).SetTimerText(TimeText(seconds));
  }));
  timers_.Add(bonus_->VipTimerToResetReactive().Value().Subscribe([this](const int& seconds) {
    view_->BonusRow(kVipBonusRow).SetTimerText(TimeText(seconds));
  }));
}

// Clear rather than Dispose, so the group can be filled again at the next activation.
void FreeRewardsPopupPresenter::UnbindTimers() {
  timers_.Clear();
}

// Called on scene activation, so the icon positions are read from a popup that is on screen.
void FreeRewardsPopupPresenter::SetFinishPositionForOverlayAnimation() {
  overlay_->CoinsFinalPosition = view_->BalanceIconPosition(views::PopupBalance::Coins);
  overlay_->TicketsFinalPosition = view_->BalanceIconPosition(views::PopupBalance::Tickets);
}

// The added amount is not needed, because the view is given the final balance. Types other than
// tickets go to the coins counter.
void FreeRewardsPopupPresenter::AnimateBalance(core::RewardType type, int, int new_value) {
  view_->SetBalance(
      type == core::RewardType::Tickets ? views::PopupBalance::Tickets : views::PopupBalance::Coins,
      new_value, true);
}

// The index is the number of rungs so far, which matches the ladder's own order as long as every
// reset empties this list too.
void FreeRewardsPopupPresenter::OnRewardAdded(const std::shared_ptr<core::FreeReward>& reward) {
  const int index = static_cast<int>(rungs_.size());
  rungs_.push_back(std::make_unique<Rung>(view_->AddRung(), reward, index, signal_bus_));
}

void FreeRewardsPopupPresenter::OnRewardsReset() {
  // The rungs go before the views are parked, so each one detaches from its view first.
  rungs_.clear();
  view_->ParkRungs();
}

// Ignores an index outside the shown rungs, including the -1 that the collect command sets just
// before the real one.
void FreeRewardsPopupPresenter::SetStartPositionForOverlayAnimation(int index) {
  if (index < 0 || index >= static_cast<int>(rungs_.size())) return;
  overlay_->StartPosition = rungs_[static_cast<std::size_t>(index)]->View().IconPosition();
}

namespace {

// Binds a command together with the runner that listens on the network hub for it. Both are
// singles, and the runner gets the same command instance that the container gives to others.
template <class T>
void BindRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<T>;
  container.Bind<T>().AsSingle();
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
  });
}

}  // namespace

// Sets up the popup's objects and routes its signals. Scene signals are compared by name, because
// the same signal types are fired for other scenes as well.
void FreeRewardsPopupInstaller::InstallBindings(engine::Container& container) {
  using core::utils::DeclareAndBind;
  const std::string scene(core::SceneNames::Popup_FreeRewards);
  // A fallback for containers without an advert provider; an existing binding is kept.
  if (!container.HasBinding<core::IShowRewardedAd>()) {
    container.Bind<core::IShowRewardedAd, core::UnavailableRewardedAd>().AsSingle();
  }
  // NonLazy creates the presenter without waiting for someone to ask for it. It is bound as itself
  // too, since the signal handlers below resolve the concrete class.
  container.BindInterfacesAndSelfTo<FreeRewardsPopupPresenter>().AsSingle().NonLazy();
  container.Bind<CollectFreeRewardCommand>().AsSingle();
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_Rewards, scene);
  container.Bind<CollectDailyBonusRewardCommand>().AsSingle();
  BindRunner<HandleCollectDailyBonusRewardCommand>(container);

  // The handlers keep this raw pointer and resolve through it when a signal fires, so the
  // container must outlive its signal bindings.
  auto* owner = &container;
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToFunction([owner](core::SceneActivatedSignal&) {
        auto presenter = owner->Resolve<FreeRewardsPopupPresenter>();
        presenter->BindTimers();
        presenter->SetFinishPositionForOverlayAnimation();
      });
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When([scene](const core::SceneDeactivatedSignal& s) { return s.SceneName() == scene; })
      .ToFunction([owner](core::SceneDeactivatedSignal&) {
        owner->Resolve<FreeRewardsPopupPresenter>()->UnbindTimers();
      });
  DeclareAndBind<CollectFreeRewardSignal>(container)
      .ToMethod<CollectFreeRewardCommand>(
          [](CollectFreeRewardCommand& c, CollectFreeRewardSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupCommand>(
          [](core::ClosePopupCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
  // Fired by CollectFreeRewardCommand after a finished advert, with the balance it worked out
  // beforehand.
  container.BindSignal<core::BalanceAnimationSignal>().ToFunction(
      [owner](core::BalanceAnimationSignal& s) {
        owner->Resolve<FreeRewardsPopupPresenter>()->AnimateBalance(s.reward_type, s.add_value,
                                                                    s.new_value);
      });
  DeclareAndBind<CollectDailyBonusRewardSignal>(container)
      .ToMethod<CollectDailyBonusRewardCommand>(
          [](CollectDailyBonusRewardCommand& c, CollectDailyBonusRewardSignal& s) {
            c.Run(s.index);
          })
      .FromResolve();
}

}  // namespace rewards
