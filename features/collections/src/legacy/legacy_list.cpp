/*
 * Runs the older collection list: it requests the items, fills the model from the reply, and
 * handles selection, category focus and scroll position. HandleCollectionsInfoCommand rebuilds the
 * whole model from one reply, whereas SelectItem changes items already in it. Selection is reached
 * both from a local command and from a server reply, and both paths share SelectItem. The bindings
 * at the end attach the two reply handlers to network events.
 */
#include "collections/legacy/legacy_list.h"

#include <cmath>
#include <stdexcept>

#include "collections/protocol/box/collections_reply.h"
#include "core/log/debug.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/network_request_factory.h"

namespace collections::legacy {
namespace {

using core::ExecutionResult;
using core::FailureReason;

}  // namespace

// Adds up the height of the groups that come before the target, so the result is where the target
// group's header begins. An empty list gives 0.
double GroupScrollOffset(const std::vector<int>& item_counts_before, const ListLayout& layout) {
  double offset = 0;
  for (int count : item_counts_before) {
    // Integer division rounded up. If kLegacyItemsInRow were 3, a count of 7 would give (7 + 2) /
    // 3 = 3 rows, and a count of 0 would give no rows, leaving just the header's height.
    const int rows = (count + kLegacyItemsInRow - 1) / kLegacyItemsInRow;
    offset += layout.header_size + rows * layout.item_size + rows * layout.spacing;
  }
  return offset;
}

void SelectItem(ICollections& collections, int id) {
  std::shared_ptr<CollectionItem> chosen;
  for (const auto& item : collections.Items().Items()) {
    if (item->id == id) {
      chosen = item;
      break;
    }
  }
  if (!chosen) return;
  std::shared_ptr<CollectionItem> previous;
  for (const auto& item : collections.Items().Items()) {
    // The search is limited to the chosen item's category, so selections in other categories stay
    // as they are.
    if (item->is_selected && item->category_type == chosen->category_type) {
      previous = item;
      break;
    }
  }
  if (!previous) return;
  chosen->is_selected = true;
  previous->is_selected = false;
  chosen->state.Set(CollectionItemState::Selected);
  // The deselected item's state is worked out again from its progress: 5 of 5 gives Unlocked, 3 of
  // 5 gives Locked.
  previous->state.Set(previous->current_progress >= previous->total_progress
                          ? CollectionItemState::Unlocked
                          : CollectionItemState::Locked);
}

ExecutionResult CheckIfNeedToRequestCollectionInfoCommand::Execute() {
  // Failure here is not an error: it means the model's data is already current and no request is
  // needed.
  return model_->IsActualData() ? ExecutionResult::Failure(FailureReason::Unspecified)
                                : ExecutionResult::Success();
}

ExecutionResult CollectionsInfoCommand::Execute() {
  // The request carries no data. Success means that it was handed to the sender, not that a reply
  // has come.
  sender_->OpCustomCommand(core::MasterCode::GetCollections, core::NetworkRequestFactory::Empty());
  return ExecutionResult::Success();
}

ExecutionResult ResetCollectionsInfoCommand::Execute() {
  // Lowered here so that the Set(true) at the end of HandleCollectionsInfoCommand is a real change
  // from false to true.
  model_->InitScrollRect().Set(false);
  model_->CurrentCategory().Set(ICollections::CategoryType::Tiles);
  model_->IsTilesCategoryActive().Set(false);
  model_->IsBackgroundsCategoryActive().Set(false);
  model_->IsStickersCategoryActive().Set(false);
  model_->IsAvatarsCategoryActive().Set(false);
  model_->Items().Clear();
  return ExecutionResult::Success();
}

void HandleCollectionsInfoCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const protocol::LegacyItemList list = protocol::ReadLegacyItems(payload.get());
  std::vector<std::shared_ptr<CollectionItem>> items;
  if (!list.is_array) {
    // Logged once per handler object, so repeated bad replies do not fill the log. The model is
    // still emptied below.
    if (!said_not_a_list_) {
      said_not_a_list_ = true;
      core::Debug::Log("Collection list: key 0 of the collection data is not a list; empty list");
    }
  } else if (list.complete) {
    for (const auto& record : list.items) {
      auto item = std::make_shared<CollectionItem>();
      item->id = record.id;
      item->name = record.name;
      // A record without a usable category is filed under category 0.
      item->category_type = static_cast<CollectionCategoryType>(record.category.value_or(0));
      item->total_progress = record.total;
      item->current_progress = record.current;
      item->is_selected = record.selected;
      item->is_recent.Set(record.recent);
      item->state.Set(record.selected ? CollectionItemState::Selected
                                      : CollectionItemState::Unlocked);
      items.push_back(std::move(item));
    }
  }
  const auto any_of = [&items](CollectionCategoryType category) {
    for (const auto& item : items) {
      if (item->category_type == category) return true;
    }
    return false;
  };
  // The flags are computed before the loop below moves the pointers out of items, since any_of
  // dereferences them.
  model_->IsTilesCategoryActive().Set(any_of(CollectionCategoryType::Tiles));
  model_->IsBackgroundsCategoryActive().Set(any_of(CollectionCategoryType::Backgrounds));
  model_->IsStickersCategoryActive().Set(any_of(CollectionCategoryType::Stickers));
  model_->IsAvatarsCategoryActive().Set(any_of(CollectionCategoryType::Avatars));
  model_->Items().Clear();
  for (auto& item : items) model_->Items().Add(std::move(item));
  // Raised last, so an observer that reacts to it finds the new items already in the model.
  model_->InitScrollRect().Set(true);
}

