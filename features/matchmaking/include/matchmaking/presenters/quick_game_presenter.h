#pragma once
// The pregame screen's presenter: shows the pregame model in the screen's passive views and
// turns every control into a pregame signal. Initialised by the scene container; Dispose()
// only ends the subscriptions (presses are ignored until the next Initialize()). Frame loop
// only.
//
// Initialisation applies every model value once, in this order: Updated (bet cards),
// PlayersCount (rewards scaled, bet cards, mode preset), VsFriends, the three plain mode flags,
// kozel, pairs, IsConnecting, the advert cooldown (a cooldown at 0 while no advert game is
// available asks the server again), advert readiness, advert game availability,
// FinalScoresUpdated (drop-down rebuilt and closed). The advert parts always address card 0.

#include <memory>
#include <optional>
#include <string>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "matchmaking/commands/update_rewards_command.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/presenters/bet_items.h"
#include "matchmaking/presenters/setup_bets_items.h"
#include "matchmaking/signals/pregame_signals.h"
#include "matchmaking/views/quick_game_view.h"

namespace matchmaking {

class QuickGamePresenter final : public core::DisposablePresenter,
                                 public engine::IInitializable,
                                 public views::IQuickGameViewDelegate {
 public:
  using Inject = engine::Inject<IQuickGamePregameReactive, views::IQuickGameView, IBetItems,
                                engine::SignalBus, UpdateRewardsCommand>;
  // The bus must declare the pregame signals and the play, home and cancel-challenge signals.
  QuickGamePresenter(std::shared_ptr<IQuickGamePregameReactive> pregame,
                     std::shared_ptr<views::IQuickGameView> view,
                     std::shared_ptr<IBetItems> bet_items,
                     std::shared_ptr<engine::SignalBus> signal_bus,
                     std::shared_ptr<UpdateRewardsCommand> update_rewards);
  ~QuickGamePresenter() override;

  void Initialize() override;
  void Dispose() override;

  // The view's presses.
  void OnModeTilePressed(views::GameModeTile tile) override;
  void OnPlayersCountPressed(int count) override;
  void OnFinalScoreHeaderPressed() override;
  void OnFinalScoreOptionPressed(int index) override;
  void OnKozelChoicePressed(int choice) override;
  void OnKozelSettingsPressed() override;
  void OnBackPressed() override;
  void OnPlayVsFriendsPressed() override;

  static constexpr const char* kFinalScoreTitle = "quick_game/float_score_title";

 private:
  template <class T>
  void Watch(const engine::IReadOnlyReactiveProperty<T>& property, std::function<void(T)> f);

  void UpdateModePreset();
  void ShowVariant(GameVariant variant);
  void SetPairsMode(bool pairs);
  void SelectKozelMode(bool selected);
  void UpdateButtonsState(bool requesting);
  void OnWatchAdCooldown(int seconds);
  void OnFinalScoresUpdated();
  void HideFloatScoreView();
  void SelectFinalScore(int index);
  void SelectMode(SelectModeSignal& signal);

  std::shared_ptr<IQuickGamePregameReactive> pregame_;
  std::shared_ptr<views::IQuickGameView> view_;
  std::shared_ptr<IBetItems> bet_items_;
  std::shared_ptr<UpdateRewardsCommand> update_rewards_;
  SetupBetsItems setup_bets_items_;
  bool active_ = false;
  bool list_open_ = false;
  std::size_t option_count_ = 0;
  std::optional<GameVariant> shown_variant_;

  SelectModeSignal draw_{std::string(ModeName(GameVariant::Draw)), true};
  SelectModeSignal all_fives_{std::string(ModeName(GameVariant::AllFives)), true};
  SelectModeSignal block_{std::string(ModeName(GameVariant::Block)), true};
  SelectModeSignal kozel_{std::string(ModeName(GameVariant::Kozel)), true};
  SetPairsKozelModeSignal four_players_{false};
  SetPairsKozelModeSignal partners_{true};
  SelectPlayersCountSignal two_players_count_{2};
  SelectPlayersCountSignal four_players_count_{4};
  SetBetSignal set_bet_;
  SelectFinalScoreSignal select_final_score_;
  UpdatePlayForAdSignal update_play_for_ad_;
  ShowRewardedAdForTrainingSignal show_rewarded_ad_;
};

}  // namespace matchmaking
