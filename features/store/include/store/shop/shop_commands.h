#pragma once
// The commands of the shop scene: the coin and ticket lists rebuilt from the shared shop
// settings, the bundles read from the bundles reply, the cards' purchasing loader and the
// currency that flies in after a purchase. Frame loop only.

#include <memory>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "store/purchases/purchase_flow.h"
#include "store/shop/shop_model.h"
#include "wire/messaging/handle_response_command.h"

namespace store {

// Rebuilds the coin and ticket lists from the shared settings; Failure(Unspecified) before any
// settings reply came.
class HandleShopSettingsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IShop, SharedShopSettings, VesperIAPManager>;
  HandleShopSettingsCommand(std::shared_ptr<IShop> shop,
                            std::shared_ptr<SharedShopSettings> settings,
                            std::shared_ptr<VesperIAPManager> manager)
      : shop_(std::move(shop)), settings_(std::move(settings)), manager_(std::move(manager)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IShop> shop_;
  std::shared_ptr<SharedShopSettings> settings_;
  std::shared_ptr<VesperIAPManager> manager_;
};

// Reads the bundles reply (146) into the shop's bundles: cleared, then every readable banner
// in reply order (a bad one skipped and reported), then the category on when any is left.
class HandleBundlesSetupCommand : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IShop, engine::FrameLoop>;
  HandleBundlesSetupCommand(std::shared_ptr<core::IResponseCache> responses,
                            std::shared_ptr<IShop> shop, std::shared_ptr<engine::FrameLoop> loop)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::ShopBundles()),
        shop_(std::move(shop)),
        loop_(std::move(loop)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IShop> shop_;
  std::shared_ptr<engine::FrameLoop> loop_;
};

// The first run in its container handles the cached bundles reply; every later run is
// Failure(Unspecified) and does nothing (new replies come through the scene's runner).
class InitBundlesCommand final : public HandleBundlesSetupCommand {
 public:
  using HandleBundlesSetupCommand::HandleBundlesSetupCommand;
  core::ExecutionResult Execute() override;

 private:
  bool did_init_ = false;
};

// The purchasing flag of the first shop item of the requested product; nothing when no item
// matches (a VIP subscription bought over the shop).
class SetPurchasingLoaderCommand final : public core::RunnableCommandWith<bool> {
 public:
  using Inject = engine::Inject<IShop, IVesperIAPModel>;
  SetPurchasingLoaderCommand(std::shared_ptr<IShop> shop, std::shared_ptr<IVesperIAPModel> model)
      : shop_(std::move(shop)), model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Shop; }
  core::ExecutionResult Execute(bool is_purchasing) override;

 private:
  std::shared_ptr<IShop> shop_;
  std::shared_ptr<IVesperIAPModel> model_;
};

// After a purchase of a coin or ticket pack: the currency flies from the tapped card and,
// unless the relay route is on (the server pushes the balance later), the top bar counts up.
// Failure(Unspecified) when there is nothing to animate.
class ShowAnimationAfterPurchaseCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IShop, IVesperIAPModel, core::IPlayerGlobalData, engine::SignalBus>;
  ShowAnimationAfterPurchaseCommand(std::shared_ptr<IShop> shop,
                                    std::shared_ptr<IVesperIAPModel> model,
                                    std::shared_ptr<core::IPlayerGlobalData> player,
                                    std::shared_ptr<engine::SignalBus> bus)
      : shop_(std::move(shop)),
        model_(std::move(model)),
        player_(std::move(player)),
        bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Shop; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IShop> shop_;
  std::shared_ptr<IVesperIAPModel> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> bus_;
};

}  // namespace store
