#pragma once
// The chain that loads one scene and announces it: LoadSceneCommand, then LoadSceneHandler.
// Frame loop only.
//
// LoadSceneCommand gives, asynchronously:
//   CommandWasNotInitialized  no scene name was set;
//   Success                   the scene is loaded already (nothing is loaded again), or its
//                             load through the scene manager completed;
//   Unspecified               a load of the scene is under way already, or the load failed
//                             (logged, as a reportable error unless the scene engine went
//                             away first, as at shutdown; the scene may be requested again).
// LoadSceneHandler fires SceneLoadedSignal for the scene after a success, nothing otherwise.

#include <memory>
#include <string>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/scenes/scene_manager.h"
#include "engine/container.h"
#include "engine/signal_bus.h"

namespace core {

class LoadSceneCommand final : public RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<SceneManager>;
  explicit LoadSceneCommand(std::shared_ptr<SceneManager> scene_manager)
      : scene_manager_(std::move(scene_manager)) {}

  const std::string& SceneName() const { return scene_name_; }
  void SetSceneName(std::string name) { scene_name_ = std::move(name); }

  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
  engine::Task<ExecutionResult> Execute() override;

 private:
  std::shared_ptr<SceneManager> scene_manager_;
  std::string scene_name_;
};

class LoadSceneHandler final : public ICommandContinuation {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit LoadSceneHandler(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}

  const std::string& SceneName() const { return scene_name_; }
  void SetSceneName(std::string name) { scene_name_ = std::move(name); }

  void HandleResult(ExecutionResult result) override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::string scene_name_;
};

class LoadSceneChain final : public CommandChain {
 public:
  // Scene name in, a new chain out.
  using Factory = engine::Factory<LoadSceneChain, std::string>;
  using Inject = engine::Inject<LoadSceneCommand, LoadSceneHandler>;

  LoadSceneChain(std::shared_ptr<LoadSceneCommand> command,
                 std::shared_ptr<LoadSceneHandler> handler, std::string scene_name);

  const std::string& SceneName() const { return scene_name_; }

 private:
  std::string scene_name_;
};

}  // namespace core
