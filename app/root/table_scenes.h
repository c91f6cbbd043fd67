#pragma once
// The table's scenes. "Game": GameInstaller over the table screen's views (the desk, the hand,
// the boneyard, the piles, the panels and the score star of TableWidget; the top bar, the
// banner, the scoreboard, the bubbles, the reveal rows and the chat panel of GameTableScreen)
// with the table's presentation installer, the leave chains as its roads (the game over: the
// advert step, then "Lobby_Background" and "GameOver"; leaving after the leave confirmation
// and a kick in a game: the advert step, then "Lobby_Main" and the enter-lobby sequence; a kick
// on the results or the search screen: the lobby), the chat panel and the chat bubbles; it
// fades in and out and is loaded hidden. "Rules_Popup": the rules popup over the screen that
// opened it. And the table's project-wide bindings in Root: IGameRoom over the process-wide
// real-time client, the table's settings record, the table's shared models
// (GameCommonsInstaller) and the chat's shared model. Main thread (the frame loop's).
//
// The project container must bind the messaging (the response cache and the sender), the
// connection management and the lobby's shared models (the game being set up, the rules
// popup's model).

#include "core/startup/startup_scenes.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"
#include "ostrin/ostrin_client.h"

namespace app::root {

// Before the start-up scenes are registered: adds the project-wide bindings to `startup` (after
// the connection management's installer, whose signals they bind) and registers "Game". The
// real-time client must outlive the project container. Registers "Rules_Popup" too.
void RegisterTableScenes(engine::SceneRegistry& registry, core::StartupOptions& startup,
                         ostrin::OstrinClient& realtime);

// The player's chosen bone skin and cloth (loaded through the remote asset system, which
// `container` must bind), for every table of the project; without them a table keeps its own
// look.
void InstallChosenSkins(engine::Container& container);

}  // namespace app::root
