#pragma once
// The table's scene "Game": GameInstaller over the table screen's views (the desk, the hand, the
// boneyard, the piles, the panels and the score star of TableWidget; the top bar, the banner,
// the scoreboard, the bubbles and the reveal rows of GameTableScreen) with the table's
// presentation installer and the chat bubbles; it fades in and out and is loaded hidden. Its
// roads: the game over shows "Lobby_Background" and "GameOver" as the active scenes; leaving
// and a kick go to "Lobby_Main" and run the enter-lobby sequence. And the table's project-wide
// bindings in Root: IGameRoom over the process-wide real-time client, the table's settings
// record and the table's shared models (GameCommonsInstaller). Main thread (the frame loop's).
//
// The project container must bind the messaging (the response cache and the sender), the
// connection management and the lobby's shared models (the game being set up).

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"
#include "ostrin/ostrin_client.h"

namespace app::root {

// Before the start-up scenes are registered: adds the project-wide bindings to `startup` (after
// the connection management's installer, whose signals they bind) and registers "Game". The
// real-time client must outlive the project container.
void RegisterTableScenes(engine::SceneRegistry& registry, core::StartupOptions& startup,
                         ostrin::OstrinClient& realtime);

}  // namespace app::root
