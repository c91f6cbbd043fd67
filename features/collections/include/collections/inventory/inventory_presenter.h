#pragma once
// The inventory screen's presenter: the groups in the order their flags last turned on, three
// items to a row (an item of an unknown category in the bone skins' group), each item redrawn
// when its count, selection or request marks change, the list back at the top after each
// applied reply, and the view's presses as the screen's signals. Frame loop only.
//
// The list is drawn from the model whenever its items or flags change, so a screen built
// while the model already holds a current list shows it at once.

#include <memory>
#include <tuple>
#include <vector>

#include "collections/api/inventory.h"
#include "collections/views/inventory/inventory_view.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace collections {

inline constexpr int kItemsInRow = 3;

class InventoryPresenter final : public core::DisposablePresenter,
                                 public engine::IInitializable,
                                 public views::IInventoryViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::IInventoryView, IInventoryReactive>;
  InventoryPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                     std::shared_ptr<views::IInventoryView> view,
                     std::shared_ptr<IInventoryReactive> model);
  ~InventoryPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnOpenPressed(int id) override;
  void OnUsePressed(int id) override;
  void OnPurchasePressed(int id) override;
  void OnInfoPressed(int id, float x, float y) override;
  void OnChestDetailsPressed() override;

  // The groups as shown now, in order.
  const std::vector<InventoryCategoryType>& GroupOrder() const { return order_; }

 private:
  void ApplyFlag(InventoryCategoryType category, bool active);
  void WatchItem(const std::shared_ptr<InventoryItem>& item);
  void Redraw();

  std::shared_ptr<views::IInventoryView> view_;
  std::shared_ptr<IInventoryReactive> model_;
  std::vector<InventoryCategoryType> order_;
  engine::CompositeDisposable item_watches_;
  bool started_ = false;
  int info_id_ = -1;  // the chest whose info button was pressed last
};

}  // namespace collections
