/*
 * Carries out the inventory screen's steps: asking for the item list, applying it, and selecting,
 * opening or buying an item. Requests go out through the sender and their replies are handled
 * separately, so the steps meet in the shared model: the actual-data flag, the item being opened,
 * the id being bought and the marks on each item. An applied list raises the actual-data flag and
 * an accepted opening lowers it, which decides whether the list is asked for again.
 */
#include "collections/inventory/inventory_commands.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "collections/protocol/inventory/inventory_reply.h"
#include "core/feature_signals/bar_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "kit/system_message/system_message_presets.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace collections {
namespace {

using core::ExecutionResult;
using core::FailureReason;

std::shared_ptr<InventoryItem> FindItem(Inventory& inventory, int id) {
  for (const auto& item : inventory.Items().Items()) {
    if (item->id == id) return item;
  }
  return nullptr;
}

// Lifts both marks from the whole list, whichever item was waiting. MoveToOpeningCommand calls it
// before looking at the reply, so a refused opening clears them too.
void ClearMarks(Inventory& inventory) {
  for (const auto& item : inventory.Items().Items()) {
    item->is_requesting.Set(false);
    item->is_purchasing.Set(false);
  }
}

std::shared_ptr<InventoryItem> MakeItem(const protocol::ItemRecord& record) {
  auto item = std::make_shared<InventoryItem>();
  item->id = record.id;
  item->category_type = static_cast<InventoryCategoryType>(record.category);
  item->consumption_type = static_cast<InventoryConsumptionType>(record.consumption);
  // Packs and chests name their inventory picture with a suffix.
  item->preview = record.preview.value_or("");
  // The numbers below 2 are the packs and chests: a preview "gold" in category 1 becomes "gold_i",
  // while in category 2 it stays "gold". The chest pop-over looks its record up by this suffixed
  // name, so changing the suffix affects that lookup as well.
  if (record.category < 2) item->preview += "_i";
  item->is_recent.Set(record.is_recent);
  item->is_selected.Set(record.is_selected);
  item->is_active = record.is_active;
  item->count.Set(record.count);
  // Both conditions must hold: a pack that costs 0 is not purchasable, and neither is a tile with
  // a price.
  item->is_purchasable = record.cost > 0 && item->category_type == InventoryCategoryType::Packs;
  item->cost = record.cost;
  return item;
}

}  // namespace

// Success means the list is stale and should be requested. Failure means it is already up to date,
// so it is an ordinary outcome and not an error. In that case no new list will replace the items,
// so their requesting marks are lifted here.
ExecutionResult CheckIfNeedToRequestInventoryInfoCommand::Execute() {
  if (!inventory_->IsActualData()) return ExecutionResult::Success();
  for (const auto& item : inventory_->Items().Items()) item->is_requesting.Set(false);
  return ExecutionResult::Failure(FailureReason::Unspecified);
}

ExecutionResult InventoryInfoCommand::Execute() {
  sender_->OpCustomCommand(core::MasterCode::GetInventory, core::NetworkRequestFactory::Empty());
  return ExecutionResult::Success();
}

ExecutionResult ResetInventoryInfoCommand::Execute() {
  inventory_->InitScrollRect().Set(false);
  inventory_->CurrentCategory().Set(Inventory::CategoryType::Tiles);
  inventory_->IsTilesCategoryActive().Set(false);
  inventory_->IsBackgroundsCategoryActive().Set(false);
  inventory_->IsStickersCategoryActive().Set(false);
  inventory_->IsAvatarsCategoryActive().Set(false);
  inventory_->Items().Clear();
  return ExecutionResult::Success();
}

void HandleInventoryInfoCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // Until a list is applied in full the model does not reflect the server, whatever an earlier
  // reply set, so the next showing asks again.
  inventory_->SetIsActualData(false);
  std::string error;
  auto list = protocol::ReadItemList(payload.get(), &error);
  // An unreadable reply throws with the old items still in place and the flag already lowered.
  if (!list) throw std::runtime_error(error);
  badges_->SetInventoryBadge(0);
  // An incomplete list resets the badge and goes no further; the items shown so far stay.
  if (!list->complete) return;

  // The new items are built outside the model, so a failure while making them leaves the old list
  // whole.
  std::vector<std::shared_ptr<InventoryItem>> items;
  items.reserve(list->items.size());
  for (const auto& record : list->items) items.push_back(MakeItem(record));

  // Each flag is set either way, so a category that has become empty is switched off. One chest
  // and two tiles raise Chests and Tiles and lower the other four.
  for (auto category : {InventoryCategoryType::Chests, InventoryCategoryType::Packs,
                        InventoryCategoryType::Tiles, InventoryCategoryType::Backgrounds,
                        InventoryCategoryType::Stickers, InventoryCategoryType::Avatars}) {
    bool any = false;
    for (const auto& item : items) any = any || item->category_type == category;
    inventory_->CategoryFlag(category)->Set(any);
  }
  inventory_->Items().Clear();
  for (auto& item : items) inventory_->Items().Add(std::move(item));
  inventory_->InitScrollRect().Set(true);
  // Raised last, so it never vouches for a list that was only partly applied.
  inventory_->SetIsActualData(true);
}

