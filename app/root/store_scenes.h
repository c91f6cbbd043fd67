#pragma once
// The store: its project-wide bindings over the desktop's sandbox store (the purchase flow,
// store receipts, the shop settings), and the scene "Shop" (its installer, presenter and the
// shop screen widget), which fades in and out under the lobby's bars. Main thread (the frame
// loop's).
//
// Installed after the payment relay, so the relay route is there when the server asks for it.

#include <filesystem>

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"
#include "platform_stand_ins/sandbox_store.h"

namespace app::root {

// `pending_file` keeps the sandbox's unconsumed purchases (empty: in memory); a null `confirm`
// asks through the sandbox's dialog.
void RegisterStoreScenes(engine::SceneRegistry& registry, core::StartupOptions& startup,
                         std::filesystem::path pending_file, stand_ins::SandboxConfirm confirm);

}  // namespace app::root
