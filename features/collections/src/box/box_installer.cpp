/*
 * Wires the collection box scene: its model, commands, two network reply handlers and signal
 * routes. Activating the scene requests the box data; once it is active, the bars are set up and
 * the one-time help is offered; deactivating it removes the pointer. Scene routes react only to
 * the CollectionBox scene, and the presenter's open and info signals go straight to their
 * commands.
 */
#include "collections/box/box_installer.h"

#include <memory>
#include <string>

#include "collections/box/box_commands.h"
#include "collections/box/box_signals.h"
#include "collections/box/collections_box.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "installer_bindings.h"
#include "wire/messaging/network_event_runner.h"

namespace collections {
namespace {

// Connects a reply handler T to the network events hub. T must be bound in the same container,
// since the runner takes its instance from there when it is created.
template <class T>
void BindReplyRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<T>;
  container.BindInterfacesTo<Runner>().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
  });
}

void BindRoutes(engine::Container& container) {
  using core::utils::DeclareAndBind;
  // The name is copied into a string that the filter captures by value, so the filter stays usable
  // after BindRoutes returns.
  const std::string scene(core::SceneNames::CollectionBox);
  const auto is_this_scene = [scene](const auto& s) { return s.SceneName() == scene; };
  auto* scope_owner = &container;
  container.BindSignal<core::ActivateSceneSignal>()
      .When(is_this_scene)
      .ToMethod<RequestCollectionBoxCommand>(
          [](RequestCollectionBoxCommand& c, core::ActivateSceneSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<MoveToBoxContentSignal>(container)
      .ToMethod<MoveToBoxContentCommand>(
          [](MoveToBoxContentCommand& c, MoveToBoxContentSignal&) { c.Run(); })
      .FromResolve();
  // Fired both by the info button and by ShowCollectionInfoOnceCommand, so the automatic and the
  // manual popup take the same path.
  DeclareAndBind<ShowCollectionInfoSignal>(container)
      .ToMethod<ShowCollectionInfoCommand>(
          [](ShowCollectionInfoCommand& c, ShowCollectionInfoSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(is_this_scene)
      .ToFunction([scope_owner](core::SceneActivatedSignal&) {
        auto& bus = scope_owner->Signals();
        bus.Fire(core::SetTopBarSignal::OnlyBalances());
        bus.Fire(core::SetBottomBarSignal::Main());
        bus.Fire(core::SetBottomBarButtonSignal::Collection());
        // Both commands check their own stored flag and may refuse; the results are ignored
        // because a refusal is normal on later visits. On a first visit the info popup is
        // requested before the pointer, within the same activation.
        scope_owner->Resolve<ShowCollectionInfoOnceCommand>()->Run();
        scope_owner->Resolve<ShowCollectionBoxPointerHelperCommand>()->Run();
      });
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When(is_this_scene)
      .ToFunction([scope_owner](core::SceneDeactivatedSignal&) {
        // Takes away a pointer that ShowCollectionBoxPointerHelperCommand may have started, so it
        // does not outlive the scene.
        scope_owner->Signals().Fire<core::DisposePointerHelperSignal>();
      });
}

}  // namespace

void CollectionsBoxInstaller::InstallBindings(engine::Container& container) const {
  container.BindInterfacesAndSelfTo<CollectionsBox>().AsSingle();
  // The view callback may be empty; the model, commands and routes are bound regardless.
  if (bind_views_) bind_views_(container);
  BindSingle<RequestCollectionBoxCommand>(container);
  BindSingle<HandleCollectionBoxCommand>(container);
  BindSingle<MoveToBoxContentCommand>(container);
  BindSingle<ClearPassedSeasonsCacheCommand>(container);
  BindSingle<ShowCollectionInfoCommand>(container);
  BindSingle<ShowCollectionInfoOnceCommand>(container);
  BindSingle<ShowCollectionBoxPointerHelperCommand>(container);
  // Each handler has a runner of its own, so applying the box and clearing old seasons do not call
  // each other.
  BindReplyRunner<HandleCollectionBoxCommand>(container);
  BindReplyRunner<ClearPassedSeasonsCacheCommand>(container);
  BindRoutes(container);
}

}  // namespace collections
