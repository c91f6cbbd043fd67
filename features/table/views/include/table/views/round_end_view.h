#pragma once
// The end of a round: the bones left in every hand turn face up, fly into a row beside their
// seat, stay a moment and are swept off; and the round scoreboard (one column per player, one
// row per scored round, the totals and the win line). Frame loop only.

#include <string>
#include <vector>

namespace game::views {

// One seat's row of revealed bones (0 the local player, 1..3 the opponent seats).
class IRevealedBonesView {
 public:
  virtual ~IRevealedBonesView() = default;
  virtual void SetOpponentsCount(int count) = 0;
  // Takes the bone's picture out of the transit, face up, into the seat's row.
  virtual void AddBone(int seat, int bone_id) = 0;
  virtual void FreeBones(int seat) = 0;
  // Flies every row's bones into place, waits and sweeps them off; returns the length in
  // seconds (0 when no row holds a bone).
  virtual float AnimateRevealing() = 0;
  virtual void StopAnimation() = 0;
};

struct ScoreCell {
  int score = 0;
  int memory = 0;
  bool with_memory = false;  // the kozel variants show "12 (3)"
  friend bool operator==(const ScoreCell&, const ScoreCell&) = default;
};

struct ScoreRow {
  int round = 0;  // from 1
  std::vector<ScoreCell> cells;
  bool highlighted = false;  // the latest round
  bool line_below = false;
  friend bool operator==(const ScoreRow&, const ScoreRow&) = default;
};

class IScoreboardViewDelegate {
 public:
  virtual ~IScoreboardViewDelegate() = default;
  // The list needs row `index` (it came into view or was asked to reload).
  virtual ScoreRow RowAt(int index) = 0;
};

class IScoreboardView {
 public:
  virtual ~IScoreboardView() = default;
  virtual void SetDelegate(IScoreboardViewDelegate* delegate) = 0;
  virtual void SetPlayersCount(int count) = 0;
  // Rows are recycled: the view asks the delegate for the rows it shows.
  virtual void SetRowCount(int count) = 0;
  // Asks the delegate again for a row in view; nothing for one out of view or out of range.
  virtual void ReloadRow(int index) = 0;
  virtual void SetTotalScore(int column, int total) = 0;
  // The player over column `column` (0 the local player, then the seats in order).
  virtual void SetColumnName(int column, const std::string& name) = 0;
  // Already translated: "Reaching 101 points loses".
  virtual void SetWinLine(const std::string& text) = 0;
  // Already translated: the board's title and its next-round button.
  virtual void SetLabels(const std::string& title, const std::string& next_round) = 0;
  virtual void ToggleVisibility() = 0;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
};

}  // namespace game::views
