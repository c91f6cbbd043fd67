/*
 * Fills the collections model from two kinds of input and derives the shown list from it. The
 * configuration text creates the items, while the info reply only overlays progress, recency and
 * selection on items already there, matched by id. The info and chat set-up handlers both end in
 * one shared gate, which fires the category signal once the update counts as complete. Focusing on
 * a category then works out the state of its items and refills the active list in display order.
 */
#include "collections/collection/collection_commands.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "collections/collection/collection_signals.h"
#include "collections/protocol/collection/collection_reply.h"
#include "engine/log.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace collections {
namespace {

using core::RewardType;
using nlohmann::json;

// An absent or null key leaves the field as it was, so the caller's default survives. A value that
// cannot be converted to T makes get throw.
template <class T>
void ReadIfPresent(const json& object, const char* key, T* field) {
  auto found = object.find(key);
  if (found != object.end() && !found->is_null()) *field = found->get<T>();
}

CollectionItemPtr ReadItem(const json& object) {
  if (!object.is_object()) throw std::runtime_error("an item is not an object");
  auto item = std::make_shared<CollectionItem>();
  // The enums are read through plain ints seeded with the item's own defaults, so a missing key
  // casts back to the same value it started from.
  int category = static_cast<int>(item->category_type);
  int rarity = static_cast<int>(item->rarity);
  int unlock = static_cast<int>(item->unlock_type);
  ReadIfPresent(object, "Id", &item->id);
  ReadIfPresent(object, "AssetName", &item->asset_name);
  ReadIfPresent(object, "CategoryType", &category);
  ReadIfPresent(object, "Rarity", &rarity);
  ReadIfPresent(object, "UnlockType", &unlock);
  ReadIfPresent(object, "IsSelected", &item->is_selected);
  ReadIfPresent(object, "RequiredProgress", &item->required_progress);
  ReadIfPresent(object, "UnlockArg", &item->unlock_arg);
  item->category_type = static_cast<RewardType>(category);
  item->rarity = static_cast<CollectionRarity>(rarity);
  item->unlock_type = static_cast<CollectionItemUnlockType>(unlock);
  // Has to follow the reads, because it needs the final required amount: a RequiredProgress of 50
  // starts the item at 0 of 50 until an info reply brings the current count.
  item->progress.Set({0, item->required_progress});
  return item;
}

CollectionItemPtr FirstWithId(const std::vector<CollectionItemPtr>& items, int id) {
  for (const auto& item : items) {
    if (item->id == id) return item;
  }
  return nullptr;
}

bool IsOwned(CollectionState state) {
  return state == CollectionState::Selected || state == CollectionState::Unlocked;
}

}  // namespace

// Clears the lists before parsing, so text that fails to parse leaves them empty rather than
// holding the previous catalogue. A missing or null AllItems is accepted as an empty catalogue;
// any other non-array throws.
void ParseCollectionConfigCommand::Execute(const std::string& text) {
  collections_->AllItems().clear();
  collections_->SelectedEmojis().Clear();
  collections_->ActiveCategoryItems().Clear();
  const json config = json::parse(text);
  if (!config.is_object()) throw std::runtime_error("the configuration is not an object");
  auto items = config.find("AllItems");
  if (items == config.end() || items->is_null()) return;
  if (!items->is_array()) throw std::runtime_error("AllItems is not an array");
  for (const json& object : *items) collections_->AllItems().push_back(ReadItem(object));
}

void HandleCollectionConfigCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // One configuration is applied per handler. The flag is raised after Execute returns, so a reply
  // that throws leaves it down and the next one is still tried.
  if (read_) return;
  parse_->Execute(protocol::ReadCollectionConfigText(payload.get()));
  read_ = true;
}

core::ExecutionResult RequestCollectionInfoCommand::Execute() {
  sender_->OpCustomCommand(core::MasterCode::CollectionItemsInfo,
                           core::NetworkRequestFactory::Empty());
  return core::ExecutionResult::Success();
}

