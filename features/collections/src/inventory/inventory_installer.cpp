/*
 * Binds the inventory screen's commands and chains and connects them to scene activation, control
 * signals and network replies. Activating the scene sets the bars and runs the info chain, which
 * leads to a request when the list is stale. Taps arrive as declared signals, and some of them
 * build a short-lived object around shared ones from the container. Replies come in through three
 * runners: one for the item list, one for opened packs and one for opened chests.
 */
#include "collections/inventory/inventory_installer.h"

#include <memory>
#include <string>

#include "collections/inventory/chest_popover_command.h"
#include "collections/inventory/inventory_chains.h"
#include "collections/inventory/inventory_commands.h"
#include "collections/inventory/inventory_signals.h"
#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "installer_bindings.h"
#include "wire/messaging/network_event_runner.h"

namespace collections {
namespace {

void BindCommands(engine::Container& container) {
  BindSingle<InventoryInfoCommand>(container);
  BindSingle<HandleInventoryInfoCommand>(container);
  BindSingle<CheckIfNeedToRequestInventoryInfoCommand>(container);
  BindSingle<ResetInventoryInfoCommand>(container);
  BindSingle<EnableInventoryItemCommand>(container);
  BindSingle<OpenInventoryItemCommand>(container);
  // Packs and chests have separate types here, so each can be bound as a single and resolved by
  // its own runner below.
  BindSingle<MoveToPackOpeningCommand>(container);
  BindSingle<MoveToChestOpeningCommand>(container);
  BindSingle<BuyPackCommand>(container);
  BindSingle<EnsureSufficientFundsCommand>(container);
  BindSingle<InventoryInfoChain>(container);
  BindSingle<HandleInventoryInfoChain>(container);
  BindSingle<BuyPackChain>(container);
}

// On the screen's own activation: the bars set up, then the list asked for when stale.
void BindActivation(engine::Container& container) {
  const auto scene = core::SceneNames::Inventory;
  // Uses the same signal and scene filter as the chain below, so activating another scene sets off
  // neither.
  SetBarsOnActivation(container, scene, core::SetTopBarSignal::OnlyBalances(),
                      core::SetBottomBarButtonSignal::Inventory());
  container.BindSignal<core::SceneActivatedSignal>()
      .When(IsScene(scene))
      .ToMethod<InventoryInfoChain>(
          [](InventoryInfoChain& c, core::SceneActivatedSignal&) { c.Run(); })
      .FromResolve();
}

void BindControls(engine::Container& container) {
  using core::utils::DeclareAndBind;
  // The functions below keep this bare pointer and resolve through it when a signal arrives, so
  // the container must outlive the bindings.
  auto* scope_owner = &container;
  DeclareAndBind<OpenInventoryItemSignal>(container)
      .ToMethod<OpenInventoryItemCommand>(
          [](OpenInventoryItemCommand& c, OpenInventoryItemSignal& s) { c.Run(s.id); })
      .FromResolve();
  DeclareAndBind<EnableInventoryItemSignal>(container)
      .ToMethod<EnableInventoryItemCommand>(
          [](EnableInventoryItemCommand& c, EnableInventoryItemSignal& s) { c.Run(s.id); })
      .FromResolve();
  // The runner is made anew for each signal and gone afterwards; what has to last between taps
  // sits in the shared inventory and chain.
  DeclareAndBind<BuyPackSignal>(container).ToFunction([scope_owner](BuyPackSignal& s) {
    BuyPackActionRunner<BuyPackChain>(scope_owner->Resolve<IInventory>(),
                                      scope_owner->Resolve<BuyPackChain>())
        .Run(s.id);
  });
  // The pop-over needs the screen's view and the shared chest info; without them (a headless
  // scene) the button does nothing.
  DeclareAndBind<PreShowChestInfoSignal>(container).ToFunction(
      [scope_owner](PreShowChestInfoSignal& s) {
        // Looked up at each tap and not during installation, so a missing view or chest list is
        // noticed only here and does not stop the screen from being installed.
        auto view = scope_owner->TryResolve<views::IRewardsInfoPopupView>();
        auto chests = scope_owner->TryResolve<ChestInfoList>();
        if (!view || !chests) return;
        // A fresh command per tap is enough, because hiding on a second tap relies on the view's
        // own record of whether and where it is shown.
        ShowChestInfoPopoverCommand(scope_owner->Resolve<IInventory>(), chests, view)
            .Run(s.id, s.x, s.y);
      });
}

void BindRunners(engine::Container& container) {
  using ListRunner = core::OnNetworkEventRunnerOf<HandleInventoryInfoChain>;
  // The runner is built from the container passed to the factory, so nothing is captured and the
  // chain is resolved only when the runner is made.
  container.BindInterfacesTo<ListRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<ListRunner>(c.Resolve<core::INetworkEventsHub>(),
                                        c.Resolve<HandleInventoryInfoChain>());
  });
  using PackRunner = core::OnNetworkEventRunnerWithKey<MoveToPackOpeningCommand>;
  // The keyed runner is told which reply to listen for. The move command reads the cached reply
  // under a key of its own choosing, so the two keys must agree; otherwise it would wake for one
  // reply and read another.
  container.BindInterfacesTo<PackRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<PackRunner>(c.Resolve<core::INetworkEventsHub>(),
                                        c.Resolve<MoveToPackOpeningCommand>(),
                                        core::ResponseKey::OpenPack());
  });
  using ChestRunner = core::OnNetworkEventRunnerWithKey<MoveToChestOpeningCommand>;
  // The same pairing for chests: the key here has to be the OpenChest one that the move command
  // reads.
  container.BindInterfacesTo<ChestRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<ChestRunner>(c.Resolve<core::INetworkEventsHub>(),
                                         c.Resolve<MoveToChestOpeningCommand>(),
                                         core::ResponseKey::OpenChest());
  });
}

}  // namespace

void InventoryInstaller::InstallBindings(engine::Container& container) const {
  // The views are optional. Without them the pop-over finds no view to resolve, a case its signal
  // handler allows for.
  if (bind_views_) bind_views_(container);
  BindCommands(container);
  BindActivation(container);
  BindControls(container);
  BindRunners(container);
}

}  // namespace collections
