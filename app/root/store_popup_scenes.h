#pragma once
// The store's popups: "PromoVip" (the VIP subscription, raised over the screen that opened it;
// every VIP button fires the signal the lobby answers by loading it) and "WebShop Popup" (the
// web-shop confirmation, loaded by the flow that asks and unloaded by the dialog itself).
// Main thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterStorePopupScenes(engine::SceneRegistry& registry);

}  // namespace app::root
