#include "root/collections_scenes.h"

#include <memory>
#include <string>

#include "collections/chest_info/chest_info.h"
#include "collections/inventory/inventory_installer.h"
#include "collections/inventory/inventory_presenter.h"
#include "collections/shell_game/shell_game_installer.h"
#include "collections/ui/inventory_widget.h"
#include "collections/ui/shell_game/mini_game_widget.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "lobby/ui/placeholder_screen.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

// Until the openings are built, each is a placeholder whose button returns to the inventory,
// which then reads the list again (the opened item's count follows the server).
void RegisterOpeningPlaceholder(engine::SceneRegistry& registry, std::string_view scene_name,
                                std::string_view title_term) {
  engine::SceneDescription description;
  const std::string name(scene_name);
  description.root_view =
      [name, title_term](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    engine::Container* container = &scene.GetContainer();
    auto t = [](std::string_view term) {
      return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
    };
    auto back = [container, name] {
      container->Resolve<core::SceneTransitionController>()->MakeTransition(
          core::SceneNames::Inventory, name);
    };
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::PlaceholderScreen>(
        lobby::ui::PlaceholderScreen::Texts{t(title_term), t("placeholder/notice"),
                                            t("placeholder/back_to_inventory")},
        std::move(back)));
  };
  description.installers.push_back(&InstallFadingScene);
  registry.Register(name, std::move(description));
}

QString Translated(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

// The shell mini game: loaded hidden by the collection's offer, shown once its assets are in.
void RegisterShellGame(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    collections::ui::MiniGameTexts texts{
        Translated("shell_game/best_prize"), Translated("shell_game/collect_stars"),
        Translated("shell_game/select_reward"), Translated("shell_game/tap_to_play"),
        Translated("shell_game/open_box")};
    return std::make_unique<QtSceneView>(
        std::make_unique<collections::ui::MiniGameWidget>(tweens, std::move(texts)));
  };
  description.installers.push_back(&InstallFadingScene);
  description.installers.push_back([](engine::Container& container) {
    collections::ShellGameInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::MiniGameWidget>(c);
      c.Bind<collections::views::IMiniGameView>().FromInstance(
          engine::NonOwning<collections::views::IMiniGameView>(widget));
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::ShellGame), std::move(description));
}

}  // namespace

void RegisterCollectionsScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back(&collections::ChestInfoSharedInstaller::InstallBindings);
  engine::SceneDescription inventory;
  inventory.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    auto widget = std::make_unique<collections::ui::InventoryWidget>(tweens);
    // Over the lobby's background, leaving the bars their presses.
    widget->SetBackdrop(false);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  inventory.installers.push_back(&InstallFadingScene);
  inventory.installers.push_back([](engine::Container& container) {
    collections::InventoryInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::InventoryWidget>(c);
      c.Bind<collections::views::IInventoryView>().FromInstance(
          engine::NonOwning<collections::views::IInventoryView>(widget));
      c.Bind<collections::views::IRewardsInfoPopupView>().FromInstance(
          engine::NonOwning<collections::views::IRewardsInfoPopupView>(widget));
      c.BindInterfacesAndSelfTo<collections::InventoryPresenter>().AsSingle();
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::Inventory), std::move(inventory));
  RegisterOpeningPlaceholder(registry, core::SceneNames::PackOpening, "placeholder/pack_opening");
  RegisterOpeningPlaceholder(registry, core::SceneNames::ChestOpening, "placeholder/chest_opening");
  RegisterShellGame(registry);
}

}  // namespace app::root