ExecutionResult FocusOnCollectionCategoryCommand::Execute(ICollections::CategoryType type) {
  // Going through None makes the second Set a change of value even when the requested category is
  // already the current one.
  model_->CurrentCategory().Set(ICollections::CategoryType::None);
  model_->CurrentCategory().Set(type);
  return ExecutionResult::Success();
}

ExecutionResult EnableCollectionItemCommand::Execute(int id) {
  SelectItem(*model_, id);
  return ExecutionResult::Success();
}

void HandleEnableCollectionItemCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto reply = protocol::ReadEnableReply(payload.get());
  // A missing payload also ends here, because the reader returns nothing for a null table. A reply
  // that reports an error is well formed and simply leaves the selection alone.
  if (!reply) throw std::runtime_error("reply 50 misses its flag or id");
  if (!reply->error) SelectItem(*model_, reply->id);
}

void InstallLegacyListBindings(engine::Container& container) {
  container.Bind<CheckIfNeedToRequestCollectionInfoCommand>().AsSingle();
  container.Bind<CollectionsInfoCommand>().AsSingle();
  container.Bind<ResetCollectionsInfoCommand>().AsSingle();
  container.Bind<HandleCollectionsInfoCommand>().AsSingle();
  container.Bind<FocusOnCollectionCategoryCommand>().AsSingle();
  container.Bind<EnableCollectionItemCommand>().AsSingle();
  container.Bind<HandleEnableCollectionItemCommand>().AsSingle();
  container.Bind<CollectionInfoChain>().AsSingle();
  container.Bind<HandleCollectionInfoChain>().AsSingle();
  using ListRunner = core::OnNetworkEventRunnerOf<HandleCollectionInfoChain>;
  // The runners are made by functions because each one takes the events hub and its own handler,
  // both resolved when the runner is created.
  container.BindInterfacesTo<ListRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<ListRunner>(c.Resolve<core::INetworkEventsHub>(),
                                        c.Resolve<HandleCollectionInfoChain>());
  });
  using EnableRunner = core::OnNetworkEventRunnerOf<HandleEnableCollectionItemCommand>;
  container.BindInterfacesTo<EnableRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<EnableRunner>(c.Resolve<core::INetworkEventsHub>(),
                                          c.Resolve<HandleEnableCollectionItemCommand>());
  });
}

}  // namespace collections::legacy
