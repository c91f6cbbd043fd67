#pragma once
// The bone sets' commands: the sets rebuilt from the cached collection data (operation 49,
// key 1), the selection stored, the optimistic claim (operation 54) and its reply, and the
// moves back to the box (the back key) and to the collection screen (the strip's back button).
// Frame loop only.

#include <memory>

#include "collections/bone_sets/bone_set_collection.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections {

// Empties the sets, then adds one per record of key 1 in order; a faulty record stops there
// (the sets before it stay) and is logged as a handling error.
class HandleCollectionSetsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IBoneSetCollection>;
  HandleCollectionSetsCommand(std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<IBoneSetCollection> sets)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Collections()),
        sets_(std::move(sets)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IBoneSetCollection> sets_;
};

class SaveSelectedSetIndexCommand final : public core::RunnableCommandWith<int> {
 public:
  using Inject = engine::Inject<IBoneSetCollection>;
  explicit SaveSelectedSetIndexCommand(std::shared_ptr<IBoneSetCollection> sets)
      : sets_(std::move(sets)) {}
  core::ExecutionResult Execute(int index) override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IBoneSetCollection> sets_;
};

// The selected set, when ready, is marked claimed at once and operation 54 asks for it; a set
// that is not ready fails and sends nothing.
class RequestClaimBoneSetCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IBoneSetCollection, core::ISender>;
  RequestClaimBoneSetCommand(std::shared_ptr<IBoneSetCollection> sets,
                             std::shared_ptr<core::ISender> sender)
      : sets_(std::move(sets)), sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IBoneSetCollection> sets_;
  std::shared_ptr<core::ISender> sender_;
};

// The claim reply: a refusal reverts the first set of that id (none: nothing); an acceptance
// keeps the mark.
class HandleClaimBoneSetCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IBoneSetCollection>;
  HandleClaimBoneSetCommand(std::shared_ptr<core::IResponseCache> responses,
                            std::shared_ptr<IBoneSetCollection> sets)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::ClaimBoneSet()),
        sets_(std::move(sets)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IBoneSetCollection> sets_;
};

// "Collection Main" gives way to "Collection Box"; only while its own context is active.
class MoveToCollectionBoxCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit MoveToCollectionBoxCommand(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::CollectionBoxContent;
  }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// "Collection Main" gives way to the collection screen ("Collection").
class MoveToCollectionScreenCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit MoveToCollectionScreenCommand(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::CollectionBoxContent;
  }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

}  // namespace collections
