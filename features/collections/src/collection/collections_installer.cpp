/*
 * Registers the collection screen's model, commands and handlers in the container and ties them to
 * signals and network events. Activating the scene starts the visit's set-up and deactivating it
 * runs the reset command. Two control signals lead to the category and item tap commands, and two
 * network runners feed the info and chat set-up handlers. The set-up and the tap return tasks,
 * which are let go rather than awaited.
 */
#include "collections/collection/collections_installer.h"

#include <memory>
#include <string>

#include "collections/collection/collection_actions.h"
#include "collections/collection/collection_commands.h"
#include "collections/collection/collection_signals.h"
#include "collections/collection/collections_model.h"
#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "engine/task.h"
#include "installer_bindings.h"
#include "wire/messaging/network_event_runner.h"

namespace collections {
namespace {

void BindCommands(engine::Container& container) {
  // Settings bound before this installer runs are kept; the default instance is made only when
  // there are none.
  if (!container.HasBinding<CollectionVisitSettings>()) {
    container.BindInstance(std::make_shared<CollectionVisitSettings>());
  }
  BindSingle<HandleCollectionInfoCommand>(container);
  BindSingle<HandleChatSetupCommand>(container);
  BindSingle<HandleCollectionConfigCommand>(container);
  BindSingle<RequestCollectionInfoCommand>(container);
  BindSingle<ResetCollectionCommand>(container);
  BindSingle<FocusOnCollectionCategoryCommand>(container);
  BindSingle<UpdateCollectionItemStateCommand>(container);
  BindSingle<CollectionItemInteractionCommand>(container);
  BindSingle<ItemSelectCommand>(container);
  BindSingle<ItemDeselectCommand>(container);
  BindSingle<ItemWatchAdsCommand>(container);
  BindSingle<ParseCollectionConfigCommand>(container);
  BindSingle<MainCollectionSetupCommand>(container);
}

void BindVisit(engine::Container& container) {
  const auto scene = core::SceneNames::Collection;
  // The handler keeps a bare pointer, so the container must outlive the binding. The command is
  // resolved at each activation and not during installation.
  auto* scope_owner = &container;
  container.BindSignal<core::SceneActivatedSignal>()
      .When(IsScene(scene))
      .ToFunction([scope_owner](core::SceneActivatedSignal&) {
        auto setup = scope_owner->Resolve<MainCollectionSetupCommand>()->Execute();
        // A signal handler returns at once and cannot wait for the task, so the task is handed off
        // with a text saying which one it is.
        engine::FireAndForget(std::move(setup), "the collection visit's set-up");
      });
  SetBarsOnActivation(container, scene, core::SetTopBarSignal::Hidden(),
                      core::SetBottomBarButtonSignal::Collection());
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When(IsScene(scene))
      .ToMethod<ResetCollectionCommand>(
          [](ResetCollectionCommand& c, core::SceneDeactivatedSignal&) { c.Run(); })
      .FromResolve();
}

void BindControls(engine::Container& container) {
  using core::utils::DeclareAndBind;
  // Both a tab click and the gate in CompleteCollectionUpdate fire this signal, so the list is
  // rebuilt by one command whichever of them asked.
  DeclareAndBind<SetCategoryTypeSignal>(container)
      .ToMethod<FocusOnCollectionCategoryCommand>(
          [](FocusOnCollectionCategoryCommand& c, SetCategoryTypeSignal& s) { c.Execute(s.type); })
      .FromResolve();
  DeclareAndBind<OnInteractWithItemSignal>(container)
      .ToMethod<CollectionItemInteractionCommand>(
          [](CollectionItemInteractionCommand& c, OnInteractWithItemSignal& s) {
            auto tap = c.Execute(s.id);
            engine::FireAndForget(std::move(tap), "a collection item's tap");
          })
      .FromResolve();
}

// Each handler type yields a runner type of its own, so the two runners do not share a binding.
// The handler is resolved when the runner is made, from the single instance bound in BindCommands,
// so a handler used here has to be listed there as well.
template <class Handler>
void BindRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<Handler>;
  container.BindInterfacesTo<Runner>().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<Handler>());
  });
}

}  // namespace

void CollectionsInstaller::InstallBindings(engine::Container& container) const {
  container.BindInterfacesAndSelfTo<Collections>().AsSingle();
  BindCommands(container);
  // The view bindings are optional; without them the rest of the screen is still bound.
  if (bind_views_) bind_views_(container);
  BindVisit(container);
  BindControls(container);
  BindRunner<HandleCollectionInfoCommand>(container);
  BindRunner<HandleChatSetupCommand>(container);
}

}  // namespace collections
