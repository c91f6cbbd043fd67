#pragma once
// The bindings of the connection manager in the project-wide container. Frame loop
// (installers run before the container starts).
//
// It binds, as single instances: the master sign-in, lobby join, connection-loss and
// wait-for-connection commands; the callback listener and the signal listener (initialised
// with the container); the strategy updater (made when the container starts, so the
// strategies run from the first frame); the connection tasks, actions and transition table;
// the state adapter (ticked each frame) and the two strategies; the watchdog of stuck passing
// states (ticked each frame); and the two settings structs. It declares the sixteen connection
// signals and binds ConnectToMasterSignal, JoinLobbySignal and LostConnectionSignal to their
// commands, run through the command executor.
//
// The container (or a parent) must bind: IRealtimeConnection, UserInfo, IClientInfo,
// engine::Preferences, engine::FrameLoop, ICommandExecutor, IGameRunningState,
// IConnectionLossScenes and core::IAnalyticEvents; and the container must be given the frame
// loop so that its tickables run.

#include "engine/container.h"
#include "wire/connection/connection_settings.h"

namespace core::connection {

engine::Installer ConnectionManagementInstaller(MasterServerSettings server = {},
                                                ConnectionTimings timings = {});

}  // namespace core::connection
