#pragma once
// One inventory item's card: its picture (its preview loaded by address when the screen has
// sprite loaders, drawn for its kind until it loads or when it fails), its counter, the bar its
// state offers (an open, buy or use button, or the in-use mark), a chest's info button, and a veil
// when it is blocked (its buttons then take no presses). Presses outside its buttons reach the
// list, which drags. Passive: InventoryWidget fills it from the view data and routes its
// presses. Main thread (the frame loop's).

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "collections/views/inventory/inventory_view.h"
#include "engine/tween/tween_manager.h"

namespace kit {
class RemoteSpriteProvider;
}  // namespace kit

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

  // A new loader of sprites for each preview; empty: the pictures are drawn.
  using SpriteLoaders = std::function<std::unique_ptr<kit::RemoteSpriteProvider>()>;

  InventoryItemWidget(engine::TweenManager& tweens, Presses presses, SpriteLoaders sprites = {},
                      QWidget* parent = nullptr);
  ~InventoryItemWidget() override;

  void Show(const views::InventoryItemViewData& data);
  const views::InventoryItemViewData& Data() const { return data_; }

  kit::ui::RequestButton* OpenButton() const { return open_; }
  kit::ui::RequestButton* PurchaseButton() const { return purchase_; }
  kit::ui::GameButton* UseButton() const { return use_; }
  QPushButton* InfoButton() const { return info_; }
  kit::ui::TextLabel* InUseLabel() const { return in_use_; }
  bool HasPreview() const { return !preview_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LoadPreview(const std::string& address);

  views::InventoryItemViewData data_;
  SpriteLoaders sprites_;
  std::unique_ptr<kit::RemoteSpriteProvider> loader_;
  QImage preview_;
  kit::ui::RequestButton* open_;
  kit::ui::RequestButton* purchase_;
  kit::ui::GameButton* use_;
  kit::ui::TextLabel* in_use_;
  QPushButton* info_;
};

}  // namespace collections::ui
