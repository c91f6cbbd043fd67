#pragma once
// The rules popup in the kit's look: a dimmed background that closes it, a card with the close
// button, the paged pages (preview, title, description) sliding sideways, a row of dots whose
// active dot glides to the page shown, and the arrows beside the dots. Main (GUI) thread.

#include <QWidget>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/views/rules_popup_view.h"

class QPushButton;

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
}  // namespace kit::ui

namespace game::ui {

class RulePageWidget;
class RuleDots;

class RulesPopupWidget final : public QWidget, public views::IRulesPopupView {
 public:
  struct Timing {
    float page_slide = 0.3f;
    float dot_move = 0.22f;
  };
  RulesPopupWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  ~RulesPopupWidget() override;

  void SetDelegate(views::IRulesPopupDelegate* delegate) override { delegate_ = delegate; }
  void AddPage(const views::RulePageData& page) override;
  void ClearPages() override;
  int PageCount() const override { return static_cast<int>(pages_.size()); }
  void ShowPage(int index, bool animated) override;
  void SetDotCount(int count) override;
  void SetArrows(bool left_visible, bool right_visible) override;

  // For tests.
  QPushButton* LeftArrow() const;
  QPushButton* RightArrow() const;
  QPushButton* CloseButton() const;
  QPushButton* Background() const { return background_; }
  int ShownPage() const { return shown_; }
  int VisibleDots() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void PlaceStrip();

  engine::TweenManager& tweens_;
  Timing timing_;
  views::IRulesPopupDelegate* delegate_ = nullptr;
  QPushButton* background_ = nullptr;
  kit::ui::Card* card_ = nullptr;
  kit::ui::CloseButton* close_ = nullptr;
  QWidget* viewport_ = nullptr;
  QWidget* strip_ = nullptr;
  RuleDots* dots_ = nullptr;
  kit::ui::GameButton* left_ = nullptr;
  kit::ui::GameButton* right_ = nullptr;
  std::vector<RulePageWidget*> pages_;
  int shown_ = 0;
  double offset_ = 0;  // the strip's scroll, in pages
};

}  // namespace game::ui
