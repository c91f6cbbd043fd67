#pragma once
// The daily-chest popup: a card over the dimmed lobby with the title, the close button, the
// current chest's logo and bar, one column per chest (its logo, its score, a mark once
// claimed, its rewards hint and a claim button that stays hidden until asked for), the hint's
// pop-over and the confirm button. A press on the dimmed area closes it too. Main thread.

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "rewards/views/daily_chest/daily_chest_popup_view.h"

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class IconView;
class TextLabel;
}  // namespace kit::ui

namespace rewards::ui {

class ChestProgressWidget;

inline constexpr const char* kCloseDailyChestName = "CloseDailyChest";
inline constexpr const char* kConfirmDailyChestName = "ConfirmDailyChest";
// Followed by the column's index.
inline constexpr const char* kChestHintName = "ChestHint";

class DailyChestPopupWidget final : public QWidget, public views::IDailyChestPopupView {
 public:
  static constexpr int kColumns = 3;

  explicit DailyChestPopupWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IDailyChestPopupViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::DailyChestPopupTexts& texts) override;
  views::IChestProgressPanel& Progress() override;
  void SetRows(const std::vector<views::ChestRowViewData>& rows) override;
  void SetClaimRequesting(int row, bool requesting) override;
  void ShowHint(int row, const std::vector<views::ChestHintLine>& lines) override;
  void HideHint() override;
  int HintRow() const override { return hint_row_; }

  // Tests and screenshots.
  ChestProgressWidget& ProgressWidget() const { return *progress_; }
  QWidget& HintPopover() const;
  QString ColumnScore(int column) const;
  bool ColumnClaimed(int column) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Column {
    QWidget* panel = nullptr;
    kit::ui::IconView* logo = nullptr;
    kit::ui::TextLabel* score = nullptr;
    kit::ui::TextLabel* claimed = nullptr;
    kit::ui::GameButton* hint = nullptr;
    kit::ui::GameButton* claim = nullptr;
  };
  void Layout();
  void LayoutHint();

  views::IDailyChestPopupViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::CloseButton* close_;
  ChestProgressWidget* progress_;
  std::array<Column, kColumns> columns_;
  int rows_shown_ = 0;
  kit::ui::GameButton* confirm_;
  kit::ui::Card* hint_;
  kit::ui::TextLabel* hint_title_;
  std::vector<kit::ui::TextLabel*> hint_lines_;
  std::vector<kit::ui::IconView*> hint_icons_;
  int hint_row_ = -1;
};

}  // namespace rewards::ui
