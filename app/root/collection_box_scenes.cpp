/*
 * Registers two scenes of the same build: a root view that makes the widget and gives it its
 * pictures, then installers that bind that widget as the view its presenter works on. The view
 * owns the widget, while the container holds only a non-owning pointer to it. The installers look
 * the widget up by type, so they need the root view to have been made first. It also adds the
 * older list's bindings to the project-wide installers.
 */
#include "root/collection_box_scenes.h"

#include <memory>
#include <optional>
#include <string>

#include "collections/bone_sets/bone_sets_installer.h"
#include "collections/bone_sets/bone_sets_presenter.h"
#include "collections/box/box_installer.h"
#include "collections/box/box_presenter.h"
#include "collections/legacy/legacy_list.h"
#include "collections/ui/box/bone_sets_widget.h"
#include "collections/ui/box/collection_box_widget.h"
#include "core/scenes/scene_names.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/web_images/texture.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

// The pictures the two screens load, when the project has an asset system.
std::optional<kit::SpriteSource> PicturesOf(engine::Container& c) {
  auto assets = c.TryResolve<kit::IRemoteAssetSystem>();
  auto codec = c.TryResolve<kit::IImageCodec>();
  // Assets and codec are needed together; with either one missing the result is empty and the
  // caller leaves the widget without a picture source. The built-in assets are optional and may be
  // passed on as null.
  if (!assets || !codec) return std::nullopt;
  return kit::SpriteSource{assets, codec, c.TryResolve<kit::BuiltInAssets>()};
}

}  // namespace

void RegisterCollectionBoxScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back(&collections::legacy::InstallLegacyListBindings);

  engine::SceneDescription box;
  box.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    auto widget = std::make_unique<collections::ui::CollectionBoxWidget>(tweens);
    if (auto pictures = PicturesOf(scene.GetContainer())) widget->SetPictureSource(*pictures);
    // Over the lobby's background, leaving the bars their presses.
    widget->SetBackdrop(false);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  box.installers.push_back(&InstallFadingScene);
  box.installers.push_back([](engine::Container& container) {
    // The shared installer takes this callback for the bindings that depend on the screen. The
    // type given to RootWidget must be the one root_view created, so change the two together.
    collections::CollectionsBoxInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::CollectionBoxWidget>(c);
      // The pointer does not keep the widget alive, so the binding must not be used after the
      // scene's view is gone.
      c.Bind<collections::views::ICollectionBoxView>().FromInstance(
          engine::NonOwning<collections::views::ICollectionBoxView>(widget));
      c.BindInterfacesAndSelfTo<collections::CollectionBoxPresenter>().AsSingle();
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::CollectionBox), std::move(box));

  engine::SceneDescription sets;
  sets.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    auto widget = std::make_unique<collections::ui::BoneSetsWidget>(tweens);
    if (auto pictures = PicturesOf(scene.GetContainer())) widget->SetPictureSource(*pictures);
    widget->SetBackdrop(false);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  sets.installers.push_back(&InstallFadingScene);
  sets.installers.push_back([](engine::Container& container) {
    // The same pairing as for the box: BoneSetsWidget is what this scene's root_view makes, and
    // its presenter is bound beside the view.
    collections::BoneSetCollectionInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::BoneSetsWidget>(c);
      c.Bind<collections::views::IBoneSetsView>().FromInstance(
          engine::NonOwning<collections::views::IBoneSetsView>(widget));
      c.BindInterfacesAndSelfTo<collections::BoneSetsPresenter>().AsSingle();
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::CollectionBoxContent), std::move(sets));
}

}  // namespace app::root
