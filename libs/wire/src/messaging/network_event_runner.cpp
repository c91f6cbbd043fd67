/*
 * Runs an IRunnable when one of a set of network events arrives. Initialize registers Fire with
 * the hub for each key and Dispose takes it off again. OnNetworkEvent is the step that differs:
 * the base runs the runnable at once, the delayed runner first waits some frames or seconds and
 * then calls the base version.
 */
#include "wire/messaging/network_event_runner.h"

#include <exception>

#include "core/log/debug.h"
#include "engine/task_delays.h"

namespace core {

OnNetworkEventRunner::OnNetworkEventRunner(std::shared_ptr<INetworkEventsHub> net_hub,
                                           ResponseKey response_key,
                                           std::shared_ptr<IRunnable> runnable)
    : OnNetworkEventRunner(std::move(net_hub), std::vector<ResponseKey>{response_key},
                           std::move(runnable)) {}

OnNetworkEventRunner::OnNetworkEventRunner(std::shared_ptr<INetworkEventsHub> net_hub,
                                           std::vector<ResponseKey> response_keys,
                                           std::shared_ptr<IRunnable> runnable)
    : net_hub_(std::move(net_hub)),
      response_keys_(std::move(response_keys)),
      runnable_(std::move(runnable)) {}

OnNetworkEventRunner::~OnNetworkEventRunner() {
  // An override in a derived class is out of reach by now, so a derived class with its own Dispose
  // must call it from its own destructor.
  OnNetworkEventRunner::Dispose();
}

void OnNetworkEventRunner::Initialize() {
  // A second call adds no second listener. Without a hub listening_ stays false, so Dispose does
  // not touch the null pointer.
  if (listening_ || !net_hub_) return;
  listening_ = true;
  for (const ResponseKey& key : response_keys_) {
    net_hub_->SetEventListener(key, EventHandler::Bind(this, &OnNetworkEventRunner::Fire));
  }
}

void OnNetworkEventRunner::Dispose() {
  if (!listening_) return;
  listening_ = false;
  for (const ResponseKey& key : response_keys_) {
    // The hub finds the entry by comparing handlers, so this must bind the same object and method
    // as Initialize did.
    net_hub_->RemoveEventListener(key, EventHandler::Bind(this, &OnNetworkEventRunner::Fire));
  }
}

void OnNetworkEventRunner::OnNetworkEvent() {
  if (runnable_) runnable_->Run();
}

DelayedNetworkEventRunner::DelayedNetworkEventRunner(std::shared_ptr<INetworkEventsHub> net_hub,
                                                     ResponseKey key,
                                                     std::shared_ptr<IRunnable> runnable,
                                                     engine::FrameLoop& loop, Delay delay)
    : OnNetworkEventRunner(std::move(net_hub), key, std::move(runnable)),
      loop_(loop),
      delay_(delay) {}

DelayedNetworkEventRunner::~DelayedNetworkEventRunner() {
  DelayedNetworkEventRunner::Dispose();
}

void DelayedNetworkEventRunner::Dispose() {
  // Listening stops first, so no new run can start while the pending ones are cancelled.
  OnNetworkEventRunner::Dispose();
  // Pending runs end here, inside Cancel(), while this object still exists.
  pending_source_.Cancel();
  // A cancelled source would end later runs at once; the new one lets the runner be initialized
  // again.
  pending_source_ = engine::CancellationSource();
}

void DelayedNetworkEventRunner::OnNetworkEvent() {
  // The routine runs on by itself; Dispose() cancels it.
  [[maybe_unused]] engine::Task<void> run = RunLater();
}

engine::Task<void> DelayedNetworkEventRunner::RunLater() {
  ++pending_;
  // The copy stays tied to the source this run began with, even after Dispose() has put a new one
  // in place.
  const engine::CancellationToken token = pending_source_.Token();
  bool elapsed = false;
  try {
    // Frames take precedence: with frames 3 and seconds 1.5 the run waits 3 frames, and the
    // seconds count only when frames is 0 or less.
    if (delay_.frames > 0) {
      co_await engine::DelayFrames(loop_, delay_.frames, token);
    } else {
      co_await engine::Delay(loop_, delay_.seconds, token, delay_.kind);
    }
    elapsed = true;
  } catch (const engine::TaskCancelled&) {
  }
  --pending_;
  // The token is checked even after a full wait, since a cancel may come just as the delay ends.
  if (!elapsed || token.IsCancelled()) co_return;
  // Nobody awaits this task, so an exception from the runnable has to be logged here.
  try {
    OnNetworkEventRunner::OnNetworkEvent();
  } catch (...) {
    Debug::LogExceptionForVesperReport(std::current_exception());
  }
}

}  // namespace core
