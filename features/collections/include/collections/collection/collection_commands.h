#pragma once
// The collection screen's data: the catalogue read once per scene load from the cached
// configuration reply (148), the player's item data applied from every items-info reply (66),
// the chat set-up reply (58) that ends an emoji change, the completion rule that first shows a
// category in a visit, the display state of an item and the display order of a category.
// Frame loop only.

#include <memory>
#include <string>

#include "collections/collection/collections_model.h"
#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections {

// Clears the catalogue, the chosen emojis and the shown items, then reads the JSON text
// ({"AllItems": [...]}, items keyed by their field names) into fresh items in array order, each
// with progress {0, RequiredProgress}. Unknown keys are ignored. Throws on a text that does not
// read; the model is then left cleared.
class ParseCollectionConfigCommand {
 public:
  using Inject = engine::Inject<ICollections>;
  explicit ParseCollectionConfigCommand(std::shared_ptr<ICollections> collections)
      : collections_(std::move(collections)) {}
  void Execute(const std::string& json);

 private:
  std::shared_ptr<ICollections> collections_;
};

// Reads the cached configuration reply the first time it is there in this scene load; later
// runs change nothing. A faulty reply is not marked as read, so the next visit tries again.
class HandleCollectionConfigCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ParseCollectionConfigCommand>;
  HandleCollectionConfigCommand(std::shared_ptr<core::IResponseCache> responses,
                                std::shared_ptr<ParseCollectionConfigCommand> parse)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::CollectionsConfig()),
        parse_(std::move(parse)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  bool DidRead() const { return read_; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ParseCollectionConfigCommand> parse_;
  bool read_ = false;
};

// Sends operation 66 with the empty payload.
class RequestCollectionInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit RequestCollectionInfoCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::ISender> sender_;
};

// The visit's data is complete once the info reply was applied and no emoji change waits for
// its chat set-up reply; then the category on screen (or the previous one) is asked for.
void CompleteCollectionUpdate(ICollections& collections, engine::SignalBus& bus);

// Applies the player's progress, new mark and selection to the catalogue's items (ids that
// name none are skipped); the whole list is read first, so a faulty entry changes nothing.
class HandleCollectionInfoCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ICollections, engine::SignalBus>;
  HandleCollectionInfoCommand(std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<ICollections> collections,
                              std::shared_ptr<engine::SignalBus> bus)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::CollectionsInfo()),
        collections_(std::move(collections)),
        bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// The chat set-up reply's arrival ends the wait for an emoji change (its content is the
// chat's).
class HandleChatSetupCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ICollections, engine::SignalBus>;
  HandleChatSetupCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<ICollections> collections,
                         std::shared_ptr<engine::SignalBus> bus)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::ChatSetup()),
        collections_(std::move(collections)),
        bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// The display state: selected first; then by unlock type, Common collecting and ForAds
// watching adverts until the progress is complete; Season locked; another type unchanged.
class UpdateCollectionItemStateCommand {
 public:
  void Execute(CollectionItem& item) const;
};

// Shows a category: nothing when it is on screen already; else the category is set, the shown
// items cleared and the category's items added in display order (owned items first, grouped
// Common, Rare, Epic; then the rest in catalogue order), each with its state recomputed.
class FocusOnCollectionCategoryCommand {
 public:
  using Inject = engine::Inject<ICollections, UpdateCollectionItemStateCommand>;
  FocusOnCollectionCategoryCommand(std::shared_ptr<ICollections> collections,
                                   std::shared_ptr<UpdateCollectionItemStateCommand> state)
      : collections_(std::move(collections)), state_(std::move(state)) {}
  void Execute(core::RewardType category);

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<UpdateCollectionItemStateCommand> state_;
};

}  // namespace collections
