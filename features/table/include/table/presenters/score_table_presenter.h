#pragma once
// The round scoreboard: one column per player (the local player first, then the seats in
// order), one row per round the local player's list holds, the totals and the win line
// (reaching the score loses in the kozel variants, which also show memory scores in brackets).
// Rows are recycled, so a row's cells are always computed from the models when the list asks.
// An opponent's score that arrives after the local one reloads its row and the totals, so the
// board never shows a stale 0 until the next round. Frame loop only; subscriptions end with
// Dispose().

#include "core/presenters/disposable_presenter.h"
#include "engine/initializable.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/views/round_end_view.h"

namespace game {

class ScoreTablePresenter final : public core::DisposablePresenter,
                                  public engine::IInitializable,
                                  public views::IScoreboardViewDelegate {
 public:
  ScoreTablePresenter(IPlayersReactive& players, const IRoomDataReactive& room,
                      views::IScoreboardView& view);
  void Initialize() override;
  void Dispose() override;
  // Leaving the table hides the board.
  void Hide();

  views::ScoreRow RowAt(int index) override;

 private:
  IPlayerReactive* Column(int column);
  int Columns() const;
  void OnRoundCountChanged(int count);
  void UpdateTotals();
  void UpdateWinLine();

  IPlayersReactive& players_;
  const IRoomDataReactive& room_;
  views::IScoreboardView& view_;
};

}  // namespace game
