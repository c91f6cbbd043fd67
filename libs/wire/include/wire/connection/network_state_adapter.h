#pragma once
// The connection manager's internal state and its source. Frame loop only.
//
// ClientStateAdapter is ticked once per frame: it reads the client's detailed state, reduces
// it to a ConnectionInternalState and stores it in a reactive property. The internal state
// therefore changes only on frame boundaries, at most once per frame, and a tick that reads
// the same state as before publishes nothing. Before the first tick the state is Disconnected.

#include <memory>
#include <tuple>

#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "ostrin/client_enums.h"
#include "wire/connection/connection_states.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

class INetworkStateAdapter {
 public:
  virtual ~INetworkStateAdapter() = default;
  // The current state on subscription, then every change.
  virtual engine::Observable<ConnectionInternalState> StateObservable() const = 0;
  virtual ConnectionInternalState State() const = 0;
};

// The reduction of the client's sixteen states; any value outside the list is Intermediate.
ConnectionInternalState Convert(ostrin::ClientStates state);

class ClientStateAdapter final : public INetworkStateAdapter, public engine::ITickable {
 public:
  using Interfaces = std::tuple<INetworkStateAdapter>;
  using Inject = engine::Inject<IRealtimeConnection>;
  explicit ClientStateAdapter(std::shared_ptr<IRealtimeConnection> connection);

  engine::Observable<ConnectionInternalState> StateObservable() const override {
    return state_.Value();
  }
  ConnectionInternalState State() const override { return state_.Get(); }
  void SetState(ConnectionInternalState state) { state_.Set(state); }

  // Frame loop, once per frame.
  void Tick(const engine::FrameTime& time) override;

 private:
  std::shared_ptr<IRealtimeConnection> connection_;
  engine::ReactiveProperty<ConnectionInternalState> state_{ConnectionInternalState::Disconnected};
};

}  // namespace core::connection