// The gate opens when the info has arrived and the emoji set-up flag is down, in whichever order
// the two handlers run. With info received but the flag still up, updated is false and nothing
// fires; the chat handler then lowers the flag and its own call opens the gate. Once true, the
// value keeps itself true here, so later calls fire the signal again.
void CompleteCollectionUpdate(ICollections& collections, engine::SignalBus& bus) {
  const bool updated = collections.CollectionUpdated().Get() ||
                       (collections.CollectionInfoReceived() && !collections.UpdateEmojisSetup());
  collections.CollectionUpdated().Set(updated);
  if (!updated) return;
  const RewardType current = collections.CurrentCategory().Get();
  bus.Fire(SetCategoryTypeSignal::New(
      current == RewardType::Unspecified ? collections.PreviousCategory() : current));
}

void HandleCollectionInfoCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto entries = protocol::ReadCollectionItemsInfo(payload.get());
  for (const auto& entry : entries) {
    auto item = FirstWithId(collections_->AllItems(), entry.id);
    // An unknown id is skipped, so one stray entry does not stop the rest of the reply from being
    // applied.
    if (!item) {
      engine::Log::Channel("collections").Debug("items info: no item has id {}", entry.id);
      continue;
    }
    // The entry supplies the current amount alone and the required amount is carried over: 0 of 50
    // with an entry of 20 becomes 20 of 50.
    item->progress.Set({entry.progress, item->progress.Get().required});
    item->is_recent.Set(entry.is_recent);
    item->is_selected = entry.is_selected;
  }
  collections_->SetCollectionInfoReceived(true);
  CompleteCollectionUpdate(*collections_, *bus_);
}

void HandleChatSetupCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>&) {
  collections_->SetUpdateEmojisSetup(false);
  CompleteCollectionUpdate(*collections_, *bus_);
}

// Selection outranks everything else, so a selected item reads as Selected whatever its progress.
// Otherwise the unlock type decides what an incomplete item shows, and a Season item is Locked
// without regard to progress.
void UpdateCollectionItemStateCommand::Execute(CollectionItem& item) const {
  if (item.is_selected) {
    item.state.Set(CollectionState::Selected);
    return;
  }
  const bool complete = item.progress.Get().IsComplete();
  switch (item.unlock_type) {
    case CollectionItemUnlockType::Common:
      item.state.Set(complete ? CollectionState::Unlocked : CollectionState::Collecting);
      return;
    case CollectionItemUnlockType::ForAds:
      item.state.Set(complete ? CollectionState::Unlocked : CollectionState::WatchAds);
      return;
    case CollectionItemUnlockType::Season:
      item.state.Set(CollectionState::Locked);
      return;
  }
}

void FocusOnCollectionCategoryCommand::Execute(RewardType category) {
  auto& current = collections_->CurrentCategory();
  // Unspecified gets past this check even when it is already current, so only a repeated real
  // category skips the rebuild.
  if (current.Get() != RewardType::Unspecified && current.Get() == category) return;
  current.Set(category);
  collections_->ActiveCategoryItems().Clear();

  // Owned items head the list, Common (and no rarity) first, then Rare, then Epic, each group
  // in catalogue order; the rest follow in catalogue order.
  std::vector<CollectionItemPtr> common, rare, epic, rest;
  for (const auto& item : collections_->AllItems()) {
    if (item->category_type != category) continue;
    // The state must be refreshed before the ownership test below, which reads it to choose the
    // group.
    state_->Execute(*item);
    if (!IsOwned(item->state.Get())) {
      rest.push_back(item);
      continue;
    }
    // For example, an unlocked Epic, a collecting Common and a selected Rare, in that catalogue
    // order, are shown as Rare, Epic, Common.
    switch (item->rarity) {
      case CollectionRarity::Unspecified:
      case CollectionRarity::Common:
        common.push_back(item);
        break;
      case CollectionRarity::Rare:
        rare.push_back(item);
        break;
      case CollectionRarity::Epic:
        epic.push_back(item);
        break;
    }
  }
  auto& shown = collections_->ActiveCategoryItems();
  for (const auto* group : {&common, &rare, &epic, &rest}) {
    for (const auto& item : *group) shown.Add(item);
  }
}

}  // namespace collections
