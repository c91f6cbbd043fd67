/*
 * Translates an inventory item into the plain data a view draws, so that the view needs no rules
 * about ownership or price. ItemPresentation reads the item's reactive values once and derives the
 * flags for its bars, buttons and background from them. The result is a snapshot: a later change
 * in the item needs another call.
 */
#include "collections/inventory/item_presentation.h"

#include <array>
#include <string>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace collections {
namespace {

std::string Translate(const char* term) {
  return core::LocalizationManager::GetTranslation(term);
}

std::string Price(int cost) {
  const std::string format = Translate("buyfor");
  const std::array<std::string, 1> args{std::to_string(cost)};
  // If the translated text cannot be formatted with the cost, the unformatted text is shown
  // instead of failing.
  return core::TryFormatComposite(format, args).value_or(format);
}

}  // namespace

views::ItemKind KindOf(InventoryCategoryType category) {
  using K = views::ItemKind;
  switch (category) {
    case InventoryCategoryType::Packs:
      return K::Pack;
    case InventoryCategoryType::Chests:
      return K::Chest;
    case InventoryCategoryType::Backgrounds:
      return K::Background;
    case InventoryCategoryType::Stickers:
      return K::Sticker;
    case InventoryCategoryType::Avatars:
      return K::Avatar;
    case InventoryCategoryType::Tiles:
      break;
  }
  // Reached by Tiles and also by a number outside the enum, which matches no case.
  return K::BoneSkin;
}

views::InventoryItemViewData ItemPresentation(const InventoryItem& item) {
  views::InventoryItemViewData data;
  const int count = item.count.Get();
  const bool owned = count > 0;
  const bool selected = item.is_selected.Get();
  const bool consumable = item.consumption_type == InventoryConsumptionType::Consumable;
  data.id = item.id;
  data.kind = KindOf(item.category_type);
  data.preview = item.preview;
  data.counter = std::to_string(count);
  data.counter_shown = consumable && owned;
  data.price = Price(item.cost);
  // An item is blocked when it is neither owned nor for sale. A purchasable consumable with count
  // 0 is not blocked: it shows the purchase bar, hides the open bar and the counter, and has
  // unusable buttons.
  data.blocked = !owned && !item.is_purchasable;
  data.bar_open = item.is_purchasable ? owned : true;
  data.bar_purchase = item.is_purchasable && !owned;
  data.buttons_usable = owned;
  data.owned_tint = owned;
  // Selection is tested before ownership, so a selected item is drawn as in use whatever its
  // count.
  data.background = selected ? views::ItemBackground::InUse
                    : owned  ? views::ItemBackground::Owned
                             : views::ItemBackground::NoneOwned;
  data.bar_consumable = consumable;
  data.bar_use = !consumable && !selected;
  data.bar_in_use = !consumable && selected;
  // The open bar belongs to consumables; a cosmetic item shows use or in use instead.
  if (!consumable) data.bar_open = false;
  data.info_button = item.category_type == InventoryCategoryType::Chests;
  data.requesting = item.is_requesting.Get();
  data.purchasing = item.is_purchasing.Get();
  data.open_text = Translate("inventory/open");
  data.use_text = Translate("inventory/use");
  data.in_use_text = Translate("inventory/in_use");
  return data;
}

}  // namespace collections
