#pragma once
// The inventory screen: the groups' titles and their items three to a row in a list that
// scrolls by dragging and by the wheel, between the lobby's top and bottom bars (nothing of it
// lies under them, so the bars' layer may sit below this one). Each item is
// a card with its picture, its counter and the one bar its state offers (open, buy, use or
// in use), and a chest's info button opens a small pop-over with what it can give; items
// outside the list's window are hidden. Passive: every text and state comes
// from the presenter, presses go to the delegate. Main thread (the frame loop's).

#include <QWidget>
#include <map>
#include <vector>

#include "collections/ui/inventory_item_widget.h"
#include "collections/views/inventory/inventory_view.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/scroll/drag_scroll.h"

namespace kit::ui {
class TextLabel;
}

namespace collections::ui {

class InventoryItemWidget;

class RewardsPopover;

class InventoryWidget final : public QWidget,
                              public views::IInventoryView,
                              public views::IRewardsInfoPopupView {
 public:
  // The tween manager outlives the widget.
  explicit InventoryWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  // The items' previews load through these from now on.
  void SetSpriteLoaders(InventoryItemWidget::SpriteLoaders sprites) {
    sprites_ = std::move(sprites);
  }
  ~InventoryWidget() override;

  void SetDelegate(views::IInventoryViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTitle(const std::string& title, const std::string& empty_text) override;
  void ShowGroups(const std::vector<views::InventoryGroupViewData>& groups) override;
  void UpdateItem(const views::InventoryItemViewData& item) override;
  void ScrollToTop() override { SetScrollOffset(0); }

  // The chest's pop-over (shown and hidden at once).
  void SetRewards(const std::vector<views::RewardLineViewData>& rewards) override;
  void ResetView() override;
  void SetAtPosition(float x, float y) override;
  void Show() override;
  void Hide() override;
  bool IsShown() const override;
  bool IsSamePoint(float x, float y) const override;
  RewardsPopover* Popover() const { return popover_; }

  // For tests and the screen's own drag: the list's offset in units and its largest value.
  double ScrollOffset() const { return offset_; }
  void SetScrollOffset(double offset);
  double MaxScrollOffset() const;
  // Whether the screen draws its own backdrop (alone), or the lobby's shows through it.
  void SetBackdrop(bool drawn) { backdrop_ = drawn; }
  // The item card of that id, null when the list has none.
  InventoryItemWidget* Item(int id) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect ListRect() const;
  void Place();

  engine::TweenManager& tweens_;
  InventoryItemWidget::SpriteLoaders sprites_;
  views::IInventoryViewDelegate* delegate_ = nullptr;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* empty_;
  QWidget* viewport_;
  QWidget* content_;
  RewardsPopover* popover_;
  float popover_x_ = 0;
  float popover_y_ = 0;
  std::vector<views::InventoryGroupViewData> groups_;
  std::vector<kit::ui::TextLabel*> group_titles_;
  std::map<int, InventoryItemWidget*> items_;
  double offset_ = 0;
  double content_height_ = 0;  // units
  bool backdrop_ = true;
  kit::ui::DragScroll scroll_;
};

}  // namespace collections::ui
