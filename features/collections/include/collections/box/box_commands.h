#pragma once
// The collection box's commands: asking for the collection data (operation 49), applying the
// season's box from each reply, clearing the downloads of earlier seasons' boxes, the move to
// the bone sets, and the rules popup (once by itself, then from the info button) and the
// pointer hint over the box for a player who has never tapped it. Frame loop only.

#include <memory>

#include "collections/box/collections_box.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "kit/assets/remote_asset_system.h"
#include "table/api/rules.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections {

// Sends operation 49 with the empty payload.
class RequestCollectionBoxCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit RequestCollectionBoxCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::ISender> sender_;
};

// Key 0 of each reply: a box table sets the address, the completion, the rewards and the time
// left, in that order (a faulty field stops there, logged as a handling error); anything else
// (nil) only ends the season's time. A reply without key 0 changes nothing.
class HandleCollectionBoxCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ICollectionsBox>;
  HandleCollectionBoxCommand(std::shared_ptr<core::IResponseCache> responses,
                             std::shared_ptr<ICollectionsBox> box)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Collections()),
        box_(std::move(box)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ICollectionsBox> box_;
};

// From the box's address: the cached downloads of the earlier seasons' boxes are forgotten,
// oldest first (see PassedSeasonAddresses). An address without a season is a handling error.
class ClearPassedSeasonsCacheCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, kit::IRemoteAssetSystem>;
  ClearPassedSeasonsCacheCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<kit::IRemoteAssetSystem> assets)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Collections()),
        assets_(std::move(assets)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<kit::IRemoteAssetSystem> assets_;
};

// The box tapped: the pointer hint is done for good, and "Collection Box" gives way to
// "Collection Main".
class MoveToBoxContentCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::Preferences, core::SceneTransitionController>;
  MoveToBoxContentCommand(std::shared_ptr<engine::Preferences> preferences,
                          std::shared_ptr<core::SceneTransitionController> scenes)
      : preferences_(std::move(preferences)), scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The collection rules in "Rules_Popup" over the box, which comes back when it closes.
class ShowCollectionInfoCommand final : public core::RunnableCommand {
 public:
  using Inject =
      engine::Inject<game::IRules, core::IContextManger, core::SceneTransitionController>;
  ShowCollectionInfoCommand(std::shared_ptr<game::IRules> rules,
                            std::shared_ptr<core::IContextManger> contexts,
                            std::shared_ptr<core::SceneTransitionController> scenes)
      : rules_(std::move(rules)), contexts_(std::move(contexts)), scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::CollectionBox;
  }

 private:
  std::shared_ptr<game::IRules> rules_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The first visit only: the flag is set, then the info asked for; later visits fail.
class ShowCollectionInfoOnceCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::Preferences, engine::SignalBus>;
  ShowCollectionInfoOnceCommand(std::shared_ptr<engine::Preferences> preferences,
                                std::shared_ptr<engine::SignalBus> bus)
      : preferences_(std::move(preferences)), bus_(std::move(bus)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// Until the box was tapped once: the pointer hint over the box.
class ShowCollectionBoxPointerHelperCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::Preferences, engine::SignalBus>;
  ShowCollectionBoxPointerHelperCommand(std::shared_ptr<engine::Preferences> preferences,
                                        std::shared_ptr<engine::SignalBus> bus)
      : preferences_(std::move(preferences)), bus_(std::move(bus)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<engine::SignalBus> bus_;
};

}  // namespace collections
