/*
 * Two listeners that react to events from outside the lobby. GlobalReconnectionIndicator loads the
 * Loader scene when the connection is lost and unloads it when the connection returns or the login
 * screen is activated. ApplicationFocusListener calls Enter on a focus event if the main lobby
 * scene is active and the gate is awaiting.
 */
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "lobby/services/application_focus_listener.h"
#include "lobby/services/global_reconnection_indicator.h"
#include "wire/connection/connection_signals.h"

namespace lobby {

using core::ExecutionContext;
using core::SceneNames;

void GlobalReconnectionIndicator::Initialize() {
  // Makes a repeated Initialize replace the old subscriptions; otherwise one signal would be
  // handled twice.
  subscriptions_.Clear();
  // The connection manager declares its signals; without it there is no loss to show.
  if (signal_bus_->IsDeclared<core::LostConnectionSignal>()) {
    subscriptions_.Add(signal_bus_->Subscribe<core::LostConnectionSignal>(
        [this](core::LostConnectionSignal&) { OnLostConnection(); }));
  }
  if (signal_bus_->IsDeclared<core::RestoredConnectionSignal>()) {
    subscriptions_.Add(signal_bus_->Subscribe<core::RestoredConnectionSignal>(
        [this](core::RestoredConnectionSignal&) { scenes_->Unload(SceneNames::Loader); }));
  }
  subscriptions_.Add(signal_bus_->Subscribe<core::SceneActivatedSignal>(
      [this](core::SceneActivatedSignal& signal) {
        // Removes a loader left from a loss in the lobby, which would otherwise stay up after the
        // move to the login screen.
        if (signal.SceneName() == SceneNames::LoginScreen) scenes_->Unload(SceneNames::Loader);
      }));
}

void GlobalReconnectionIndicator::OnLostConnection() {
  // The table and the login handle a loss themselves.
  if (state_->IsGameRunning() || contexts_->IsActive(ExecutionContext::Game) ||
      contexts_->IsActive(ExecutionContext::LoginScreen)) {
    return;
  }
  scenes_->LoadAndActivate(SceneNames::Loader);
}

void ApplicationFocusListener::Initialize() {
  subscription_.Dispose();
  subscription_ = focus_->OnFocus().Subscribe([this](const engine::Unit&) {
    // Both conditions are checked at the moment of focus, not when subscribing, so the listener
    // can stay subscribed across scene changes.
    if (scenes_->IsActive(SceneNames::Lobby_Main) && gate_->Awaiting()) enter_->Enter();
  });
}

}  // namespace lobby
