/*
 * Implements what a player does with collection items: select, deselect, unlock by watching
 * adverts, and the setup and reset of the whole collection. CollectionItemInteractionCommand picks
 * the action from the item's state. Emojis allow several selections up to a limit, while other
 * categories swap one selected item for another. Changed emojis raise UpdateEmojisSetup; setup
 * waits for that flag to fall before it fills the selected emojis, and reset sends the chat
 * request if it is still up.
 */
#include "collections/collection/collection_actions.h"

#include "core/format/composite_format.h"
#include "engine/task_delays.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace collections {
namespace {

using core::RewardType;

CollectionItemPtr FirstSelected(ICollections& collections) {
  for (const auto& item : collections.ActiveCategoryItems().Items()) {
    if (item->state.Get() == CollectionState::Selected) return item;
  }
  return nullptr;
}

void SendEnable(core::ISender& sender, int id) {
  sender.OpCustomCommand(core::MasterCode::EnableCollectionItem,
                         core::NetworkRequestFactory::EnableInventoryItemData(id));
}

void SendChatSetup(core::ISender& sender) {
  sender.OpCustomCommand(core::MasterCode::ChatSetup, core::NetworkRequestFactory::Empty());
}

void PutOutOfUse(CollectionItem& item) {
  item.is_selected = false;
  item.state.Set(CollectionState::Unlocked);
}

}  // namespace

// Builds the advert placement name, for example "_collection_item_7" for id 7; the fallback gives
// the same text.
std::string CollectionItemPlacement(int item_id) {
  const std::string arguments[] = {std::to_string(item_id)};
  return core::TryFormatComposite("_collection_item_{0}", arguments)
      .value_or("_collection_item_" + std::to_string(item_id));
}

void ItemSelectCommand::Execute(const CollectionItemPtr& item) {
  if (item->category_type == RewardType::Emoji) {
    auto& emojis = collections_->SelectedEmojis();
    // At the limit the item stays unselected and no request is sent.
    if (static_cast<int>(emojis.Count()) >= collections_->SelectedEmojisLimit()) return;
    emojis.Add(item);
    collections_->SetUpdateEmojisSetup(true);
  } else if (auto previous = FirstSelected(*collections_)) {
    PutOutOfUse(*previous);
  }
  item->is_recent.Set(false);
  item->is_selected = true;
  item->state.Set(CollectionState::Selected);
  SendEnable(*sender_, item->id);
}

void ItemDeselectCommand::Execute(const CollectionItemPtr& item) {
  const RewardType category = item->category_type;
  if (category == RewardType::Emoji) {
    collections_->SelectedEmojis().Remove(item);
    collections_->SetUpdateEmojisSetup(true);
    // The same enable request is sent as on selection, with only the id.
    SendEnable(*sender_, item->id);
  } else if ((category == RewardType::Tiles || category == RewardType::Background) &&
             FirstSelected(*collections_) == item) {
    return;
  }
  PutOutOfUse(*item);
}

// The item is taken by value so that the coroutine keeps it alive while the advert is shown.
engine::Task<void> ItemWatchAdsCommand::Execute(CollectionItemPtr item,
                                                engine::CancellationToken token) {
  auto shown = adverts_->Execute(CollectionItemPlacement(item->id), std::move(token));
  const core::AdStatus status = co_await std::move(shown);
  // Only an advert that ran to its end counts towards the progress.
  if (status != core::AdStatus::Ended) co_return;
  const core::Progress progress = item->progress.Get() + 1;
  item->progress.Set(progress);
  // Completing the progress unlocks the item but does not select it; that takes another
  // interaction.
  if (progress.IsComplete()) item->state.Set(CollectionState::Unlocked);
}

engine::Task<void> CollectionItemInteractionCommand::Execute(int item_id,
                                                             engine::CancellationToken token) {
  CollectionItemPtr item;
  for (const auto& candidate : collections_->AllItems()) {
    if (candidate->id == item_id) {
      item = candidate;
      break;
    }
  }
  // An id that is not in the collection is ignored.
  if (!item) co_return;
  switch (item->state.Get()) {
    case CollectionState::WatchAds: {
      auto watched = watch_->Execute(item, std::move(token));
      co_await std::move(watched);
      break;
    }
    case CollectionState::Unlocked:
      select_->Execute(item);
      break;
    case CollectionState::Selected:
      deselect_->Execute(item);
      break;
    case CollectionState::Locked:
    case CollectionState::Collecting:
      break;
  }
}

engine::Task<void> MainCollectionSetupCommand::DelayedChatRequestTask(
    engine::CancellationToken token) {
  auto delay =
      engine::Delay(*loop_, settings_->chat_request_delay, token, engine::TimeKind::Unscaled);
  co_await std::move(delay);
  // Checked after the wait too, so a cancelled setup sends nothing.
  if (token.IsCancelled()) co_return;
  SendChatSetup(*sender_);
}

engine::Task<void> MainCollectionSetupCommand::Execute() {
  const RewardType current = collections_->CurrentCategory().Get();
  // The category is remembered before it is cleared below; with none chosen yet, Tiles stands in.
  collections_->SetPreviousCategory(current == RewardType::Unspecified ? RewardType::Tiles
                                                                       : current);
  collections_->CurrentCategory().Set(RewardType::Unspecified);
  collections_->CollectionUpdated().Set(false);
  collections_->SetCollectionInfoReceived(false);
  config_->Execute();
  request_->Execute();

  const engine::CancellationToken token = tokens_->GetCollectionToken();
  // Linked to the collection token, so the delayed request stops when the collection is cancelled,
  // and can also be stopped alone once the wait is over.
  engine::CancellationSource delayed = engine::CancellationSource::CreateLinked({token});
  auto chat_request = DelayedChatRequestTask(delayed.Token());
  // Runs beside the wait below: if UpdateEmojisSetup falls before the delay ends, the request is
  // never sent.
  engine::FireAndForget(std::move(chat_request), "the delayed chat set-up request");

  bool cancelled = false;
  try {
    auto settled = engine::WaitUntil(
        *loop_, [collections = collections_] { return !collections->UpdateEmojisSetup(); }, token);
    co_await std::move(settled);
  } catch (const engine::TaskCancelled&) {
    // Noted in a flag instead of returning at once, so the delayed request is cancelled on both
    // paths.
    cancelled = true;
  }
  delayed.Cancel();
  // The token is tested again because it may have been cancelled without the wait throwing; the
  // selected emojis must then stay untouched.
  if (cancelled || token.IsCancelled()) co_return;

  // The outer loop runs over the chat's list, so selected emojis follow its order. Entries with no
  // matching item are skipped.
  for (const auto& entry : chat_->Emoji().Items()) {
    for (const auto& item : collections_->AllItems()) {
      if (item->id != entry->id) continue;
      collections_->SelectedEmojis().Add(item);
      break;
    }
  }
}

core::ExecutionResult ResetCollectionCommand::Execute() {
  collections_->ActiveCategoryItems().Clear();
  collections_->SelectedEmojis().Clear();
  tokens_->ResetToken();
  // Emojis changed since the last setup still have to be reported to the chat. The flag is not
  // lowered here.
  if (collections_->UpdateEmojisSetup()) SendChatSetup(*sender_);
  return core::ExecutionResult::Success();
}

}  // namespace collections
