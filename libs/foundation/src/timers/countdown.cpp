/*
 * Lowers the client's TimeLeft by one each second while IsRunning is true: 1 becomes 0, and a tick
 * that finds 0 or less clears IsRunning.
 */
#include "core/timers/countdown.h"

#include <chrono>

namespace core {

Countdown::Countdown(engine::FrameLoop& loop, ICountdownClient& client)
    : client_(client),
      timer_(
          loop, [this] { OnTick(); }, client.IsRunning().Value(), std::chrono::seconds(1)) {}

void Countdown::Initialize() {
  timer_.Initialize();
}

void Countdown::OnTick() {
  const int t = client_.TimeLeft();
  if (t > 0) {
    client_.SetTimeLeft(t - 1);
    return;
  }
  client_.SetTimeLeft(0);
  client_.IsRunning().Set(false);
}

}  // namespace core
