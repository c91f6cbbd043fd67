#pragma once
// The store's set-up in one chain: the shop's lists rebuilt from the shared settings and, when
// that succeeded, the platform store initialised from the latest shop-settings reply. No
// installer binds it; the shop-settings reply's runner does the initialisation on its own.
// Frame loop only.

#include <memory>

#include "core/commands/command_chain.h"
#include "engine/container.h"
#include "store/purchases/purchase_flow.h"
#include "store/shop/shop_commands.h"

namespace store {

class StoreSetupChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<HandleShopSettingsCommand, InitializeStoreCommand>;
  StoreSetupChain(std::shared_ptr<HandleShopSettingsCommand> settings,
                  std::shared_ptr<InitializeStoreCommand> store)
      : core::CommandChain(std::move(settings)) {
    ThenOnSuccess(std::move(store));
  }
};

}  // namespace store
