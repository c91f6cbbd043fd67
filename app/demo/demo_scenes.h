#pragma once
// A two-scene demo stack for the backend and its screenshots: a table screen, and a popup
// above it that starts hidden. The table's button shows the popup; the back key or the
// popup's button hides it again.
//
// Main thread.

#include <string_view>

#include "engine/scene/scene_registry.h"

namespace app::demo {

inline constexpr std::string_view kTableScene = "Demo_Table";
inline constexpr std::string_view kPopupScene = "Demo_Popup";

// The table's felt colour and the popup card's colour, for checks on screenshots.
inline constexpr unsigned kFeltRgb = 0x1f6b45;
inline constexpr unsigned kCardRgb = 0xf4ead5;

// Registers both scenes. Their views need a QApplication; the popup's back-key handling
// needs an engine::FrameInput bound in a parent container (without one it ignores the key).
void RegisterDemoScenes(engine::SceneRegistry& registry);

}  // namespace app::demo
