#pragma once
// The installer of the "PointerHelper" scene. Frame loop (installers run before the scene's
// container starts).
//
// Binds, each as one instance: PointerHelperData by its interfaces, the two commands, and the
// presenter by its interfaces and itself (so it initialises with the container); and two
// handlers (the signals are in core/signals/effect_signals.h): AnimatePointerHelperSignal →
// AnimatePointerHelperCommand with the signal's pointer type as its tag, then Run();
// DisposePointerHelperSignal → DisposePointerHelperCommand's Run(). The scene's root view binds
// IPointerHelperView before this runs; both signals are declared further up (the project-wide
// container), and the executor and the frame loop are resolved from there too.

#include "engine/container.h"

namespace core::pointer_hint {

struct PointerHelperInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::pointer_hint
