/*
 * Wires the bone sets scene into a dependency container: the set collection, its commands, a
 * runner that passes network events to the claim handler, and the routes from signals to commands.
 * InstallBindings registers the objects first and adds the routes last. The two scene signals are
 * filtered to CollectionBoxContent and look up their targets only when they fire; the back, index,
 * claim and leave signals carry no such filter.
 */
#include "collections/bone_sets/bone_sets_installer.h"

#include <memory>
#include <string>

#include "collections/bone_sets/bone_set_collection.h"
#include "collections/bone_sets/bone_set_commands.h"
#include "collections/bone_sets/bone_set_signals.h"
#include "collections/bone_sets/bone_sets_presenter.h"
#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "installer_bindings.h"
#include "wire/messaging/network_event_runner.h"

namespace collections {
namespace {

void BindRoutes(engine::Container& container) {
  using core::utils::DeclareAndBind;
  const auto is_this_scene = IsScene(core::SceneNames::CollectionBoxContent);
  auto* scope_owner = &container;
  container.BindSignal<core::ActivateSceneSignal>()
      .When(is_this_scene)
      .ToFunction([scope_owner](core::ActivateSceneSignal&) {
        // A container without a presenter is accepted here and the handler then does nothing,
        // while the command in the next handler has to resolve.
        if (auto presenter = scope_owner->TryResolve<BoneSetsPresenter>()) {
          presenter->ResetSelectedIndex();
        }
      });
  container.BindSignal<core::SceneActivatedSignal>()
      .When(is_this_scene)
      .ToFunction([scope_owner](core::SceneActivatedSignal&) {
        scope_owner->Signals().Fire(core::SetBottomBarButtonSignal::Hidden());
        scope_owner->Resolve<HandleCollectionSetsCommand>()->Run();
      });
  // The hardware back press runs MoveToCollectionBoxCommand, but the view's back button fires
  // LeaveBoneSetsSignal, which runs MoveToCollectionScreenCommand. The two ways out are separate
  // routes.
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<MoveToCollectionBoxCommand>(
          [](MoveToCollectionBoxCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
  // BoneSetsPresenter fires this through its debounce, so a save need not run for each set that is
  // scrolled past.
  DeclareAndBind<SelectedBoneSetIndexChangedSignal>(container)
      .ToMethod<SaveSelectedSetIndexCommand>(
          [](SaveSelectedSetIndexCommand& c, SelectedBoneSetIndexChangedSignal& s) {
            c.Run(s.index);
          })
      .FromResolve();
  DeclareAndBind<ClaimSelectedBoneSetSignal>(container)
      .ToMethod<RequestClaimBoneSetCommand>(
          [](RequestClaimBoneSetCommand& c, ClaimSelectedBoneSetSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<LeaveBoneSetsSignal>(container)
      .ToMethod<MoveToCollectionScreenCommand>(
          [](MoveToCollectionScreenCommand& c, LeaveBoneSetsSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace

void BoneSetCollectionInstaller::InstallBindings(engine::Container& container) const {
  container.BindInterfacesAndSelfTo<BoneSetCollection>().AsSingle();
  // The callback is optional: with an empty one, the model, commands and routes are still bound.
  if (bind_views_) bind_views_(container);
  BindSingle<HandleCollectionSetsCommand>(container);
  BindSingle<HandleClaimBoneSetCommand>(container);
  BindSingle<RequestClaimBoneSetCommand>(container);
  BindSingle<SaveSelectedSetIndexCommand>(container);
  BindSingle<MoveToCollectionBoxCommand>(container);
  BindSingle<MoveToCollectionScreenCommand>(container);
  using Runner = core::OnNetworkEventRunnerOf<HandleClaimBoneSetCommand>;
  // The runner is built by hand because it needs both the events hub and the claim handler, taken
  // from the container that asks for it.
  container.BindInterfacesTo<Runner>().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(),
                                    c.Resolve<HandleClaimBoneSetCommand>());
  });
  BindRoutes(container);
}

}  // namespace collections
