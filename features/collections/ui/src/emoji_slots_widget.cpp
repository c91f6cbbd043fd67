/*
 * Shows a panel of tappable slots for chosen emojis, filled from the front and closed up when one
 * is removed. Each slot keeps its own view data and loads its emoji in a coroutine; emptying or
 * refilling the slot cancels a load still under way, so data and picture stay in step. The panel
 * keeps no separate list of ids but reads them from the slots when it needs them. The slots are Qt
 * children of the panel, which frees them.
 */
#include "collections/ui/emoji_slots_widget.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>

#include "kit/ui/emoji/emoji_content_view.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"

namespace collections::ui {

// One slot: an empty ring, or a filled face with its emoji once it has loaded.
class EmojiSlotWidget final : public QAbstractButton {
 public:
  EmojiSlotWidget(engine::FrameLoop& loop, std::shared_ptr<core::emoji::IEmojisProvider> emojis,
                  QWidget* parent)
      : QAbstractButton(parent), loop_(loop), emojis_(std::move(emojis)) {
    setCursor(Qt::PointingHandCursor);
  }
  ~EmojiSlotWidget() override { load_.Cancel(); }

  int ItemId() const { return data_.id; }
  bool Filled() const { return data_.id != views::kEmptySlot; }
  bool ShowsEmoji() const { return emoji_ != nullptr; }

  // Goes through SetEmpty() first, so the old picture is gone and load_ is a fresh source before
  // its token goes to Load(). `data` must not refer to this slot's own data_, which SetEmpty()
  // clears before it is read here.
  void SetEmoji(const views::EmojiSlotViewData& data) {
    SetEmpty();
    data_ = data;
    if (emojis_) {
      auto load = Load(emojis_, data.emoji, QPointer<EmojiSlotWidget>(this), load_.Token());
      engine::FireAndForget(std::move(load), "an emoji slot's emoji");
    }
    update();
  }
  void SetEmpty() {
    load_.Cancel();
    // A new source replaces the cancelled one, so the next load's token does not start out
    // cancelled.
    load_ = engine::CancellationSource();
    delete emoji_;
    emoji_ = nullptr;
    data_ = {};
    update();
  }
  // Takes the other slot's emoji and gives it its own (the panel closing up); each shows its
  // emoji anew, so a load still under way never lands in the wrong slot.
  void SwapWith(EmojiSlotWidget& other) {
    std::swap(data_, other.data_);
    for (auto* slot : {this, &other}) {
      // A copy, because SetEmoji() takes a reference and clears data_ before reading it.
      const views::EmojiSlotViewData data = slot->data_;
      if (data.id == views::kEmptySlot) {
        slot->SetEmpty();
      } else {
        slot->SetEmoji(data);
      }
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { PlaceEmoji(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    const QRectF ring = QRectF(rect()).adjusted(4 * u, 4 * u, -4 * u, -4 * u);
    if (Filled()) {
      p.setPen(QPen(palette.green.face, 3 * u));
      p.setBrush(palette.surface);
    } else {
      p.setPen(QPen(palette.outline, 2 * u, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(ring, 16 * u, 16 * u);
  }

 private:
  // Static, with its arguments passed by value, so the coroutine frame owns them and needs no live
  // slot while suspended. The shared pointer keeps the provider alive meanwhile.
  static engine::Task<void> Load(std::shared_ptr<core::emoji::IEmojisProvider> emojis,
                                 std::string name, QPointer<EmojiSlotWidget> slot,
                                 engine::CancellationToken token) {
    auto request = emojis->GetEmojiMouldAsync(std::move(name), token);
    auto mould = co_await std::move(request);
    // During the wait the slot may have been destroyed, emptied or refilled: the QPointer tells
    // the first, the token the other two. A null mould leaves the slot filled but without a
    // picture.
    if (!slot || !mould || token.IsCancelled()) co_return;
    slot->emoji_ = new kit::ui::EmojiContentView(slot->loop_, std::move(mould), slot);
    slot->PlaceEmoji();
    slot->emoji_->show();
    slot->emoji_->ShowAnimationOnce();
  }
  void PlaceEmoji() {
    if (!emoji_) return;
    // Three quarters of the shorter side, centred: a 76-pixel slot gets a 57-pixel emoji at offset
    // 9.
    const int side = std::min(width(), height()) * 3 / 4;
    emoji_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
  }

  engine::FrameLoop& loop_;
  std::shared_ptr<core::emoji::IEmojisProvider> emojis_;
  views::EmojiSlotViewData data_;
  engine::CancellationSource load_;
  kit::ui::EmojiContentView* emoji_ = nullptr;
};

EmojiSlotsWidget::EmojiSlotsWidget(engine::FrameLoop& loop,
                                   std::shared_ptr<core::emoji::IEmojisProvider> emojis,
                                   std::function<void(int id)> on_tap, QWidget* parent)
    : QWidget(parent) {
  for (int i = 0; i < views::kEmojiSlotCount; ++i) {
    auto* slot = new EmojiSlotWidget(loop, emojis, this);
    // The id is read at the tap, not at connection, because swaps move emojis between slots.
    connect(slot, &QAbstractButton::clicked, this, [slot, on_tap] {
      if (on_tap) on_tap(slot->ItemId());
    });
    slots_.push_back(slot);
  }
}

EmojiSlotsWidget::~EmojiSlotsWidget() = default;

void EmojiSlotsWidget::Add(const views::EmojiSlotViewData& emoji) {
  for (auto* slot : slots_) {
    if (slot->Filled()) continue;
    slot->SetEmoji(emoji);
    return;
  }
}

void EmojiSlotsWidget::Remove(int item_id) {
  std::vector<int> ids = SlotIds();
  const int index = [&] {
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
      if (ids[i] == item_id) return i;
    }
    return -1;
  }();
  if (index < 0) return;
  slots_[static_cast<std::size_t>(index)]->SetEmpty();
  // `ids` was copied before the slot was emptied, so the gap has to be marked by hand for
  // ReorderFrom(). Its swaps are then applied in the order it returns them.
  ids[static_cast<std::size_t>(index)] = views::kEmptySlot;
  for (const auto& [to, from] : views::ReorderFrom(ids, index)) {
    slots_[static_cast<std::size_t>(to)]->SwapWith(*slots_[static_cast<std::size_t>(from)]);
  }
}

QAbstractButton* EmojiSlotsWidget::Slot(int index) const {
  return slots_.at(static_cast<std::size_t>(index));
}

void EmojiSlotsWidget::Reset() {
  for (auto* slot : slots_) slot->SetEmpty();
}

std::vector<int> EmojiSlotsWidget::SlotIds() const {
  std::vector<int> ids;
  for (auto* slot : slots_) ids.push_back(slot->ItemId());
  return ids;
}

void EmojiSlotsWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void EmojiSlotsWidget::Place() {
  // Rows of four, centred.
  const double u = kit::ui::UnitOf(this);
  const int side = static_cast<int>(76 * u);
  const int gap = static_cast<int>(12 * u);
  // With a scale of 1 a row is 4 * 76 + 3 * 12 = 340 pixels wide; in a 400-pixel panel it starts
  // at 30 and its second column at 118.
  const int row_w = views::kEmojiSlotsPerRow * side + (views::kEmojiSlotsPerRow - 1) * gap;
  const int left = (width() - row_w) / 2;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    const views::SlotPlace place = views::SlotPlaceOf(i);
    slots_[static_cast<std::size_t>(i)]->setGeometry(left + place.column * (side + gap),
                                                     place.row * (side + gap), side, side);
  }
}

}  // namespace collections::ui
