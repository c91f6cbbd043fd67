#pragma once
// The results screen's presenter: binds the game-over model to the passive results view and
// turns the player's presses into the results scene's signals. Frame loop only.
//
// Initialize subscribes, in this order: the result (header), the entry animation (reset and
// play when it starts; the buttons on every value), the rows added and reset, the cashback won,
// the delegate, the connecting loader of play again and of the tournament button, the local
// player's readiness (the rematch loader), the activation of "GameOver" (the new-game button),
// and the cashback's offered and shown flags (the buttons). Rows keep their own subscriptions
// (readiness and presence of their table player), ended on every reset of the rows.

#include <memory>
#include <tuple>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "core/records/game_creation.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "results/model/game_over.h"
#include "results/signals/results_signals.h"
#include "results/views/game_over_view.h"
#include "table/api/players.h"

namespace results {

// The view data of the rules below, kept apart so tests can name them.
views::GameOverHeader HeaderFor(int result);
views::NewGameButtons ChooseNewGameButtons(bool vs_friends, bool tournament_room, int bet);
views::PlayerRow RowFor(const GameOverPlayer& player);
// Hidden while the wheel is pending (offered and not yet shown); otherwise shown once the entry
// animation is over.
bool ButtonsShown(bool is_animating, bool has_cashback, bool cashback_shown);
// Declined when the player has left the room, else ready when ready, else hidden.
views::RematchState RematchStateFor(bool has_left_room, bool is_ready);
views::RematchBackground RematchBackgroundFor(bool is_local, int place);
int TournamentStyle(int boost);

class GameOverPresenter final : public core::DisposablePresenter,
                                public engine::IInitializable,
                                public views::IGameOverViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::IGameOverView, IGameOverReactive,
                                game::IPlayersReactive, game::IRoomData, core::IGameCreation>;
  GameOverPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                    std::shared_ptr<views::IGameOverView> view,
                    std::shared_ptr<IGameOverReactive> model,
                    std::shared_ptr<game::IPlayersReactive> players,
                    std::shared_ptr<game::IRoomData> room,
                    std::shared_ptr<core::IGameCreation> game_creation);
  ~GameOverPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnMoveToLobbyPressed() override;
  void OnPlayAgainPressed() override;
  void OnTournamentPressed() override;
  void OnRematchPressed() override;
  void OnAddFriendPressed(int row) override;

 private:
  void UpdateButtons();
  void ChooseNewGameButton();
  void FillRow(std::size_t index, const std::shared_ptr<GameOverPlayer>& player);
  void ClearRows();
  void ShowRematchState(int row);
  void ShowCashback(int value);
  views::RematchMessage CurrentRematchMessage();

  std::shared_ptr<views::IGameOverView> view_;
  std::shared_ptr<IGameOverReactive> model_;
  std::shared_ptr<game::IPlayersReactive> players_;
  std::shared_ptr<game::IRoomData> room_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  // The rows shown, by view row; null where none is shown.
  std::vector<std::shared_ptr<GameOverPlayer>> rows_;
  engine::CompositeDisposable row_subscriptions_;
  PlayAgainSignal play_again_;
  RematchWithFriendsSignal rematch_;
  MoveToTournamentSignal tournament_;
  AddFriendSignal add_friend_;
};

}  // namespace results
