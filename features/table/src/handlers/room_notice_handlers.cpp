/*
 * Turns room errors and the loss of a room into signals, sync requests and moves to the lobby.
 * Errors are sorted by their reaction, while leaving the room is handled by whether a game is
 * running. Disconnect notices go through KickNotice, which lets just the first one out.
 */
#include "table/handlers/room_notice_handlers.h"

#include <exception>

#include "core/log/debug.h"
#include "kit/system_message/system_message_presets.h"
#include "wire/connection/connection_listeners.h"
#include "wire/connection/connection_signals.h"

namespace game {

void ServerPluginErrorHandler::Initialize() {
  disposables_.Add(room_->OnPluginError([this](const PluginError& error) {
    try {
      using Reason = core::FailedNetworkTaskSignal::FailureReason;
      switch (error.reaction) {
        case PluginErrorReaction::RequestSync:
          room_->RequestSync();
          break;
        case PluginErrorReaction::NotEnoughCoins:
          signal_bus_->Fire(core::FailedNetworkTaskSignal{Reason::NotEnoughCoins});
          break;
        case PluginErrorReaction::NotEnoughTickets:
          signal_bus_->Fire(core::FailedNetworkTaskSignal{Reason::NotEnoughTickets});
          break;
        case PluginErrorReaction::ChatRefused:
        case PluginErrorReaction::None:
          break;
      }
    } catch (const std::exception& e) {
      core::Debug::LogErrorForVesperReport(
          std::string("Exception while handling PluginReportedError: ") + e.what());
    }
  }));
}

bool KickNotice::Show(engine::SignalBus& bus, core::SystemMessageConfigurationSignal notice) {
  if (shown_) return false;
  // Set before firing, so a Show call made from within Fire is refused.
  shown_ = true;
  bus.Fire(notice);
  return true;
}

void KickHandler::Initialize() {
  disposables_.Add(room_->OnLeftRoom([this] { OnLeftRoom(); }));
}

void KickHandler::OnLeftRoom() {
  if (state_->IsGameRunning()) {
    // The result is ignored: the way to the lobby is taken even if a notice was shown before.
    notice_->Show(*signal_bus_, core::system_message::SystemMessagePresets::RoomDisconnected());
    if (connection_) connection_->JoinLobby();
    if (roads_.leave_to_lobby) roads_.leave_to_lobby->Run();
    return;
  }
  if (roads_.move_to_lobby_on_kick) roads_.move_to_lobby_on_kick->Run();
}

void RoomGoneNotice::OnFailedNetworkTask(const core::FailedNetworkTaskSignal& failed) {
  if (failed.return_code != core::connection::kRoomDoesNotExistCode) return;
  // Without a running game the failure gets no notice here.
  if (!state_->IsGameRunning()) return;
  notice_->Show(*bus_, core::system_message::SystemMessagePresets::RoomDisconnected());
}

}  // namespace game
