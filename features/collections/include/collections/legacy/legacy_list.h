#pragma once
// The older collection list: its commands, chains and the lobby-wide reply runners that keep
// the shared model (collections/api/legacy_collections.h) and so the top bar's collection tabs
// in step with every collection data reply (operation 49). Frame loop only.
//
// Reading: key 0 of reply 49 is the item list only when it is an array; every record is shown
// in order, in the category its key 2 names (0 to 3) and otherwise with the tiles. The box
// sends a table there instead: the list is then empty, which the log says once. Each reading
// replaces the whole list.

#include <memory>
#include <vector>

#include "collections/api/legacy_collections.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections::legacy {

// Layout of the list's column, in layout units.
struct ListLayout {
  double item_size = 425;
  double header_size = 115;
  double spacing = 10;
};
inline constexpr int kLegacyItemsInRow = 3;

// The column's offset that puts a group at the top: over the groups shown before it, their
// header and their rows (items / 3, rounded up) with the spacing of each row.
double GroupScrollOffset(const std::vector<int>& item_counts_before, const ListLayout& layout = {});

// The selection of the item with that id: it becomes the one in use of its category, the one
// used before gives way (Unlocked when complete, else Locked). Nothing when no item has the id
// or nothing of its category is in use. Choosing the item in use leaves it not in use.
void SelectItem(ICollections& collections, int id);

class CheckIfNeedToRequestCollectionInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ICollections>;
  explicit CheckIfNeedToRequestCollectionInfoCommand(std::shared_ptr<ICollections> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }

 private:
  std::shared_ptr<ICollections> model_;
};

class CollectionsInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit CollectionsInfoCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }

 private:
  std::shared_ptr<core::ISender> sender_;
};

class ResetCollectionsInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ICollections>;
  explicit ResetCollectionsInfoCommand(std::shared_ptr<ICollections> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }

 private:
  std::shared_ptr<ICollections> model_;
};

class HandleCollectionsInfoCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ICollections>;
  HandleCollectionsInfoCommand(std::shared_ptr<core::IResponseCache> responses,
                               std::shared_ptr<ICollections> model)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Collections()),
        model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ICollections> model_;
  bool said_not_a_list_ = false;
};

// None first, then the type, so the same category chosen again still scrolls.
class FocusOnCollectionCategoryCommand final
    : public core::RunnableCommandWith<ICollections::CategoryType> {
 public:
  using Inject = engine::Inject<ICollections>;
  explicit FocusOnCollectionCategoryCommand(std::shared_ptr<ICollections> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute(ICollections::CategoryType type) override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }

 private:
  std::shared_ptr<ICollections> model_;
};

// A local selection; nothing is sent.
class EnableCollectionItemCommand final : public core::RunnableCommandWith<int> {
 public:
  using Inject = engine::Inject<ICollections>;
  explicit EnableCollectionItemCommand(std::shared_ptr<ICollections> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute(int id) override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<ICollections> model_;
};

// Reply 50: without the error flag, the item in key 1 is selected.
class HandleEnableCollectionItemCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ICollections>;
  HandleEnableCollectionItemCommand(std::shared_ptr<core::IResponseCache> responses,
                                    std::shared_ptr<ICollections> model)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::EnableInventoryItem()),
        model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ICollections> model_;
};

// The check, then on success only the request.
class CollectionInfoChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<CheckIfNeedToRequestCollectionInfoCommand, CollectionsInfoCommand>;
  CollectionInfoChain(std::shared_ptr<CheckIfNeedToRequestCollectionInfoCommand> check,
                      std::shared_ptr<CollectionsInfoCommand> info)
      : CommandChain(std::move(check)) {
    ThenOnSuccess(std::move(info));
  }
};

// The reset (while the list's context is active), then always the reading.
class HandleCollectionInfoChain final : public core::CommandChain,
                                        public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<ResetCollectionsInfoCommand, HandleCollectionsInfoCommand>;
  HandleCollectionInfoChain(std::shared_ptr<ResetCollectionsInfoCommand> reset,
                            std::shared_ptr<HandleCollectionsInfoCommand> handle)
      : CommandChain(std::move(reset)), key_(handle->GetResponseKey()) {
    Then(std::move(handle));
  }
  core::ResponseKey GetResponseKey() const override { return key_; }

 private:
  core::ResponseKey key_;
};

// Binds the commands, the chains and the runners of replies 49 and 50 in the project's
// container; the shared model must be bound there too.
void InstallLegacyListBindings(engine::Container& container);

}  // namespace collections::legacy
