#pragma once
// The scene "SystemMessage_Popup": the kit's system-message popup (model, presenter, routes,
// the line of waiting requests, the sequence provided project-wide) over the kit's popup
// widget, popping up over a blurred copy of the screen or a plain dimmed background as each
// request asks. It is loaded hidden at start-up, kept for the process and opens above every
// other layer. Main thread (the frame loop's).

#include <string_view>

#include "engine/scene/scene_registry.h"

namespace app::root {

// The face of the kit's card in the white theme.
inline constexpr unsigned kMessageCardRgb = 0xfaf6ec;
inline constexpr std::string_view kMessageCardName = "SystemMessageCard";
// The popup's close button (every request's popup has it, shown or not).
inline constexpr std::string_view kMessageButtonName = "SystemMessageCloseButton";

// reference_height: the height of the reference layout the popup moves in.
void RegisterSystemMessageScene(engine::SceneRegistry& registry, double reference_height = 720.0);

}  // namespace app::root
