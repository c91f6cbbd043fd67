#pragma once
// The scene "SystemMessage_Popup", as far as this build has it: a card with a title, a text
// and one button that closes it, popping up over a blurred copy of the screen (or a plain
// dimmed background when its blur is switched off). It is loaded hidden at start-up and
// opens above every other layer. Main thread (the frame loop's).

#include <string_view>

#include "engine/scene/scene_registry.h"

namespace app::root {

// The face of the kit's card in the white theme.
inline constexpr unsigned kMessageCardRgb = 0xfaf6ec;
inline constexpr std::string_view kMessageCardName = "SystemMessageCard";
inline constexpr std::string_view kMessageButtonName = "SystemMessageButton";

// reference_height: the height of the reference layout the popup moves in.
void RegisterSystemMessageScene(engine::SceneRegistry& registry, double reference_height = 720.0);

}  // namespace app::root
