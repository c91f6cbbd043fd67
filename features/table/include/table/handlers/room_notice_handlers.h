#pragma once
// The game scene's two listeners outside the game's own messages: the room plugin's errors
// and the local player's leaving of the room. Each subscribes on Initialize and ends on
// Dispose; they live with the scene. Frame loop only.

#include <memory>

#include "core/commands/command.h"
#include "core/presenters/disposable_presenter.h"
#include "core/signals/system_message_signal.h"
#include "core/startup/application_state.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "table/room/game_room.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"

namespace game {

// The one popup of a kick. The server's kick reason ("room closed") and the leave reply that
// follows it each have a notice; whichever comes first is shown and the other stays quiet, for
// the rest of the scene's life. One per game scene.
class KickNotice {
 public:
  // Fires `notice` unless a kick notice was already shown; true when it fired.
  bool Show(engine::SignalBus& bus, core::SystemMessageConfigurationSignal notice);
  bool Shown() const { return shown_; }

 private:
  bool shown_ = false;
};

// Out of step with the server (5001, 5002, 5004-5006, or an error without its table): asks
// for a resynchronisation. A refused bet (5008, 5010) fires FailedNetworkTaskSignal with the
// currency. Anything else is not the table's.
class ServerPluginErrorHandler final : public core::DisposablePresenter,
                                       public engine::IInitializable {
 public:
  using Inject = engine::Inject<IGameRoom, engine::SignalBus>;
  ServerPluginErrorHandler(std::shared_ptr<IGameRoom> room, std::shared_ptr<engine::SignalBus> bus)
      : core::DisposablePresenter(std::move(bus)), room_(std::move(room)) {}
  void Initialize() override;

 private:
  std::shared_ptr<IGameRoom> room_;
};

// The local player left the room (asked to, or kicked). During a game: the room-disconnected
// notice (unless the kick reason's notice is already up), the lobby as the connection target (so
// the connection manager does not bring the client back into the room it was removed from), then
// the leave-to-lobby road. Otherwise the move-to-lobby-after-kick road. Either road may be absent
// until the leaving code is bound.
class KickHandler final : public core::DisposablePresenter, public engine::IInitializable {
 public:
  struct Roads {
    std::shared_ptr<core::IRunnable> leave_to_lobby;
    std::shared_ptr<core::IRunnable> move_to_lobby_on_kick;
  };
  KickHandler(std::shared_ptr<IGameRoom> room, std::shared_ptr<core::ApplicationState> state,
              std::shared_ptr<core::connection::IConnectionTasks> connection,
              std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<KickNotice> notice,
              Roads roads)
      : core::DisposablePresenter(std::move(bus)),
        room_(std::move(room)),
        state_(std::move(state)),
        connection_(std::move(connection)),
        notice_(std::move(notice)),
        roads_(std::move(roads)) {}
  void Initialize() override;

 private:
  void OnLeftRoom();

  std::shared_ptr<IGameRoom> room_;
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
  std::shared_ptr<KickNotice> notice_;
  Roads roads_;
};

// The server has no room to take the player back to (a rejoin refused with 311, as after a
// server restart): during a game, the room-disconnected notice, once like a kick's. The leave
// itself is the failed task's own road (EmitLeaveIfGameIsActiveCommand), bound after this.
class RoomGoneNotice {
 public:
  using Inject = engine::Inject<core::ApplicationState, engine::SignalBus, KickNotice>;
  RoomGoneNotice(std::shared_ptr<core::ApplicationState> state,
                 std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<KickNotice> notice)
      : state_(std::move(state)), bus_(std::move(bus)), notice_(std::move(notice)) {}
  void OnFailedNetworkTask(const core::FailedNetworkTaskSignal& failed);

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<KickNotice> notice_;
};

}  // namespace game
