/*
 * Registers the pregame and opponent search scenes and queues the room calls they rely on. Both
 * scenes follow one path: the factory builds the widget with the container's tween manager, the
 * fade is installed, and the feature's installer then receives the widget through its view
 * interfaces. The room calls sit in the project-wide container, so they do not come and go with
 * either scene.
 */
#include "root/matchmaking_scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/sound/sound_player.h"
#include "matchmaking/installers/quick_game_installer.h"
#include "matchmaking/protocol/room_request.h"
#include "matchmaking/search/find_opponent_installer.h"
#include "matchmaking/ui/quick_game_widget.h"
#include "matchmaking/ui/search/search_opponents_widget.h"
#include "ostrin/ostrin_network.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

using core::SceneNames;

// The adapter is created as soon as this installer runs, not on first use, so the process-wide
// client must be available by then.
void InstallMatchmakingServices(engine::Container& c) {
  c.BindInstance<matchmaking::protocol::IRoomRequests>(
      std::make_shared<matchmaking::protocol::OstrinClientRoomRequests>(
          ostrin::OstrinNetwork::Client()));
}

void RegisterQuickGame(engine::SceneRegistry& registry) {
  engine::SceneDescription quick_game;
  quick_game.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<matchmaking::ui::QuickGameWidget>(tweens));
  };
  quick_game.installers.push_back(&InstallFadingScene);
  quick_game.installers.push_back([](engine::Container& c) {
    auto& widget = RootWidget<matchmaking::ui::QuickGameWidget>(c);
    // Two views come from one widget tree: the screen itself and the bet cards inside it. Neither
    // pointer owns anything, so both end with the scene's view.
    matchmaking::QuickGameInstaller(
        engine::NonOwning<matchmaking::views::IQuickGameView>(widget),
        engine::NonOwning<matchmaking::views::IBetItemsView>(widget.BetItems()))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::QuickGamePregame), std::move(quick_game));
}

void RegisterSearchOpponents(engine::SceneRegistry& registry) {
  engine::SceneDescription search;
  search.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<matchmaking::ui::SearchOpponentsWidget>(tweens));
  };
  search.installers.push_back(&InstallFadingScene);
  search.installers.push_back([](engine::Container& c) {
    auto& widget = RootWidget<matchmaking::ui::SearchOpponentsWidget>(c);
    // TryResolve gives an empty pointer where no sound player is bound, so the widget must accept
    // one. It is set before the installer binds the widget as a view.
    widget.SetSoundPlayer(c.TryResolve<core::ISoundPlayer>());
    // The installer is told its scene's name, which must stay the same constant as the one
    // registered below.
    matchmaking::FindOpponentInstaller(
        engine::NonOwning<matchmaking::views::ISearchOpponentsView>(widget),
        std::string(SceneNames::FindOpponent))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::FindOpponent), std::move(search));
}

}  // namespace

void RegisterMatchmakingScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back(&InstallMatchmakingServices);
  RegisterQuickGame(registry);
  RegisterSearchOpponents(registry);
}

}  // namespace app::root
