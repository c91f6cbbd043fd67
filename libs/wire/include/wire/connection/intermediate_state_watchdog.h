#pragma once
// Ends a passing state that does not pass. Frame loop only.
//
// The transition table does nothing while the client is Intermediate (joining a room,
// switching servers, leaving), so a server that never answers a join would hold the client
// there for good. When the internal state has stayed Intermediate for max_intermediate_time of
// unscaled time, the watchdog logs a warning with the client's detailed state and disconnects
// the client; the strategies then start over from Disconnected. It checks again after another
// full period if the state still does not move.

#include <memory>
#include <tuple>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "wire/connection/connection_settings.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

class IntermediateStateWatchdog final : public engine::ITickable {
 public:
  using Inject = engine::Inject<INetworkStateAdapter, IRealtimeConnection, ConnectionTimings>;
  IntermediateStateWatchdog(std::shared_ptr<INetworkStateAdapter> state_adapter,
                            std::shared_ptr<IRealtimeConnection> connection,
                            std::shared_ptr<ConnectionTimings> timings);
  IntermediateStateWatchdog(const IntermediateStateWatchdog&) = delete;
  IntermediateStateWatchdog& operator=(const IntermediateStateWatchdog&) = delete;

  // Frame loop, once per frame.
  void Tick(const engine::FrameTime& time) override;

  // How many times it has disconnected a stuck client.
  int Interventions() const { return interventions_; }

 private:
  std::shared_ptr<INetworkStateAdapter> state_adapter_;
  std::shared_ptr<IRealtimeConnection> connection_;
  engine::Seconds limit_;
  // Unscaled time at which the current Intermediate stretch began; negative outside one.
  double intermediate_since_ = -1.0;
  int interventions_ = 0;
};

}  // namespace core::connection
