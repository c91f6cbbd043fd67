#pragma once
// The daily-chest popup's widget, passive: the bar of the current chest, one row per chest
// with its score and whether it was claimed, each row's claim button and rewards hint, and
// the buttons that close it. Texts arrive formatted. Main thread.

#include <string>
#include <vector>

#include "rewards/views/daily_chest/chest_progress_panel.h"

namespace rewards::views {

struct ChestRowViewData {
  std::string score;  // "300 points"
  bool claimed = false;
  friend bool operator==(const ChestRowViewData&, const ChestRowViewData&) = default;
};

// One line of a chest's rewards hint.
struct ChestHintLine {
  int reward_type = 0;
  std::string name;
  std::string amount;  // "x500"
  friend bool operator==(const ChestHintLine&, const ChestHintLine&) = default;
};

struct DailyChestPopupTexts {
  std::string title;
  std::string confirm;
  std::string hint_title;
  std::string claim;
  std::string claimed;
};

class IDailyChestPopupViewDelegate {
 public:
  virtual ~IDailyChestPopupViewDelegate() = default;
  // The close button, the confirm button and a tap outside the card.
  virtual void OnClosePressed() = 0;
  virtual void OnClaimPressed(int row) = 0;
  virtual void OnHintPressed(int row) = 0;
};

class IDailyChestPopupView {
 public:
  virtual ~IDailyChestPopupView() = default;
  virtual void SetDelegate(IDailyChestPopupViewDelegate* delegate) = 0;
  virtual void SetTexts(const DailyChestPopupTexts& texts) = 0;
  virtual IChestProgressPanel& Progress() = 0;
  // Rows beyond the widget's own are not shown. Every claim button is hidden and idle.
  virtual void SetRows(const std::vector<ChestRowViewData>& rows) = 0;
  // A row outside the rows is ignored.
  virtual void SetClaimRequesting(int row, bool requesting) = 0;
  virtual void ShowHint(int row, const std::vector<ChestHintLine>& lines) = 0;
  virtual void HideHint() = 0;
  // The row whose hint is shown; -1 when none is.
  virtual int HintRow() const = 0;
};

}  // namespace rewards::views
