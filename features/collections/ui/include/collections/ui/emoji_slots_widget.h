#pragma once
// The chat-emoji slot panel of the collection screen: eight slots in rows of four, each empty
// or showing its emoji (loaded through the emoji provider; a slot whose emoji never comes stays
// in its filled look). Filled slots close up at the front when one is emptied. A tap on a slot
// reports its item id (-1 when empty). Main thread (the frame loop's).

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "collections/ui/collection_widget.h"

namespace collections::ui {

class EmojiSlotWidget;

class EmojiSlotsWidget final : public QWidget {
 public:
  EmojiSlotsWidget(engine::FrameLoop& loop, std::shared_ptr<core::emoji::IEmojisProvider> emojis,
                   std::function<void(int id)> on_tap, QWidget* parent);
  ~EmojiSlotsWidget() override;

  void Add(const views::EmojiSlotViewData& emoji);
  void Remove(int item_id);
  void Reset();
  // The item ids slot by slot, -1 for an empty one.
  std::vector<int> SlotIds() const;
  // The slot's button.
  QAbstractButton* Slot(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  std::vector<EmojiSlotWidget*> slots_;  // in display order
};

}  // namespace collections::ui
