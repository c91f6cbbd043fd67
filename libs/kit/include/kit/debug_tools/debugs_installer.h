#pragma once
// The debug tools' place in the project-wide container. Frame loop (an installer).
//
// The tools are a development aid: in release builds (NDEBUG) the "Debugs" scene is never
// loaded, so neither the overlay nor its gesture exist there. The model register is bound in
// every build, so features may bind ModelDumpRegistrator whatever the build.

#include <string_view>

#include "engine/container.h"

namespace core::debug_tools {

// Whether this build carries the debug overlay (false in release builds).
bool DebugToolsEnabled();

struct DebugToolsLoader {
  // (Kept as it was named; the scene that is loaded is SceneNames::Debugs, "Debugs".)
  static constexpr std::string_view SceneName = "DebugTools";
};

// Binds ModelDumper (single) and declares DumpModelsSignal, bound to ModelDumper::Dump(). In
// builds with the tools it also loads and activates "Debugs" through the
// SceneTransitionController on AppStartSignal, which must be declared already (the project's
// core installer runs first).
struct DebugsInstaller {
  static void InstallBindings(engine::Container& container);
};

// The log settings of the debug scene: every level is written, and plain lines carry no stack
// trace (none of ours do).
struct VesperDebugSettings {
  static void Apply();
};

}  // namespace core::debug_tools
