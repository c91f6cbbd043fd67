#pragma once
// The project-wide installer: every shared singleton and most app-wide signals, registered
// once in the project-wide container ("Root"). Frame loop only (installers run before the
// container starts).
//
// Registered in this order: the application focus; the camera; the player model (all its
// interfaces and itself); the application state; the task tracker; the application settings;
// the application signals (AppStartSignal with its two handlers: "SystemMessage_Popup" loaded
// and hidden at once, then "Login" loaded and shown; AppPauseSignal and AppQuitSignal, which
// may have nobody listening; HardwareBackPressSignal with a handler that does nothing, and
// seven more); the command executor; the execution guard (as IExecutionGuard and
// IContextManger); the sound-player factory; the load command and handler (a new one per
// request); the scene manager; the six awaitable scene commands; the eight scene signals; the
// transition controller; the load-chain factory; the context setter; nineteen bar, navigation
// and animation signals; the language setter; the response cache (IResponseCache,
// INetworkEventsHub); the sender; thirty-six more signals; the lobby entry sequence; the
// scene awaiter. The language setter, the application settings and the context setter start
// with the container; the others are made when first needed.
//
// The container or its parents must bind: engine::SceneEngine, engine::FrameLoop,
// engine::ISystemInfo, engine::Preferences and theming::IThemeManager (for the application
// settings). The response cache and the sender come from `messaging_bindings` (the wire-facing
// layer's MessagingInstaller), which this layer cannot see. The pointer-hint
// signals and the system-message signal are declared here as well; the connection installer
// declares its own.

#include <memory>

#include "core/scenes/stage_elements.h"
#include "core/startup/application_focus.h"
#include "engine/container.h"

namespace core {

class CoreInstaller {
 public:
  // The scene-designed parts: the root's focus relay and the camera of every canvas.
  // `sound_bindings` binds the sound-player factory (the presentation kit's) and
  // `messaging_bindings` the response cache and the sender; either may be empty.
  CoreInstaller(std::shared_ptr<IApplicationFocus> application_focus,
                std::shared_ptr<GlobalCamera> global_camera, engine::Installer sound_bindings = {},
                engine::Installer messaging_bindings = {});

  void InstallBindings(engine::Container& container) const;

  // The signal groups, each in declaration order (also used by tests).
  static void DeclareApplicationSignals(engine::Container& container);
  static void DeclareSceneSignals(engine::Container& container);
  static void DeclareBarNavigationAndAnimationSignals(engine::Container& container);
  static void DeclareFeatureSignals(engine::Container& container);

 private:
  std::shared_ptr<IApplicationFocus> application_focus_;
  std::shared_ptr<GlobalCamera> global_camera_;
  engine::Installer sound_bindings_;
  engine::Installer messaging_bindings_;
};

}  // namespace core
