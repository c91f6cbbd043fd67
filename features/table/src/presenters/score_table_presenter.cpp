/*
 * Keeps the scoreboard in step with the players' round scores, memory scores and the room's rules.
 * Rows are pulled: the presenter announces a row count or a reload, and RowAt builds the content
 * from the live lists. Totals, names and the win line are pushed to the view. The local player's
 * list sets the number of rows, and the other columns follow it.
 */
#include "table/presenters/score_table_presenter.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace game {
namespace {

bool IsKozel(const std::string& mode) {
  return mode == "kozel" || mode == "pair_kozel";
}

// An index past the end reads as 0, since another player's list, or the memory list, may still be
// shorter than the local one.
int At(const engine::IReadOnlyReactiveCollection<int>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.Count()
             ? list[static_cast<std::size_t>(index)]
             : 0;
}

}  // namespace

ScoreTablePresenter::ScoreTablePresenter(IPlayersReactive& players, const IRoomDataReactive& room,
                                         views::IScoreboardView& view)
    : players_(players), room_(room), view_(view) {}

void ScoreTablePresenter::Initialize() {
  // Set before rows are announced, so that RowAt can already answer for them.
  view_.SetDelegate(this);
  view_.SetLabels(core::LocalizationManager::GetTranslation("scoreboard/title"),
                  core::LocalizationManager::GetTranslation("scoreboard/next_round"));
  disposables_.Add(room_.GameModeReactive().Changes().Subscribe(
      [this](const std::string&) { UpdateWinLine(); }));
  disposables_.Add(
      room_.FinalScoreReactive().Changes().Subscribe([this](const int&) { UpdateWinLine(); }));
  UpdateWinLine();
  disposables_.Add(players_.PlayerCountReactive().Value().Subscribe([this](const int& count) {
    view_.SetPlayersCount(count);
    UpdateTotals();
  }));
  const auto& local = players_.LocalPlayerReactive().RoundScoresReactive();
  disposables_.Add(local.ObserveCountChanged().Subscribe(
      [this](const std::size_t& count) { OnRoundCountChanged(static_cast<int>(count)); }));
  for (int column = 0; column < 4; ++column) {
    IPlayerReactive* player = Column(column);
    const auto& scores = player->RoundScoresReactive();
    disposables_.Add(scores.ObserveReplace().Subscribe([this](const auto& replaced) {
      view_.ReloadRow(static_cast<int>(replaced.index));
      UpdateTotals();
    }));
    // The local column's additions arrive through the count subscription above, which also adds
    // the row.
    if (column == 0) continue;
    // An opponent's entry that lands after the local one (or a memory score after its round
    // score) refreshes the row it belongs to.
    disposables_.Add(scores.ObserveAdd().Subscribe([this](const auto& added) {
      view_.ReloadRow(static_cast<int>(added.index));
      UpdateTotals();
    }));
  }
  for (int column = 0; column < 4; ++column) {
    disposables_.Add(Column(column)->UsernameReactive().Value().Subscribe(
        [this, column](const std::string& name) { view_.SetColumnName(column, name); }));
  }
  for (int column = 0; column < 4; ++column) {
    disposables_.Add(Column(column)->MemoryScoresReactive().ObserveAdd().Subscribe(
        [this](const auto& added) { view_.ReloadRow(static_cast<int>(added.index)); }));
  }
  // Shows the rounds that were already in the list when the table opened.
  OnRoundCountChanged(static_cast<int>(local.Count()));
}

void ScoreTablePresenter::Dispose() {
  view_.SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

// ToggleVisibility on a hidden board would open it, hence the check.
void ScoreTablePresenter::Hide() {
  if (view_.IsShown()) view_.ToggleVisibility();
}

// Column 0 is the local player and columns 1 to 3 are the opponents at 0 to 2. Initialize asks for
// all four whatever the player count, so three opponent entries must exist and be non-null.
IPlayerReactive* ScoreTablePresenter::Column(int column) {
  if (column == 0) return &players_.LocalPlayerReactive();
  return players_.OtherPlayersReactive()[static_cast<std::size_t>(column - 1)];
}

int ScoreTablePresenter::Columns() const {
  return std::clamp(players_.PlayerCountReactive().Get(), 0, 4);
}

views::ScoreRow ScoreTablePresenter::RowAt(int index) {
  views::ScoreRow row;
  const int count = static_cast<int>(players_.LocalPlayerReactive().RoundScoresReactive().Count());
  const bool kozel = IsKozel(room_.GameModeReactive().Get());
  for (int column = 0; column < Columns(); ++column) {
    IPlayerReactive* player = Column(column);
    views::ScoreCell cell;
    cell.score = At(player->RoundScoresReactive(), index);
    if (kozel) {
      cell.with_memory = true;
      cell.memory = At(player->MemoryScoresReactive(), index);
    }
    row.cells.push_back(cell);
  }
  row.round = index + 1;
  // With 5 rounds, index 4 is highlighted and indexes 0 to 2 get a line below; the row just above
  // the highlighted one has none.
  row.highlighted = index + 1 == count;
  row.line_below = index < count - 2;
  return row;
}

// Going from 3 rows to 4 reloads index 1 + 1 = 2, because RowAt now gives the highlight to index
// 3.
void ScoreTablePresenter::OnRoundCountChanged(int count) {
  view_.SetRowCount(count);
  // The row that was last until now loses its highlight.
  if (count > 0) view_.ReloadRow(count - 2);
  UpdateTotals();
}

// Sums the whole list each time, so replaced scores need no correction. Memory scores are not part
// of the total.
void ScoreTablePresenter::UpdateTotals() {
  for (int column = 0; column < Columns(); ++column) {
    const auto& scores = Column(column)->RoundScoresReactive().Items();
    view_.SetTotalScore(column, std::accumulate(scores.begin(), scores.end(), 0));
  }
}

// In the kozel modes reaching the final score loses, elsewhere it wins. If the arguments do not
// fit the translated pattern, the pattern is shown as it is.
void ScoreTablePresenter::UpdateWinLine() {
  const bool reaching_wins = !IsKozel(room_.GameModeReactive().Get());
  const std::array<std::string, 2> args{
      std::to_string(room_.FinalScoreReactive().Get()),
      core::LocalizationManager::GetTranslation(reaching_wins ? "win_cond_win" : "win_cond_lose")};
  const std::string format = core::LocalizationManager::GetTranslation("scoreboard_win_condition");
  view_.SetWinLine(core::TryFormatComposite(format, args).value_or(format));
}

}  // namespace game
