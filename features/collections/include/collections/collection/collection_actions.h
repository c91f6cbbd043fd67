#pragma once
// What a tap on a collection item does, and how each visit of the screen starts and ends.
// Frame loop only.
//
// A tap acts by the item's state: an unlocked item is put in use (op 50), the item in use is
// taken out of use where its category allows it, a ForAds item plays one rewarded advert and
// moves one step towards unlocking; locked and collecting items do nothing. Requests are not
// answered: the next visit's info reply brings the server's view back.
//
// The set-up of a visit resets its flags, reads the catalogue once, asks for the player's item
// data, then waits (bounded by the visit's token) until no emoji change waits for its chat
// set-up reply, asking for the chat set-up once more when that wait reaches 4 s of unscaled
// time, and then fills the chosen emojis from the chat model. The reset of a visit clears the
// screen, cancels the visit's waits and asks for the chat set-up when the emoji choice changed.

#include <memory>
#include <string>

#include "collections/collection/collection_commands.h"
#include "collections/collection/collections_model.h"
#include "core/adverts/rewarded_advert.h"
#include "core/commands/runnable_command.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "table/api/chat.h"
#include "wire/messaging/sender.h"

namespace collections {

// The advert placement of an item.
std::string CollectionItemPlacement(int item_id);

class ItemSelectCommand {
 public:
  using Inject = engine::Inject<ICollections, core::ISender>;
  ItemSelectCommand(std::shared_ptr<ICollections> collections,
                    std::shared_ptr<core::ISender> sender)
      : collections_(std::move(collections)), sender_(std::move(sender)) {}
  // Emojis over the limit do nothing at all; another category gives up its item in use.
  void Execute(const CollectionItemPtr& item);

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<core::ISender> sender_;
};

class ItemDeselectCommand {
 public:
  using Inject = engine::Inject<ICollections, core::ISender>;
  ItemDeselectCommand(std::shared_ptr<ICollections> collections,
                      std::shared_ptr<core::ISender> sender)
      : collections_(std::move(collections)), sender_(std::move(sender)) {}
  // An emoji leaves the chosen ones (op 50); the bone skin or table background in use stays;
  // anything else (an avatar frame) goes back to Unlocked locally, sending nothing.
  void Execute(const CollectionItemPtr& item);

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<core::ISender> sender_;
};

class ItemWatchAdsCommand {
 public:
  using Inject = engine::Inject<core::IShowRewardedAd>;
  explicit ItemWatchAdsCommand(std::shared_ptr<core::IShowRewardedAd> adverts)
      : adverts_(std::move(adverts)) {}
  // Only an earned reward counts: one step of progress, Unlocked once complete.
  engine::Task<void> Execute(CollectionItemPtr item, engine::CancellationToken token);

 private:
  std::shared_ptr<core::IShowRewardedAd> adverts_;
};

class CollectionItemInteractionCommand {
 public:
  using Inject =
      engine::Inject<ICollections, ItemDeselectCommand, ItemWatchAdsCommand, ItemSelectCommand>;
  CollectionItemInteractionCommand(std::shared_ptr<ICollections> collections,
                                   std::shared_ptr<ItemDeselectCommand> deselect,
                                   std::shared_ptr<ItemWatchAdsCommand> watch,
                                   std::shared_ptr<ItemSelectCommand> select)
      : collections_(std::move(collections)),
        deselect_(std::move(deselect)),
        watch_(std::move(watch)),
        select_(std::move(select)) {}
  engine::Task<void> Execute(int item_id, engine::CancellationToken token = {});

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<ItemDeselectCommand> deselect_;
  std::shared_ptr<ItemWatchAdsCommand> watch_;
  std::shared_ptr<ItemSelectCommand> select_;
};

struct CollectionVisitSettings {
  // How long the set-up waits for a pending chat set-up reply before asking again.
  engine::Seconds chat_request_delay{4.0};
};

class MainCollectionSetupCommand {
 public:
  using Inject = engine::Inject<ICollections, ICollectionToken, game::IChatModel,
                                HandleCollectionConfigCommand, RequestCollectionInfoCommand,
                                core::ISender, engine::FrameLoop, CollectionVisitSettings>;
  MainCollectionSetupCommand(
      std::shared_ptr<ICollections> collections, std::shared_ptr<ICollectionToken> tokens,
      std::shared_ptr<game::IChatModel> chat, std::shared_ptr<HandleCollectionConfigCommand> config,
      std::shared_ptr<RequestCollectionInfoCommand> request, std::shared_ptr<core::ISender> sender,
      std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<CollectionVisitSettings> settings)
      : collections_(std::move(collections)),
        tokens_(std::move(tokens)),
        chat_(std::move(chat)),
        config_(std::move(config)),
        request_(std::move(request)),
        sender_(std::move(sender)),
        loop_(std::move(loop)),
        settings_(std::move(settings)) {}
  engine::Task<void> Execute();
  // Sends op 58 after the delay unless `token` was cancelled first.
  engine::Task<void> DelayedChatRequestTask(engine::CancellationToken token);

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<ICollectionToken> tokens_;
  std::shared_ptr<game::IChatModel> chat_;
  std::shared_ptr<HandleCollectionConfigCommand> config_;
  std::shared_ptr<RequestCollectionInfoCommand> request_;
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<CollectionVisitSettings> settings_;
};

class ResetCollectionCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ICollections, ICollectionToken, core::ISender>;
  ResetCollectionCommand(std::shared_ptr<ICollections> collections,
                         std::shared_ptr<ICollectionToken> tokens,
                         std::shared_ptr<core::ISender> sender)
      : collections_(std::move(collections)),
        tokens_(std::move(tokens)),
        sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<ICollections> collections_;
  std::shared_ptr<ICollectionToken> tokens_;
  std::shared_ptr<core::ISender> sender_;
};

}  // namespace collections
