#pragma once
// The inventory's commands: reading the list when the screen shows, applying the list reply,
// equipping, opening, buying a pack for tickets, and the moves to the openings once the server
// accepted an open request. Frame loop only.
//
// Every command that looks an item up by id changes nothing, sends nothing and fails when no
// item has that id. Requests are fire and forget: the list reply (52) rebuilds every item, so a
// request mark left on an item whose reply never came is gone with the next list.

#include <memory>

#include "collections/api/inventory.h"
#include "core/commands/runnable_command.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections {

// Fails (and clears every open mark) while the list is current, so nothing is sent.
class CheckIfNeedToRequestInventoryInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<Inventory>;
  explicit CheckIfNeedToRequestInventoryInfoCommand(std::shared_ptr<Inventory> inventory)
      : inventory_(std::move(inventory)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Inventory;
  }

 private:
  std::shared_ptr<Inventory> inventory_;
};

// Sends operation 52 with the empty payload.
class InventoryInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit InventoryInfoCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Inventory;
  }

 private:
  std::shared_ptr<core::ISender> sender_;
};

// Before a list is applied: the scroll flag off, the current category Tiles, the four cosmetic
// flags off (packs and chests keep theirs), the list emptied.
class ResetInventoryInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<Inventory>;
  explicit ResetInventoryInfoCommand(std::shared_ptr<Inventory> inventory)
      : inventory_(std::move(inventory)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Inventory;
  }

 private:
  std::shared_ptr<Inventory> inventory_;
};

// Applies the list reply: the badge to 0, then the items, the category flags, the scroll flag
// and the current mark. A reply without a list of tables is an error of the handler (logged,
// nothing applied); a faulty record stops the reading silently and applies nothing.
class HandleInventoryInfoCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, Inventory, core::IBadgesInfo>;
  HandleInventoryInfoCommand(std::shared_ptr<core::IResponseCache> responses,
                             std::shared_ptr<Inventory> inventory,
                             std::shared_ptr<core::IBadgesInfo> badges)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Inventory()),
        inventory_(std::move(inventory)),
        badges_(std::move(badges)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<Inventory> inventory_;
  std::shared_ptr<core::IBadgesInfo> badges_;
};

// Equips the item: selected at once, the category's previous selection cleared after it, then
// operation 50. With nothing of that category selected yet the item is still equipped.
class EnableInventoryItemCommand final : public core::RunnableCommandWith<int> {
 public:
  using Inject = engine::Inject<Inventory, core::ISender>;
  EnableInventoryItemCommand(std::shared_ptr<Inventory> inventory,
                             std::shared_ptr<core::ISender> sender)
      : inventory_(std::move(inventory)), sender_(std::move(sender)) {}
  core::ExecutionResult Execute(int id) override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<Inventory> inventory_;
  std::shared_ptr<core::ISender> sender_;
};

// Marks the item as the one being opened and as requesting; a pack sends 53, a chest 60, any
// other category nothing (its mark stays until the next list).
class OpenInventoryItemCommand final : public core::RunnableCommandWith<int> {
 public:
  using Inject = engine::Inject<Inventory, core::ISender>;
  OpenInventoryItemCommand(std::shared_ptr<Inventory> inventory,
                           std::shared_ptr<core::ISender> sender)
      : inventory_(std::move(inventory)), sender_(std::move(sender)) {}
  core::ExecutionResult Execute(int id) override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<Inventory> inventory_;
  std::shared_ptr<core::ISender> sender_;
};

// The tickets check of a pack purchase (the pack is BuyPackId): too few tickets raise the
// instant-buy tickets message and fail with InsufficientFunds.
class EnsureSufficientFundsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<Inventory, core::IPlayerGlobalData, engine::SignalBus>;
  EnsureSufficientFundsCommand(std::shared_ptr<Inventory> inventory,
                               std::shared_ptr<core::IPlayerGlobalData> player,
                               std::shared_ptr<engine::SignalBus> bus)
      : inventory_(std::move(inventory)), player_(std::move(player)), bus_(std::move(bus)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Inventory;
  }

 private:
  std::shared_ptr<Inventory> inventory_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// Marks the pack BuyPackId as purchasing and sends operation 59 (no reply is read).
class BuyPackCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<Inventory, core::ISender>;
  BuyPackCommand(std::shared_ptr<Inventory> inventory, std::shared_ptr<core::ISender> sender)
      : inventory_(std::move(inventory)), sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Inventory;
  }

 private:
  std::shared_ptr<Inventory> inventory_;
  std::shared_ptr<core::ISender> sender_;
};

// The reply of an open request: every mark cleared; a refusal stays on the inventory; an
// acceptance marks the list stale, (packs) takes one from the opened pack, hides the lobby's
// bars and moves from "Inventory" to the opening scene.
class MoveToOpeningCommand : public core::RunnableCommand {
 public:
  enum class Kind { Pack, Chest };
  MoveToOpeningCommand(Kind kind, std::shared_ptr<Inventory> inventory,
                       std::shared_ptr<core::IResponseCache> responses,
                       std::shared_ptr<engine::SignalBus> bus,
                       std::shared_ptr<core::SceneTransitionController> scenes)
      : kind_(kind),
        inventory_(std::move(inventory)),
        responses_(std::move(responses)),
        bus_(std::move(bus)),
        scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Inventory;
  }

 private:
  Kind kind_;
  std::shared_ptr<Inventory> inventory_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class MoveToPackOpeningCommand final : public MoveToOpeningCommand {
 public:
  using Inject = engine::Inject<Inventory, core::IResponseCache, engine::SignalBus,
                                core::SceneTransitionController>;
  MoveToPackOpeningCommand(std::shared_ptr<Inventory> inventory,
                           std::shared_ptr<core::IResponseCache> responses,
                           std::shared_ptr<engine::SignalBus> bus,
                           std::shared_ptr<core::SceneTransitionController> scenes)
      : MoveToOpeningCommand(Kind::Pack, std::move(inventory), std::move(responses), std::move(bus),
                             std::move(scenes)) {}
};

class MoveToChestOpeningCommand final : public MoveToOpeningCommand {
 public:
  using Inject = engine::Inject<Inventory, core::IResponseCache, engine::SignalBus,
                                core::SceneTransitionController>;
  MoveToChestOpeningCommand(std::shared_ptr<Inventory> inventory,
                            std::shared_ptr<core::IResponseCache> responses,
                            std::shared_ptr<engine::SignalBus> bus,
                            std::shared_ptr<core::SceneTransitionController> scenes)
      : MoveToOpeningCommand(Kind::Chest, std::move(inventory), std::move(responses),
                             std::move(bus), std::move(scenes)) {}
};

}  // namespace collections