ExecutionResult EnableInventoryItemCommand::Execute(int id) {
  auto item = FindItem(*inventory_, id);
  if (!item) return ExecutionResult::Failure(FailureReason::Unspecified);
  // The old selection is looked up before the new one is set; otherwise the search could stop at
  // the new item and leave the old one selected too. Only the same category is searched, as each
  // category has its own selection.
  std::shared_ptr<InventoryItem> previous;
  for (const auto& other : inventory_->Items().Items()) {
    if (other->category_type == item->category_type && other->is_selected.Get()) {
      previous = other;
      break;
    }
  }
  item->is_selected.Set(true);
  // When the item was already selected, previous is the item itself and clearing it would undo the
  // line above. With tile 3 selected, enabling tile 7 sets 7 first and then clears 3.
  if (previous && previous != item) previous->is_selected.Set(false);
  // The model has already changed by now, without waiting for the server's answer.
  sender_->OpCustomCommand(core::MasterCode::EnableInventoryItem, protocol::ItemIdPayload(id));
  return ExecutionResult::Success();
}

ExecutionResult OpenInventoryItemCommand::Execute(int id) {
  auto item = FindItem(*inventory_, id);
  if (!item) return ExecutionResult::Failure(FailureReason::Unspecified);
  // Remembered for MoveToOpeningCommand, whose Execute takes no id and needs to know which pack's
  // count to lower.
  inventory_->SetOpeningPack(item);
  item->is_requesting.Set(true);
  if (item->category_type == InventoryCategoryType::Packs) {
    sender_->OpCustomCommand(core::MasterCode::OpenPack, protocol::ItemIdPayload(id));
  } else if (item->category_type == InventoryCategoryType::Chests) {
    sender_->OpCustomCommand(core::MasterCode::OpenChest, protocol::ItemIdPayload(id));
  }
  return ExecutionResult::Success();
}

ExecutionResult EnsureSufficientFundsCommand::Execute() {
  auto item = FindItem(*inventory_, inventory_->BuyPackId());
  if (!item) return ExecutionResult::Failure(FailureReason::Unspecified);
  // A balance equal to the cost is enough: 100 tickets buy an item at 100, while 99 lead to the
  // message below.
  if (player_->TicketsBalance() >= item->cost) return ExecutionResult::Success();
  using core::LocalizationManager;
  const std::string format = LocalizationManager::GetTranslation("system/insolve_msg");
  const std::array<std::string, 1> args{
      LocalizationManager::GetTranslation("system/insolve_type_tickets")};
  // If the translation cannot be formatted, it is shown as it stands, so the player still gets a
  // message.
  auto message = core::system_message::GetInstantBuy(
      core::SystemMessageConfigurationSignal::Type::InstantBuyTickets,
      core::TryFormatComposite(format, args).value_or(format));
  bus_->Fire(message);
  return ExecutionResult::Failure(FailureReason::InsufficientFunds);
}

// Does not look at the balance. EnsureSufficientFundsCommand does that for the same BuyPackId, so
// it has to come first, and the id must be set before either runs.
ExecutionResult BuyPackCommand::Execute() {
  auto item = FindItem(*inventory_, inventory_->BuyPackId());
  if (!item) return ExecutionResult::Failure(FailureReason::Unspecified);
  item->is_purchasing.Set(true);
  sender_->OpCustomCommand(core::MasterCode::BuyPack, protocol::ItemIdPayload(item->id));
  return ExecutionResult::Success();
}

// Serves packs and chests alike, with kind_ choosing the cached reply and the target scene. A
// missing or refused reply ends it with only the marks cleared, so nothing is counted as opened
// and the scene stays.
ExecutionResult MoveToOpeningCommand::Execute() {
  ClearMarks(*inventory_);
  const bool pack = kind_ == Kind::Pack;
  auto cached = responses_->GetEventResponse(pack ? core::ResponseKey::OpenPack()
                                                  : core::ResponseKey::OpenChest());
  if (!cached || !protocol::ReadOpenAccepted(cached->Value().get())) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // The opening has changed what the player owns, so the list held here must be asked for again at
  // the next showing.
  inventory_->SetIsActualData(false);
  if (pack) {
    // Takes the opened pack off the local count at once, so 3 becomes 2 without waiting for a new
    // list. The remembered item is then dropped, so it cannot be counted twice.
    if (auto opened = inventory_->OpeningPack()) opened->count.Set(opened->count.Get() - 1);
    inventory_->SetOpeningPack(nullptr);
  }
  bus_->Fire(core::SetTopBarSignal::Hidden());
  bus_->Fire(core::SetBottomBarSignal::Hidden());
  bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  scenes_->MakeTransition(pack ? core::SceneNames::PackOpening : core::SceneNames::ChestOpening,
                          core::SceneNames::Inventory);
  return ExecutionResult::Success();
}

}  // namespace collections
