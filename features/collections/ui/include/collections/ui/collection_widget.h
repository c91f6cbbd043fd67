#pragma once
// The collection screen: the four category tabs along the top, the cards of the category on
// screen three to a row in a list that scrolls by the wheel and by dragging, the chat-emoji
// slot panel above the list on the emoji tab, and a loading spinner while a visit's data
// arrives. Each category's list comes back where it was left within a visit. Passive: every
// text and state comes from the presenter, taps go to the delegate. Main thread (the frame
// loop's).
//
// GiftBarPlace() is the free area beside the tabs kept for the shell-game offer's bar, which
// its own view fills.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "collections/views/collection/collection_layout.h"
#include "collections/views/collection/collection_view.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/emoji/emojis.h"
#include "kit/ui/scroll/drag_scroll.h"

namespace kit {
class LoaderAnimator;
}
namespace kit::ui {
class Spinner;
class TabButton;
class TextLabel;
}  // namespace kit::ui

namespace collections::ui {

class CollectionCardWidget;
class EmojiSlotsWidget;

// What the previews load through: sprites by address, emojis by name.
struct PreviewSources {
  std::function<std::unique_ptr<kit::RemoteSpriteProvider>()> sprites;
  std::shared_ptr<core::emoji::IEmojisProvider> emojis;
};

class CollectionWidget final : public QWidget, public views::ICollectionView {
 public:
  // The loop and the tweens outlive the widget.
  CollectionWidget(engine::FrameLoop& loop, engine::TweenManager& tweens, PreviewSources sources,
                   QWidget* parent = nullptr);
  ~CollectionWidget() override;

  void SetDelegate(views::ICollectionViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::CollectionTexts& texts) override;
  void SetActiveTab(views::CollectionCategory category) override;
  void SetViewportForCategory(views::CollectionCategory category) override;
  void AddCard(const views::CollectionCardViewData& card) override;
  void UpdateCard(const views::CollectionCardViewData& card) override;
  void ResetCards() override;
  void SetCollectionUpdated(bool updated) override;
  void AddEmoji(const views::EmojiSlotViewData& emoji) override;
  void RemoveEmoji(int item_id) override;
  void ResetEmojis() override;

  QWidget* GiftBarPlace() const { return gift_bar_place_; }
  // Whether the screen draws its own backdrop (alone), or the lobby's shows through it.
  void SetBackdrop(bool drawn) { backdrop_ = drawn; }
  // For tests: the list's offset in units and its largest value, the card of an id, the tab
  // of a category, the slot panel.
  double ScrollOffset() const { return offset_; }
  void SetScrollOffset(double offset);
  double MaxScrollOffset() const;
  CollectionCardWidget* Card(int id) const;
  kit::ui::TabButton* Tab(views::CollectionCategory category) const;
  EmojiSlotsWidget* Slots() const { return slots_; }
  bool IsLoadingShown() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect ListRect() const;
  void Place();
  static engine::Task<void> RestorePosition(engine::FrameLoop& loop,
                                            QPointer<CollectionWidget> widget, double offset,
                                            engine::CancellationToken token);

  engine::FrameLoop& loop_;
  PreviewSources sources_;
  views::ICollectionViewDelegate* delegate_ = nullptr;
  views::TabsGate tabs_gate_;
  views::ScrollPositionCache scroll_cache_;
  std::vector<kit::ui::TabButton*> tabs_;
  QWidget* gift_bar_place_;
  EmojiSlotsWidget* slots_;
  kit::ui::TextLabel* slots_title_;
  QWidget* viewport_;
  QWidget* content_;
  kit::ui::TextLabel* empty_;
  QWidget* loading_;
  kit::ui::Spinner* spinner_;
  kit::ui::TextLabel* loading_text_;
  std::unique_ptr<kit::LoaderAnimator> spinner_turn_;
  std::vector<CollectionCardWidget*> cards_;  // in list order
  views::CollectionCategory category_ = views::CollectionCategory::None;
  bool updated_ = false;
  bool backdrop_ = true;
  double offset_ = 0;
  double content_height_ = 0;  // units
  kit::ui::DragScroll scroll_;
  engine::CancellationSource restore_;
};

}  // namespace collections::ui
