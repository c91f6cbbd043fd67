#pragma once
// One inventory item's card: its picture (drawn for its kind), its counter, the bar its state
// offers (an open, buy or use button, or the in-use mark), a chest's info button, and a veil
// when it is blocked (its buttons then take no presses). Presses outside its buttons reach the
// list, which drags. Passive: InventoryWidget fills it from the view data and routes its
// presses. Main thread (the frame loop's).

#include <QPushButton>
#include <QWidget>
#include <functional>

#include "collections/views/inventory/inventory_view.h"
#include "engine/tween/tween_manager.h"

namespace kit::ui {
class GameButton;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace collections::ui {

class InventoryItemWidget final : public QWidget {
 public:
  struct Presses {
    std::function<void(int id)> open;
    std::function<void(int id)> use;
    std::function<void(int id)> purchase;
    // The point is the info button's centre in the screen's units.
    std::function<void(int id, QPoint centre)> info;
  };

  InventoryItemWidget(engine::TweenManager& tweens, Presses presses, QWidget* parent = nullptr);

  void Show(const views::InventoryItemViewData& data);
  const views::InventoryItemViewData& Data() const { return data_; }

  kit::ui::RequestButton* OpenButton() const { return open_; }
  kit::ui::RequestButton* PurchaseButton() const { return purchase_; }
  kit::ui::GameButton* UseButton() const { return use_; }
  QPushButton* InfoButton() const { return info_; }
  kit::ui::TextLabel* InUseLabel() const { return in_use_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  views::InventoryItemViewData data_;
  kit::ui::RequestButton* open_;
  kit::ui::RequestButton* purchase_;
  kit::ui::GameButton* use_;
  kit::ui::TextLabel* in_use_;
  QPushButton* info_;
};

}  // namespace collections::ui
