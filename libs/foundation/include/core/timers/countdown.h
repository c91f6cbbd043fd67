#pragma once
// Whole-second countdowns. Frame loop.
//
// A countdown client holds the seconds left and a running flag. While the flag is true the
// countdown ticks once a second: above 0 it takes one second off; at 0 or below it sets the
// time to 0 and lowers the flag, which stops the ticking. Raising the flag again starts a
// fresh one-second rhythm; writing a new time while it runs keeps the rhythm.

#include <memory>
#include <utility>

#include "core/timers/timer.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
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

class Countdown : public engine::IInitializable {
 public:
  // The client and the loop must outlive the countdown.
  Countdown(engine::FrameLoop& loop, ICountdownClient& client);
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;
  ~Countdown() override = default;

  // Starts watching the client's flag (the container calls it when it starts).
  void Initialize() override;

 private:
  void OnTick();

  ICountdownClient& client_;
  Timer timer_;
};

namespace detail {
// Keeps the loop and the client alive for as long as the countdown that uses them (empty when
// the countdown was given plain references).
template <class T>
struct CountdownParts {
  std::shared_ptr<engine::FrameLoop> loop;
  std::shared_ptr<T> client;
};
}  // namespace detail

// A countdown over one concrete client type, so that a container can build one per client:
//   container.BindInterfacesAndSelfTo<CountdownOf<VipTimerBind>>().NonLazy();
template <class T>
class CountdownOf final : private detail::CountdownParts<T>, public Countdown {
 public:
  using Inject = engine::Inject<engine::FrameLoop, T>;
  CountdownOf(std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<T> client)
      : detail::CountdownParts<T>{std::move(loop), std::move(client)},
        Countdown(*this->loop, *this->client) {}
  // The loop and the client must outlive the countdown.
  CountdownOf(engine::FrameLoop& loop, T& client) : Countdown(loop, client) {}
};

}  // namespace core
