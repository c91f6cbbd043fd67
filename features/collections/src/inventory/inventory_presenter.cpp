/*
 * Keeps an inventory view in step with a reactive model and turns the view's button presses into
 * signals. Category flags build order_, the list of groups to draw, and Redraw fills those groups
 * with rows of items. Adding items or resetting the list redraws the groups, while a change inside
 * one item updates that item alone. Initialize must run before anything is drawn, because Redraw
 * does nothing until started_ is set.
 */
#include "collections/inventory/inventory_presenter.h"

#include <algorithm>
#include <string>

#include "collections/inventory/inventory_signals.h"
#include "collections/inventory/item_presentation.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"

namespace collections {
namespace {

const char* TitleTerm(InventoryCategoryType category) {
  switch (category) {
    case InventoryCategoryType::Packs:
      return "inventory/packs";
    case InventoryCategoryType::Chests:
      return "inventory/chests";
    case InventoryCategoryType::Backgrounds:
      return "inventory/backgrounds";
    case InventoryCategoryType::Stickers:
      return "inventory/stickers";
    case InventoryCategoryType::Avatars:
      return "inventory/avatars";
    case InventoryCategoryType::Tiles:
      break;
  }
  return "inventory/tiles";
}

// The group an item's category shows in: an unknown one goes with the bone skins.
InventoryCategoryType GroupOf(InventoryCategoryType category) {
  // The range check on the raw number catches values cast from outside the enum. For example, 5 is
  // kept as it is, while 6 and -1 both become Tiles.
  const int value = static_cast<int>(category);
  return value >= 0 && value <= 5 ? category : InventoryCategoryType::Tiles;
}

// Subscription order in Initialize. Flags that arrive in this order also leave order_, and so the
// groups on screen, in this order.
constexpr InventoryCategoryType kFlagOrder[] = {
    InventoryCategoryType::Chests,   InventoryCategoryType::Packs,
    InventoryCategoryType::Tiles,    InventoryCategoryType::Backgrounds,
    InventoryCategoryType::Stickers, InventoryCategoryType::Avatars};

}  // namespace

InventoryPresenter::InventoryPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                       std::shared_ptr<views::IInventoryView> view,
                                       std::shared_ptr<IInventoryReactive> model)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      model_(std::move(model)) {}

InventoryPresenter::~InventoryPresenter() {
  // The watches and the view's delegate both hold a raw pointer to this presenter. The view is
  // shared and may outlive it, so both links are cut here.
  item_watches_.Clear();
  if (view_) view_->SetDelegate(nullptr);
}

void InventoryPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTitle(core::LocalizationManager::GetTranslation("placeholder/inventory"),
                  core::LocalizationManager::GetTranslation("inventory/empty"));
  for (auto category : kFlagOrder) {
    disposables_.Add(model_->CategoryActive(category).Value().Subscribe(
        [this, category](const bool& active) { ApplyFlag(category, active); }));
  }
  const auto& items = model_->ItemsReactive();
  for (const auto& item : items) WatchItem(item);
  disposables_.Add(items.ObserveAdd().Subscribe([this](const auto& added) {
    WatchItem(added.value);
    Redraw();
  }));
  disposables_.Add(items.ObserveReset().Subscribe([this](const auto&) {
    item_watches_.Clear();
    Redraw();
  }));
  disposables_.Add(model_->InitScrollRectReactive().Value().Subscribe([this](const bool& init) {
    if (init) view_->ScrollToTop();
  }));
  // Set only after the subscriptions exist, so flags delivered while subscribing fill order_
  // without a redraw each. The single Redraw below then shows the finished state.
  started_ = true;
  Redraw();
}

void InventoryPresenter::Dispose() {
  item_watches_.Clear();
  DisposablePresenter::Dispose();
}

void InventoryPresenter::ApplyFlag(InventoryCategoryType category, bool active) {
  // Erasing first prevents duplicates and moves a reactivated category to the end: with Chests,
  // Packs in order_, activating Chests again gives Packs, Chests.
  std::erase(order_, category);
  if (active) order_.push_back(category);
  Redraw();
}

void InventoryPresenter::WatchItem(const std::shared_ptr<InventoryItem>& item) {
  // The callbacks hold the item weakly, so a watch stored in item_watches_ does not keep a removed
  // item alive.
  std::weak_ptr<InventoryItem> weak = item;
  auto update = [this, weak](const auto&) {
    if (auto alive = weak.lock()) view_->UpdateItem(ItemPresentation(*alive));
  };
  item_watches_.Add(item->count.Changes().Subscribe(update));
  item_watches_.Add(item->is_selected.Changes().Subscribe(update));
  item_watches_.Add(item->is_requesting.Changes().Subscribe(update));
  item_watches_.Add(item->is_purchasing.Changes().Subscribe(update));
}

void InventoryPresenter::Redraw() {
  if (!started_) return;
  std::vector<views::InventoryGroupViewData> groups;
  for (auto category : order_) {
    views::InventoryGroupViewData group;
    group.kind = KindOf(category);
    group.title = core::LocalizationManager::GetTranslation(TitleTerm(category));
    for (const auto& item : model_->ItemsReactive()) {
      if (GroupOf(item->category_type) != category) continue;
      // A new row starts for the first item and whenever the last row is full. If kItemsInRow were
      // 3, seven items would give rows of 3, 3 and 1.
      if (group.rows.empty() || static_cast<int>(group.rows.back().size()) == kItemsInRow) {
        group.rows.emplace_back();
      }
      group.rows.back().push_back(ItemPresentation(*item));
    }
    // A category that is active but has no items gets no group, so its title is not shown.
    if (!group.rows.empty()) groups.push_back(std::move(group));
  }
  view_->ShowGroups(groups);
}

void InventoryPresenter::OnOpenPressed(int id) {
  signal_bus_->Fire(OpenInventoryItemSignal{id});
}
void InventoryPresenter::OnUsePressed(int id) {
  signal_bus_->Fire(EnableInventoryItemSignal{id});
}
void InventoryPresenter::OnPurchasePressed(int id) {
  signal_bus_->Fire(BuyPackSignal{id});
}
void InventoryPresenter::OnInfoPressed(int id, float x, float y) {
  // Remembered for OnChestDetailsPressed, which receives no id of its own and looks the item up by
  // this one.
  info_id_ = id;
  signal_bus_->Fire(PreShowChestInfoSignal{id, x, y});
}
void InventoryPresenter::OnChestDetailsPressed() {
  for (const auto& item : model_->ItemsReactive()) {
    if (!item || item->id != info_id_) continue;
    signal_bus_->Fire(core::ShowChestInfoSignal{item->preview});
    return;
  }
}

}  // namespace collections
