#pragma once
// The leave roads of the scene "Game". Frame loop (installers run before the container starts).
//
// MakeLeaveRoads() gives GameInstaller its roads (game over, leave to the lobby, the kick's
// move to the lobby) and the installer that binds what they run, in the same scene container:
//
//   LeaveRoads leave = MakeLeaveRoads();
//   container.Install(GameInstaller(views, leave.roads));   // declares the table's signals
//   container.Install(leave.installer);                       // after it
//
// The installer binds, single: LeaveTimings and ILeaveScenes (over the scene transition
// controller) unless a parent binds them; InterstitialStep (the adverts' command when one is
// given, else NoInterstitialCommand); the leave commands and both chains; and the signals
// FailedNetworkTaskSignal -> EmitLeaveIfGameIsActiveCommand and SettingsButtonClickedSignal ->
// OpenSettingsCommand. A road runs its chain from the container it was installed into; before
// that, or after the container is gone, it does nothing.
//
// The container or its parents must bind core::ApplicationState, core::IContextManger,
// core::ITaskTracker, core::SceneTransitionController (or ILeaveScenes), IActiveTurn, the
// command executor, a frame loop, and declare FailedNetworkTaskSignal,
// CloseLeaveGameSystemMessageSignal, SettingsPopupModeSignal and ActivateSceneSignal.

#include <memory>

#include "core/commands/command.h"
#include "engine/container.h"
#include "table/installers/game_installer.h"
#include "table/leave/leave_commands.h"

namespace game {

struct LeaveRoads {
  GameSceneRoads roads;
  engine::Installer installer;
};

// `interstitial`: the adverts' interstitial command (none: no advert is ever loaded).
LeaveRoads MakeLeaveRoads(std::shared_ptr<core::IRunnable> interstitial = nullptr);

}  // namespace game
