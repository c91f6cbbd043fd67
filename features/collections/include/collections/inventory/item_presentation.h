#pragma once
// What an inventory item shows, from its state: one pure function, the rules of the item view
// in one place. Frame loop (translations are looked up now).
//
// A pack with a price offers buying only while none is owned and opening otherwise; an item
// with nothing owned and no price is blocked; use is offered only for items not equipped.

#include "collections/api/inventory.h"
#include "collections/views/inventory/inventory_view.h"

namespace collections {

views::InventoryItemViewData ItemPresentation(const InventoryItem& item);

// The view's kind of a category; an unknown category shows as a bone skin.
views::ItemKind KindOf(InventoryCategoryType category);

}  // namespace collections
