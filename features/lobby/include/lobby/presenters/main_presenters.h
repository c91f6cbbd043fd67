#pragma once
// The presenters of the home tab "Lobby_Main". Frame loop only; each subscribes in Initialize()
// and ends its subscriptions in Dispose(). Every button runs its lobby action through the gate
// with the pressed button, which stays disabled while the action runs.
//
//   LobbyMainContentPresenter     Duel -> QuickGame, Tournament, DailyChest, Roulette (the
//                                 Private button has no action)
//   FreeRewardsButtonPresenter    the free rewards' countdown; -> FreeRewards
//   DailyMissionsButtonPresenter  the daily missions' countdown; -> DailyMissions
//   VIPButtonPresenter            the player's VIP time; -> Vip
//   ProfilePresenter              name; experience bar and text (refilled from empty on each
//                                 change); level; avatar; balances (not animated); Profile,
//                                 Friends, Mail, Settings, and both top-ups -> Shop

#include <memory>
#include <string>

#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "lobby/actions/button_lobby_action.h"
#include "lobby/views/main_view.h"
#include "rewards/api/daily_missions.h"
#include "rewards/api/free_rewards.h"

namespace lobby {

using rewards::DailyMissions;
using rewards::FreeRewards;

// The experience bar: the share of the level done (0 when the next level needs nothing) and
// its text in short amounts ("1.2K/2K").
struct ExperienceProgress {
  double fraction = 0.0;
  std::string text;
};
ExperienceProgress MakeExperienceProgress(int exp_on_level, int exp_to_next_level);

// The home tab's fixed texts in the current language.
views::MainTexts MainTextsInLanguage();
// The level line: "Level 27" ("-" before the level is known).
std::string LevelText(const std::string& level);

// The initials the avatar shows until a picture exists: the first letters of the first two
// words, upper-cased ("?" for an empty name).
std::string AvatarInitials(const std::string& name);

// A presenter whose buttons run gate actions.
class MainButtonsPresenter : public core::DisposablePresenter,
                             public engine::IInitializable,
                             public views::IMainDelegate {
 public:
  MainButtonsPresenter(std::shared_ptr<views::IMainView> view, std::shared_ptr<ILobbyActions> gate)
      : view_(std::move(view)), gate_(gate), action_(std::move(gate)) {}
  void OnMainButtonPressed(views::MainButton button) override;

 protected:
  // The gate's action for a button; null for a button without one.
  virtual std::function<engine::Task<void>(engine::CancellationToken)> ActionOf(
      views::MainButton button) = 0;
  void Claim(views::MainButton button) { view_->SetDelegate(button, this); }

  std::shared_ptr<views::IMainView> view_;
  std::shared_ptr<ILobbyActions> gate_;
  ButtonLobbyAction action_;
};

class LobbyMainContentPresenter final : public MainButtonsPresenter {
 public:
  using Inject = engine::Inject<views::IMainView, ILobbyActions>;
  using MainButtonsPresenter::MainButtonsPresenter;
  void Initialize() override;

 protected:
  std::function<engine::Task<void>(engine::CancellationToken)> ActionOf(
      views::MainButton button) override;
};

// A countdown button: the seconds as a timer text, the timer shown while it runs; a press runs
// its lobby action. `Source` names the model, the item and button, the two timer values and the
// action (the three below; the members are instantiated for them in the .cpp).
template <class Source>
class CountdownButtonPresenter final : public MainButtonsPresenter {
 public:
  using Model = typename Source::Model;
  using Inject = engine::Inject<Model, views::IMainView, ILobbyActions>;
  CountdownButtonPresenter(std::shared_ptr<Model> model, std::shared_ptr<views::IMainView> view,
                           std::shared_ptr<ILobbyActions> gate)
      : MainButtonsPresenter(std::move(view), std::move(gate)), model_(std::move(model)) {}
  void Initialize() override;

 protected:
  std::function<engine::Task<void>(engine::CancellationToken)> ActionOf(
      views::MainButton button) override;

 private:
  std::shared_ptr<Model> model_;
};

struct FreeRewardsCountdown {
  using Model = FreeRewards;
  static constexpr views::CountdownItem kItem = views::CountdownItem::FreeRewards;
  static constexpr views::MainButton kButton = views::MainButton::FreeRewards;
  static constexpr auto kAction = &ILobbyActions::FreeRewards;
  static const engine::IReadOnlyReactiveProperty<int>& Seconds(Model& m) {
    return m.TimerToResetReactive();
  }
  static const engine::IReadOnlyReactiveProperty<bool>& Running(Model& m) {
    return m.IsTimerRunning();
  }
};
struct DailyMissionsCountdown {
  using Model = DailyMissions;
  static constexpr views::CountdownItem kItem = views::CountdownItem::DailyMissions;
  static constexpr views::MainButton kButton = views::MainButton::DailyMissions;
  static constexpr auto kAction = &ILobbyActions::DailyMissions;
  static const engine::IReadOnlyReactiveProperty<int>& Seconds(Model& m) {
    return m.TimerToResetReactive();
  }
  static const engine::IReadOnlyReactiveProperty<bool>& Running(Model& m) {
    return m.IsTimerRunning();
  }
};
struct VipCountdown {
  using Model = core::IReactivePlayerGlobalData;
  static constexpr views::CountdownItem kItem = views::CountdownItem::Vip;
  static constexpr views::MainButton kButton = views::MainButton::Vip;
  static constexpr auto kAction = &ILobbyActions::Vip;
  static const engine::IReadOnlyReactiveProperty<int>& Seconds(Model& m) {
    return m.VipTimerReactive();
  }
  static const engine::IReadOnlyReactiveProperty<bool>& Running(Model& m) {
    return m.IsVipTimerRunningReactive();
  }
};
using FreeRewardsButtonPresenter = CountdownButtonPresenter<FreeRewardsCountdown>;
using DailyMissionsButtonPresenter = CountdownButtonPresenter<DailyMissionsCountdown>;
using VIPButtonPresenter = CountdownButtonPresenter<VipCountdown>;

class ProfilePresenter final : public MainButtonsPresenter {
 public:
  using Inject = engine::Inject<core::IReactivePlayerGlobalData, views::IMainView, ILobbyActions>;
  ProfilePresenter(std::shared_ptr<core::IReactivePlayerGlobalData> player,
                   std::shared_ptr<views::IMainView> view, std::shared_ptr<ILobbyActions> gate)
      : MainButtonsPresenter(std::move(view), std::move(gate)), player_(std::move(player)) {}
  void Initialize() override;
  // Level "-", progress "-/-", the bar empty.
  void ResetLevelAndProgress();

 protected:
  std::function<engine::Task<void>(engine::CancellationToken)> ActionOf(
      views::MainButton button) override;

 private:
  void ShowProgress();
  void ShowAvatar();

  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
};

}  // namespace lobby
