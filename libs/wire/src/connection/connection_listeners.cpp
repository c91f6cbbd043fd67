/*
 * Translates connection callbacks and room requests into the signals and tasks of the game. One
 * listener turns failures and leaving a room into signals; the other turns a request for a room
 * into a connection task. Both subscribe in Initialize, so neither subscription exists before it
 * is called.
 */
#include "wire/connection/connection_listeners.h"

namespace core::connection {

ConnectionCallbackListener::ConnectionCallbackListener(
    std::shared_ptr<engine::SignalBus> signal_bus, std::shared_ptr<IRealtimeConnection> connection)
    : signal_bus_(std::move(signal_bus)), connection_(std::move(connection)) {}

void ConnectionCallbackListener::Initialize() {
  subscription_ = connection_->SubscribeRoomCreateOrJoinFailed(
      [this](std::int16_t code) { OnRoomCreateOrJoinFailed(code); });
}

void ConnectionCallbackListener::OnRoomCreateOrJoinFailed(std::int16_t error_code) {
  // A taken name gets its own failure reason, and the early return ensures that one error fires
  // only one signal.
  if (error_code == kRoomNameAlreadyTakenCode) {
    signal_bus_->Fire(FailedNetworkTaskSignal{
        FailedNetworkTaskSignal::FailureReason::RoomNameAlreadyTaken, error_code});
    return;
  }
  // The signal object is a reused member: only the code is replaced, and its other fields keep
  // their values.
  network_failure_.return_code = error_code;
  signal_bus_->Fire(network_failure_);
}

void ConnectionCallbackListener::OnCreateRoomFailed(std::int16_t return_code,
                                                    const std::string& message) {
  signal_bus_->Fire(CreateRoomFailedSignal{return_code, message});
}

// The server's message is dropped here and for random joins; only a failed creation passes it on.
void ConnectionCallbackListener::OnJoinRoomFailed(std::int16_t return_code, const std::string&) {
  signal_bus_->Fire(JoinRoomFailedSignal{return_code});
}

void ConnectionCallbackListener::OnJoinRandomFailed(std::int16_t return_code, const std::string&) {
  JoinRandomRoomFailedSignal signal;
  signal.return_code = return_code;
  signal_bus_->Fire(signal);
}

void ConnectionCallbackListener::OnLeftRoom() {
  signal_bus_->Fire(left_room_signal_);
}

void ConnectionSignalListener::Initialize() {
  subscription_ =
      signal_bus_->Subscribe<StartCreatingRoomSignal>([this](StartCreatingRoomSignal& signal) {
        // A tournament room is always created. The other room types go through CreateOrJoinRoom.
        if (signal.room_type == StartCreatingRoomSignal::Type::Tournament) {
          connection_tasks_->CreateTournamentRoom();
        } else {
          connection_tasks_->CreateOrJoinRoom();
        }
      });
}

}  // namespace core::connection
