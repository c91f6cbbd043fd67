#pragma once
// The installer of the "SystemMessage_Popup" scene. Frame loop (installers run before the
// scene's container starts). The scene's root view binds ISystemMessageView before this runs;
// the project-wide container declares the app-wide signals and holds the locator of
// ISystemMessageSequenceChain.
//
// Binds: the model by both interfaces; the presenter (started with the container); the
// configuration, free-reward, remove-friend, three button and leave-prompt commands; the three
// handlers and chains; ClosePopupCommand for the SystemMessage context and this scene; the
// OpenURLCommand; the popup's line; the sequence chain, provided project-wide while the scene
// lives. Declares the four press signals and binds, in order:
//   CloseLeaveGameSystemMessageSignal → CloseLeaveGamePromptCommand
//   SystemMessageConfigurationSignal  → the popup's line (blur, then show, in its turn)
//   FreeRewardConfigurationSignal     → FreeRewardConfigurationCommand
//   RemoveFriendConfigurationSignal   → RemoveFriendConfigurationCommand
//   PressBackButtonSignal             → ClosePopupCommand
//   Press{Green,Red,White}ButtonSignal → the chain of that colour
//   OpenURLSignal                     → OpenURLCommand (when an IUrlOpener is bound)

#include "engine/container.h"

namespace core::system_message {

struct SystemMessageInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::system_message
