#pragma once
// The awaitable scene commands of the popup sequences: load a scene (it stays in its initial
// hidden state), unload it, show a loaded scene and wait until it reports shown, hide it and
// wait until it reports hidden. They speak the scene signals, so each scene's own set-up
// answers them, but fire no context signals: the active execution contexts stay as they are.
// Frame loop only.
//
// The show and hide chains never wait longer than their time-out (1500 ms of scaled frame
// time, so a paused game does not run it out): a scene that never reports (not loaded, no
// set-up, an activity already in the requested state) ends the wait as if it had answered.
// The caller's token does not cut the wait short: when it is cancelled, the chain still waits
// for the report or the time-out and then ends cancelled if the time-out ended the wait, or
// completes normally if the scene answered. Every call has a time-out of its own, so
// overlapping calls never lengthen or stop each other's.

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "core/commands/next_commands.h"
#include "core/scenes/scene_manager.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"

namespace core::next {

inline constexpr std::chrono::milliseconds kSceneReportTimeout{1500};

// true once the scene is loaded (at once when it is); false when a load is under way already
// or the load failed. Fires no SceneLoadedSignal. Cancelled at once for a cancelled token;
// the load itself does not watch the token.
class LoadSceneCommand final : public ICommandAsync<std::string, bool> {
 public:
  using Inject = engine::Inject<SceneManager>;
  explicit LoadSceneCommand(std::shared_ptr<SceneManager> scene_manager)
      : scene_manager_(std::move(scene_manager)) {}

  engine::Task<bool> Execute(std::string scene_name, engine::CancellationToken token) override;

 private:
  std::shared_ptr<SceneManager> scene_manager_;
};

// Completes when the unload completes (watching the token); at once, changing nothing, for a
// scene that is not loaded.
class UnloadSceneCommand final : public IActionCommandAsync<std::string> {
 public:
  using Inject = engine::Inject<SceneManager>;
  explicit UnloadSceneCommand(std::shared_ptr<SceneManager> scene_manager)
      : scene_manager_(std::move(scene_manager)) {}

  engine::Task<void> Execute(std::string name, engine::CancellationToken token) override;

 private:
  std::shared_ptr<SceneManager> scene_manager_;
};

// Fires ActivateSceneSignal(name).
class ActivateLoadedSceneCommand final : public IActionCommand<std::string> {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit ActivateLoadedSceneCommand(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}

  void Execute(std::string name) override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// Fires DeactivateSceneSignal(name, immediately); immediately is false unless given.
class DeactivateLoadedSceneCommand final : public IActionCommand<std::string>,
                                           public IActionCommand<std::pair<std::string, bool>> {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit DeactivateLoadedSceneCommand(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}

  void Execute(std::string name) override;
  void Execute(std::pair<std::string, bool> name_and_immediately) override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// Fires Command for a loaded scene and waits for the scene's ReportSignal (see the header
// comment). Instantiated in the source for the two pairs below.
template <class Command, class ReportSignal>
class SceneReportAsyncChain final : public IActionCommandAsync<std::string> {
 public:
  using Inject = engine::Inject<Command, engine::SignalBus, engine::FrameLoop>;
  SceneReportAsyncChain(std::shared_ptr<Command> command,
                        std::shared_ptr<engine::SignalBus> signal_bus,
                        std::shared_ptr<engine::FrameLoop> loop,
                        engine::Seconds timeout = kSceneReportTimeout)
      : command_(std::move(command)),
        signal_bus_(std::move(signal_bus)),
        loop_(std::move(loop)),
        timeout_(timeout) {}

  engine::Task<void> Execute(std::string name, engine::CancellationToken token) override;

 private:
  std::shared_ptr<Command> command_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::Seconds timeout_;
};

// Shows a loaded scene and waits for its report.
using ActivateLoadedSceneAsyncChain =
    SceneReportAsyncChain<ActivateLoadedSceneCommand, SceneActivatedSignal>;
// Hides a loaded scene (with its animation) and waits for its report.
using DeactivateLoadedSceneAsyncChain =
    SceneReportAsyncChain<DeactivateLoadedSceneCommand, SceneDeactivatedSignal>;

}  // namespace core::next
