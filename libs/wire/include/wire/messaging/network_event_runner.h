#pragma once
// Runners: objects of a feature scene's container that run a runnable (a handler command or a
// chain) each time a message of their keys arrives: at once, after a delay or after a number
// of frames. Frame loop only.
//
// A runner listens from Initialize() to Dispose() (the container calls both; destruction
// disposes too). After Dispose() it never runs its runnable again: delayed runs still pending
// are cancelled with it. Each firing of a delayed runner starts its own timer, so several
// firings within the delay give several runs. The result of the runnable is not read; an
// exception thrown by a delayed run is logged as a reportable error.

#include <concepts>
#include <memory>
#include <vector>

#include "core/commands/command.h"
#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/task.h"
#include "engine/time_kind.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/response_key.h"

namespace core {

class OnNetworkEventRunner : public engine::IInitializable, public engine::IDisposable {
 public:
  OnNetworkEventRunner(std::shared_ptr<INetworkEventsHub> net_hub, ResponseKey response_key,
                       std::shared_ptr<IRunnable> runnable);
  OnNetworkEventRunner(std::shared_ptr<INetworkEventsHub> net_hub,
                       std::vector<ResponseKey> response_keys, std::shared_ptr<IRunnable> runnable);
  OnNetworkEventRunner(const OnNetworkEventRunner&) = delete;
  OnNetworkEventRunner& operator=(const OnNetworkEventRunner&) = delete;
  ~OnNetworkEventRunner() override;

  void Initialize() override;
  void Dispose() override;

  const std::vector<ResponseKey>& ResponseKeys() const { return response_keys_; }

 protected:
  // Runs the runnable (no callback).
  virtual void OnNetworkEvent();
  bool IsListening() const { return listening_; }

 private:
  void Fire() { OnNetworkEvent(); }

  std::shared_ptr<INetworkEventsHub> net_hub_;
  std::vector<ResponseKey> response_keys_;
  std::shared_ptr<IRunnable> runnable_;
  bool listening_ = false;
};

// Runs after a delay on the frame loop's clock (scaled by default), or after a frame count.
class DelayedNetworkEventRunner : public OnNetworkEventRunner {
 public:
  struct Delay {
    engine::Seconds seconds{0};
    int frames = 0;  // used instead of seconds when above 0
    engine::TimeKind kind = engine::TimeKind::Scaled;
  };
  DelayedNetworkEventRunner(std::shared_ptr<INetworkEventsHub> net_hub, ResponseKey key,
                            std::shared_ptr<IRunnable> runnable, engine::FrameLoop& loop,
                            Delay delay);
  ~DelayedNetworkEventRunner() override;

  void Dispose() override;
  // Delayed runs started and not yet run or cancelled.
  int PendingRuns() const { return pending_; }

 protected:
  void OnNetworkEvent() override;

 private:
  engine::Task<void> RunLater();

  engine::FrameLoop& loop_;
  Delay delay_;
  engine::CancellationSource pending_source_;
  int pending_ = 0;
};

// A runnable that names its own key: a handler command, or a chain that answers one key.
template <class T>
concept KeyedRunnable =
    std::derived_from<T, IRunnable> && std::derived_from<T, IResponseKeyProvider>;

// Runs at once; the key is the runnable's own, read once here.
template <KeyedRunnable T>
class OnNetworkEventRunnerOf final : public OnNetworkEventRunner {
 public:
  OnNetworkEventRunnerOf(std::shared_ptr<INetworkEventsHub> net_hub, std::shared_ptr<T> runnable)
      : OnNetworkEventRunner(std::move(net_hub), runnable->GetResponseKey(), runnable) {}
};

// Runs at once, for the given key.
template <std::derived_from<IRunnable> T>
class OnNetworkEventRunnerWithKey final : public OnNetworkEventRunner {
 public:
  OnNetworkEventRunnerWithKey(std::shared_ptr<INetworkEventsHub> net_hub,
                              std::shared_ptr<T> runnable, ResponseKey key)
      : OnNetworkEventRunner(std::move(net_hub), key, std::move(runnable)) {}
};

// Runs `delay_in_seconds` (fractions allowed) after each message of the runnable's key.
template <KeyedRunnable T>
class OnNetworkEventDelayedRunner final : public DelayedNetworkEventRunner {
 public:
  OnNetworkEventDelayedRunner(std::shared_ptr<INetworkEventsHub> net_hub,
                              std::shared_ptr<T> runnable, engine::FrameLoop& loop,
                              float delay_in_seconds)
      : DelayedNetworkEventRunner(std::move(net_hub), runnable->GetResponseKey(), runnable, loop,
                                  {engine::Seconds(delay_in_seconds)}) {}
};

// Runs `delay_in_seconds` whole seconds after each message of the given key.
template <std::derived_from<IRunnable> T>
class OnNetworkEventDelayedRunnerWithKey final : public DelayedNetworkEventRunner {
 public:
  OnNetworkEventDelayedRunnerWithKey(std::shared_ptr<INetworkEventsHub> net_hub,
                                     std::shared_ptr<T> runnable, engine::FrameLoop& loop,
                                     ResponseKey key, int delay_in_seconds)
      : DelayedNetworkEventRunner(std::move(net_hub), key, std::move(runnable), loop,
                                  {engine::Seconds(delay_in_seconds)}) {}
};

// Runs `delay_in_frames` frames after each message of the runnable's key.
template <KeyedRunnable T>
class OnNetworkEventFrameDelayedRunner final : public DelayedNetworkEventRunner {
 public:
  OnNetworkEventFrameDelayedRunner(std::shared_ptr<INetworkEventsHub> net_hub,
                                   std::shared_ptr<T> runnable, engine::FrameLoop& loop,
                                   int delay_in_frames)
      : DelayedNetworkEventRunner(std::move(net_hub), runnable->GetResponseKey(), runnable, loop,
                                  {engine::Seconds(0), delay_in_frames > 0 ? delay_in_frames : 0}) {
  }
};

}  // namespace core
