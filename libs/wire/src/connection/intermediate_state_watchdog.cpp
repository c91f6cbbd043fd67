/*
 * Disconnects a client that stays in the Intermediate state too long, so that connecting can start
 * over. Tick measures the unbroken time in that state and resets when it ends.
 */
#include "wire/connection/intermediate_state_watchdog.h"

#include "engine/log.h"

namespace core::connection {

IntermediateStateWatchdog::IntermediateStateWatchdog(
    std::shared_ptr<INetworkStateAdapter> state_adapter,
    std::shared_ptr<IRealtimeConnection> connection, std::shared_ptr<ConnectionTimings> timings)
    : state_adapter_(std::move(state_adapter)),
      connection_(std::move(connection)),
      limit_(timings->max_intermediate_time) {}

void IntermediateStateWatchdog::Tick(const engine::FrameTime& time) {
  // A limit of zero or less turns the watchdog off; -1 marks that no time is being counted.
  if (limit_.count() <= 0.0 || state_adapter_->State() != ConnectionInternalState::Intermediate) {
    intermediate_since_ = -1.0;
    return;
  }
  if (intermediate_since_ < 0.0) {
    intermediate_since_ = time.unscaled_time;
    return;
  }
  if (time.unscaled_time - intermediate_since_ < limit_.count()) return;
  engine::Log::Channel(engine::log_channels::kNet)
      .Warn("The client has been in state {} for {:.1f} s: disconnecting to start over",
            ostrin::ToString(connection_->ConnectionStateDetailed()),
            time.unscaled_time - intermediate_since_);
  ++interventions_;
  // Counting restarts: with a 20 s limit, entry at 100 s leads to disconnects at 120 s and, if
  // still stuck, 140 s.
  intermediate_since_ = time.unscaled_time;
  connection_->Disconnect();
}

}  // namespace core::connection
