#pragma once
// The lobby's popups: "Settings_Popup" (also opened by the table, in its in-game form),
// "Profile_Popup" and "RateUs_Popup", each raised over the screen below. The
// project-wide part binds the road back to the login screen that the settings use, and signs
// out (the accounts feature's chain) on every LogoutSignal: the settings' sign-out button and
// an account deletion the web service has accepted, even after the popup closed; and the
// avatar frames provider where no scene bound it yet; and the rate-us popup's desktop review
// (logged, a short notice) and mail client, with the feedback mail's facts. Main thread
// (the frame loop's).

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterLobbyPopupScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
