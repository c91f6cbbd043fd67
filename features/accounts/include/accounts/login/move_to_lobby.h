#pragma once
// From the server's player-information reply on the login screen to the lobby. Frame loop
// only; both commands run only in the login screen's context, so replies that arrive while the
// lobby is shown do nothing here.
//
// RequestSetupCommand: the six set-up requests, each with the empty payload and in this order:
//   settings 145, shop 147, chat set-up 58, shop bundles 146, collection-items configuration
//   148, wheel configuration 139; then "Lobby_Background" shown, "Lobby_Main" and
//   "Lobby_Bars" loaded hidden.
// MoveToLobbyCommand: waits, once per frame, until the response cache holds a settings and a
//   shop reply (from this run, not necessarily answers to these requests) and the three lobby
//   scenes are loaded; then EnterToLobbySignal and the move from "Login" to "Lobby_Main".
//   The wait ends after setup_timeout (the server or a scene may never answer): the
//   no-connection message then offers a retry, and the command fails.
// MoveToLobbyChain: RequestSetupCommand, then MoveToLobbyCommand on success.

#include <memory>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene_engine.h"
#include "engine/signal_bus.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/response_key.h"
#include "wire/messaging/sender.h"

namespace accounts {

struct MoveToLobbyTimings {
  engine::Seconds setup_timeout{30.0};
};

class RequestSetupCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender, core::SceneTransitionController>;
  RequestSetupCommand(std::shared_ptr<core::ISender> sender,
                      std::shared_ptr<core::SceneTransitionController> scenes)
      : sender_(std::move(sender)), scenes_(std::move(scenes)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::LoginScreen;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class MoveToLobbyCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController, core::IResponseCache,
                                core::EnterToLobbySequence, engine::SceneEngine, engine::FrameLoop,
                                engine::SignalBus, MoveToLobbyTimings>;
  MoveToLobbyCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                     std::shared_ptr<core::IResponseCache> cache,
                     std::shared_ptr<core::EnterToLobbySequence> enter,
                     std::shared_ptr<engine::SceneEngine> engine,
                     std::shared_ptr<engine::FrameLoop> loop,
                     std::shared_ptr<engine::SignalBus> signal_bus,
                     std::shared_ptr<MoveToLobbyTimings> timings)
      : scenes_(std::move(scenes)),
        cache_(std::move(cache)),
        enter_(std::move(enter)),
        engine_(std::move(engine)),
        loop_(std::move(loop)),
        signal_bus_(std::move(signal_bus)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::LoginScreen;
  }
  void SetScope(engine::CancellationToken scope) { scope_ = std::move(scope); }
  engine::Task<core::ExecutionResult> Execute() override;
  // The settings and shop replies are cached and the lobby scenes loaded.
  bool ReadyToEnter() const;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IResponseCache> cache_;
  std::shared_ptr<core::EnterToLobbySequence> enter_;
  std::shared_ptr<engine::SceneEngine> engine_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<MoveToLobbyTimings> timings_;
  engine::CancellationToken scope_;
};

class MoveToLobbyChain final : public core::CommandChain, public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<RequestSetupCommand, MoveToLobbyCommand>;
  MoveToLobbyChain(std::shared_ptr<RequestSetupCommand> request,
                   std::shared_ptr<MoveToLobbyCommand> move)
      : core::CommandChain(std::move(request)) {
    ThenOnSuccess(std::move(move));
  }
  core::ResponseKey GetResponseKey() const override { return core::ResponseKey::Info(); }
};

}  // namespace accounts
