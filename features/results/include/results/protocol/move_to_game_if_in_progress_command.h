#pragma once
// A sync arrives while the results are shown: back to the table when its game state (key 10)
// says a game is running (neither 0, waiting for the start, nor 4, over). A sync without the
// state is an error of the handling base; no transition. Frame loop only.

#include <memory>

#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "wire/messaging/handle_response_command.h"

namespace results::protocol {

class MoveToGameIfInProgressCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, core::SceneTransitionController>;
  MoveToGameIfInProgressCommand(std::shared_ptr<core::IResponseCache> responses,
                                std::shared_ptr<core::SceneTransitionController> scenes);
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameOver;
  }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

}  // namespace results::protocol
