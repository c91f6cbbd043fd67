/*
 * Records the presenter's calls for tests instead of drawing anything. Setters overwrite the last
 * known state of their part and append their name to one journal, so a test can check either the
 * outcome or the order of calls. Input goes the other way: a test presses a button by calling the
 * stored delegate. Rows are kept in a map that creates an entry on first use, so a row that was
 * never touched reads as hidden.
 */
#pragma once
// A results view that records what the presenter shows: the last state of every part, and a
// journal of the calls in order.

#include <map>
#include <string>
#include <vector>

#include "results/views/game_over_view.h"

namespace results::testing {

class FakeGameOverView final : public views::IGameOverView {
 public:
  // The friend button has its own field beside the row data, because it can be hidden later
  // without the row being filled again.
  struct Row {
    bool shown = false;
    views::PlayerRow data;
    bool add_friend = false;
    views::RematchState rematch = views::RematchState::Hidden;
    views::RematchBackground background = views::RematchBackground::Grey;
  };

  void SetDelegate(views::IGameOverViewDelegate* d) override { delegate = d; }
  // The presenter clears rows by this count, so a new result is expected to give four HideRow
  // calls.
  int RowCount() const override { return 4; }
  void ShowResult(const views::GameOverHeader& h) override {
    header = h;
    Note("ShowResult");
  }
  void ResetAnimatedValues() override { Note("ResetAnimatedValues"); }
  void PlayEntryAnimation() override {
    ++entry_animations;
    Note("PlayEntryAnimation");
  }
  void SetButtonsActive(bool active) override {
    buttons_active = active;
    Note("SetButtonsActive");
  }
  void ShowNewGameButtons(const views::NewGameButtons& b) override {
    new_game = b;
    Note("ShowNewGameButtons");
  }
  void SetRematchMessage(views::RematchMessage m) override {
    message = m;
    Note("SetRematchMessage");
  }
  void SetPlayAgainRequesting(bool r) override {
    play_again_requesting = r;
    Note("SetPlayAgainRequesting");
  }
  void SetTournamentRequesting(bool r) override {
    tournament_requesting = r;
    Note("SetTournamentRequesting");
  }
  void SetRematchRequesting(bool r) override {
    rematch_requesting = r;
    Note("SetRematchRequesting");
  }
  void SetRematchPressable(bool p) override {
    rematch_pressable = p;
    Note("SetRematchPressable");
  }
  void ShowRow(int row, const views::PlayerRow& data) override {
    auto& r = rows[row];
    r.shown = true;
    r.data = data;
    // Starts from the value in the row data; a later SetAddFriendShown changes this copy and
    // leaves the data as it was delivered.
    r.add_friend = data.add_friend;
    Note("ShowRow");
  }
  void HideRow(int row) override {
    // Only the shown flag changes, so the old data stays readable after hiding. Tests must check
    // shown before they trust the rest.
    rows[row].shown = false;
    Note("HideRow");
  }
  void SetAddFriendShown(int row, bool shown) override {
    rows[row].add_friend = shown;
    Note("SetAddFriendShown");
  }
  void SetRowRematch(int row, views::RematchState s, views::RematchBackground b) override {
    rows[row].rematch = s;
    rows[row].background = b;
    Note("SetRowRematch");
  }
  void SetCashbackActive(bool a) override {
    cashback_active = a;
    Note("SetCashbackActive");
  }
  void SetCashbackValue(int v) override {
    cashback_text = views::CashbackText(v);
    Note("SetCashbackValue");
  }
  void SetCashbackValueWithAnimation(int from, int to) override {
    cashback_counted = {from, to};
    // The text jumps straight to the final value, since the counting steps are not played here.
    // The pair above keeps the range that was asked for.
    cashback_text = views::CashbackText(to);
    Note("SetCashbackValueWithAnimation");
  }

  // Counts by flag and not by map size, because hidden rows stay in the map.
  int ShownRows() const {
    int n = 0;
    for (const auto& [index, row] : rows) n += row.shown ? 1 : 0;
    return n;
  }

  views::IGameOverViewDelegate* delegate = nullptr;
  views::GameOverHeader header;
  int entry_animations = 0;
  bool buttons_active = false;
  views::NewGameButtons new_game;
  views::RematchMessage message = views::RematchMessage::Hidden;
  bool play_again_requesting = false;
  bool tournament_requesting = false;
  bool rematch_requesting = false;
  // Starts as true, so a false value proves that the presenter turned the button off.
  bool rematch_pressable = true;
  std::map<int, Row> rows;
  bool cashback_active = false;
  std::string cashback_text;
  // The pair of -1 means that no counting was requested, which a count starting at 0 could not be
  // confused with.
  std::pair<int, int> cashback_counted{-1, -1};
  std::vector<std::string> journal;

 private:
  void Note(const std::string& call) { journal.push_back(call); }
};

}  // namespace results::testing
