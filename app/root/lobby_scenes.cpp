#include "root/lobby_scenes.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "lobby/components/bounce_animator.h"
#include "lobby/installers/lobby_bars_installer.h"
#include "lobby/installers/lobby_main_installer.h"
#include "lobby/installers/lobby_shared_model_installer.h"
#include "lobby/neighbours/neighbour_commands.h"
#include "lobby/ui/lobby_widgets.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "root/overlay_scenes.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

using core::SceneNames;

// The lobby's "with friends" switch over the quick game's pregame model.
class PregameVsFriends final : public lobby::IQuickGameVsFriends {
 public:
  using Inject = engine::Inject<matchmaking::IQuickGamePregame>;
  explicit PregameVsFriends(std::shared_ptr<matchmaking::IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  void SetVsFriends(bool vs_friends) override { pregame_->SetVsFriends(vs_friends); }

 private:
  std::shared_ptr<matchmaking::IQuickGamePregame> pregame_;
};

void BindPregame(engine::Container& container) {
  container.BindInterfacesAndSelfTo<matchmaking::QuickGamePregame>().AsSingle();
  container.Bind<lobby::IQuickGameVsFriends, PregameVsFriends>().AsSingle();
}

struct Placeholder {
  std::string_view scene;
  const char* title;
  bool popup;  // closes itself; a screen goes home instead
};

const Placeholder kPlaceholders[] = {
    {SceneNames::Shop_Main, "Shop", false},
    {SceneNames::Collection, "Collection", false},
    {SceneNames::Inventory, "Inventory", false},
    {SceneNames::DailyMissions, "Daily missions", false},
    {SceneNames::Friends, "Friends", false},
    {SceneNames::Mail, "Mail", false},
    {SceneNames::TournamentsInfo, "Tournaments", false},
    {SceneNames::QuickGamePregame, "Quick game", false},
    {SceneNames::Popup_Profile, "Profile", true},
    {SceneNames::Popup_Settings, "Settings", true},
    {SceneNames::Popup_FreeRewards, "Free rewards", true},
    {SceneNames::PromoVip, "VIP", true},
    {SceneNames::ChoosePlayerCount_Popup, "Private game", true},
};

}  // namespace

void RegisterLobbyScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back([](engine::Container& c) {
    lobby::LobbySharedModelInstaller(&BindPregame).InstallBindings(c);
  });

  engine::SceneDescription background;
  background.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::LobbyBackgroundWidget>());
  };
  background.installers.push_back(&InstallFadingScene);
  registry.Register(std::string(SceneNames::Lobby_Background), std::move(background));

  engine::SceneDescription bars;
  bars.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::LobbyBarsWidget>(tweens),
                                         LayerInput::kChildrenOnly);
  };
  bars.installers.push_back(&InstallFadingScene);
  bars.installers.push_back([](engine::Container& c) {
    auto& widget = RootWidget<lobby::ui::LobbyBarsWidget>(c);
    lobby::LobbyBarsInstaller(engine::NonOwning<lobby::views::ITopBarView>(widget),
                              lobby::ui::BottomBarOf(widget))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::Lobby_Bars), std::move(bars));

  engine::SceneDescription main;
  main.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::LobbyMainWidget>(tweens),
                                         LayerInput::kChildrenOnly);
  };
  main.installers.push_back(&InstallFadingScene);
  main.installers.push_back([](engine::Container& c) {
    auto& widget = RootWidget<lobby::ui::LobbyMainWidget>(c);
    lobby::LobbyMainInstaller(
        lobby::LobbyMainPresenters(engine::NonOwning<lobby::views::IMainView>(widget)))
        .InstallBindings(c);
    // The daily chest bounces now and then to draw the eye.
    c.Resolve<engine::Scene>()->AddBehaviour<lobby::BounceAnimatorViewComponent>(
        *c.Resolve<engine::TweenManager>(), widget.ChestBounceTarget());
  });
  registry.Register(std::string(SceneNames::Lobby_Main), std::move(main));

  // The flying rewards the lobby keeps shown over its screens.
  RegisterOverlayScenes(registry);
}

void RegisterLobbyTabPlaceholderScenes(engine::SceneRegistry& registry) {
  for (const Placeholder& placeholder : kPlaceholders) {
    if (registry.Contains(placeholder.scene)) continue;
    engine::SceneDescription description;
    const std::string name(placeholder.scene);
    description.root_view = [placeholder,
                             name](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
      engine::Container* container = &scene.GetContainer();
      auto back = [container, name, popup = placeholder.popup] {
        if (popup) {
          container->Resolve<core::SceneTransitionController>()->Deactivate(name, false);
          container->Resolve<core::IContextManger>()->ActivateContext(
              core::ExecutionContext::Lobby);
        } else {
          container->Signals().Fire(core::HomeSignal{});
        }
      };
      return std::make_unique<QtSceneView>(
          std::make_unique<lobby::ui::PlaceholderScreen>(placeholder.title, std::move(back)));
    };
    description.installers.push_back(&InstallFadingScene);
    registry.Register(name, std::move(description));
  }
}

}  // namespace app::root
