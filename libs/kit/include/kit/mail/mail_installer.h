#pragma once
// The installer of the scene "Mail". Frame loop (installers run before the scene's container
// starts).
//
// On every activation of the mail scene the top bar shows only the balances and the bottom
// bar highlights no button: SetTopBarSignal OnlyBalances, then SetBottomBarButtonSignal
// Hidden. While the scene is active an unhandled HardwareBackPressSignal is marked handled and
// fires HomeSignal. SceneActivatedSignal, HardwareBackPressSignal, HomeSignal and both bar
// signals are declared further up, and the scene transition controller is bound there.

#include "engine/container.h"

namespace kit::mail {

struct MailInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace kit::mail
