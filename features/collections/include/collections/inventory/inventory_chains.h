#pragma once
// The inventory's chains and the purchase runner. Frame loop only.

#include <memory>

#include "collections/inventory/inventory_commands.h"
#include "core/commands/command_chain.h"

namespace collections {

// Run on each showing of the screen: the list is asked for only when it is not current.
class InventoryInfoChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<CheckIfNeedToRequestInventoryInfoCommand, InventoryInfoCommand>;
  InventoryInfoChain(std::shared_ptr<CheckIfNeedToRequestInventoryInfoCommand> check,
                     std::shared_ptr<InventoryInfoCommand> info)
      : CommandChain(std::move(check)) {
    ThenOnSuccess(std::move(info));
  }
};

// Run on every list reply: the reset (only while the screen's context is active), then always
// the reply applied.
class HandleInventoryInfoChain final : public core::CommandChain,
                                       public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<ResetInventoryInfoCommand, HandleInventoryInfoCommand>;
  HandleInventoryInfoChain(std::shared_ptr<ResetInventoryInfoCommand> reset,
                           std::shared_ptr<HandleInventoryInfoCommand> handle)
      : CommandChain(std::move(reset)), key_(handle->GetResponseKey()) {
    Then(std::move(handle));
  }
  core::ResponseKey GetResponseKey() const override { return key_; }

 private:
  core::ResponseKey key_;
};

// The tickets check, then on success only the purchase.
class BuyPackChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<EnsureSufficientFundsCommand, BuyPackCommand>;
  BuyPackChain(std::shared_ptr<EnsureSufficientFundsCommand> funds,
               std::shared_ptr<BuyPackCommand> buy)
      : CommandChain(std::move(funds)) {
    ThenOnSuccess(std::move(buy));
  }
};

// One purchase: the pack's id stored as BuyPackId, then the runnable run.
template <class T>
class BuyPackActionRunner {
 public:
  BuyPackActionRunner(std::shared_ptr<IInventory> inventory, std::shared_ptr<T> runnable)
      : inventory_(std::move(inventory)), runnable_(std::move(runnable)) {}
  void Run(int id) {
    inventory_->SetBuyPackId(id);
    runnable_->Run();
  }

 private:
  std::shared_ptr<IInventory> inventory_;
  std::shared_ptr<T> runnable_;
};

}  // namespace collections
