#pragma once
// Whole-second countdowns. Frame loop.
//
// A countdown client holds the seconds left and a running flag. While the flag is true the
// countdown ticks once a second: above 0 it takes one second off; at 0 or below it sets the
// time to 0 and lowers the flag, which stops the ticking. Raising the flag again starts a
// fresh one-second rhythm; writing a new time while it runs keeps the rhythm.

#include <utility>

#include "core/timers/timer.h"
#include "engine/frame_loop.h"
#include "engine/reactive/reactive_property.h"

namespace core {

class ICountdownClient {
 public:
  virtual ~ICountdownClient() = default;
  virtual int TimeLeft() const = 0;
  virtual void SetTimeLeft(int seconds) = 0;
  // The flag the countdown watches and lowers.
  virtual engine::ReactiveProperty<bool>& IsRunning() = 0;
};

class Countdown {
 public:
  // The client and the loop must outlive the countdown.
  Countdown(engine::FrameLoop& loop, ICountdownClient& client);
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;
  virtual ~Countdown() = default;

  // Starts watching the client's flag (the container calls it after construction).
  void Initialize();

 private:
  void OnTick();

  ICountdownClient& client_;
  Timer timer_;
};

// A countdown over one concrete client type, so that a container can build one per client.
template <class T>
class CountdownOf : public Countdown {
 public:
  CountdownOf(engine::FrameLoop& loop, T& client) : Countdown(loop, client) {}
};

}  // namespace core
