#pragma once
// The client's room-failure callback as an app-wide signal, and the room requests of the
// quick game and the tournaments as connection tasks. Frame loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

// Return code of a create refused because the room name is taken.
inline constexpr std::int16_t kRoomNameAlreadyTakenCode = 306;
// Return code of a join or rejoin refused because the room no longer exists.
inline constexpr std::int16_t kRoomDoesNotExistCode = 311;

// The custom-authentication failure text by which the login screen recognises that the server
// refuses this client version.
inline constexpr const char* kForceUpdateKey = "Version not allowed";

class ConnectionCallbackListener final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<engine::SignalBus, IRealtimeConnection>;
  ConnectionCallbackListener(std::shared_ptr<engine::SignalBus> signal_bus,
                             std::shared_ptr<IRealtimeConnection> connection);

  void Initialize() override;
  void Dispose() override { subscription_.Dispose(); }

  // 306 gives a new FailedNetworkTaskSignal with RoomNameAlreadyTaken; every other code fires
  // the one kept signal with NotSpecified.
  void OnRoomCreateOrJoinFailed(std::int16_t error_code);
  void OnCreateRoomFailed(std::int16_t return_code, const std::string& message);
  void OnJoinRoomFailed(std::int16_t return_code, const std::string& message);
  void OnJoinRandomFailed(std::int16_t return_code, const std::string& message);
  void OnLeftRoom();

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<IRealtimeConnection> connection_;
  LeftRoomSignal left_room_signal_;
  FailedNetworkTaskSignal network_failure_;
  engine::Disposable subscription_;
};

// StartCreatingRoomSignal: Tournament starts the tournament-room task, Quick the
// create-or-join task.
class ConnectionSignalListener final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<engine::SignalBus, IConnectionTasks>;
  ConnectionSignalListener(std::shared_ptr<engine::SignalBus> signal_bus,
                           std::shared_ptr<IConnectionTasks> connection_tasks)
      : signal_bus_(std::move(signal_bus)), connection_tasks_(std::move(connection_tasks)) {}

  void Initialize() override;
  void Dispose() override { subscription_.Dispose(); }

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<IConnectionTasks> connection_tasks_;
  engine::Disposable subscription_;
};

}  // namespace core::connection
