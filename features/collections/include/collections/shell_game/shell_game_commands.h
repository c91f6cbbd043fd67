#pragma once
// The shell mini game's commands: the game-data request and its reply, the star progress on
// entry, the state changes, the pick and the leave. Frame loop only.
//
// The pick never asks the server: the game-data reply already named the winning shell and the
// stars after the game, so an advert that ends with its reward shows the winning shell's prize
// in whichever box was tapped.

#include <memory>

#include "collections/shell_game/rewards_mini_game.h"
#include "core/adverts/rewarded_advert.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections {

// Sends operation 55 with the empty payload.
class RequestShellGameDataCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit RequestShellGameDataCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::ISender> sender_;
};

// Applies the game-data reply in key order: the shells (none when key 0 is nil or not an
// array), the highest drop, the level, the next gift's sprite, the box art's address, the
// winning shell and the stars after the game. A missing key or a faulty record stops there,
// with what came before it applied (nothing at all when key 0 is missing).
class HandleGetRewardCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IRewardsMiniGame>;
  HandleGetRewardCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<IRewardsMiniGame> game)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::ShellGameData()),
        game_(std::move(game)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IRewardsMiniGame> game_;
};

// The star progress of the cached collections reply (its key 2): the current gift's sprite, the
// stars, the stars needed, in that order. Without key 2 nothing is updated (logged).
class HandleShellGameProgressCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IRewardsMiniGame>;
  HandleShellGameProgressCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<IRewardsMiniGame> game)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Collections()),
        game_(std::move(game)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IRewardsMiniGame> game_;
};

// ReadyToShuffle with at least the stars needed, else IncompleteStars.
class InitializeStateCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IRewardsMiniGame>;
  explicit InitializeStateCommand(std::shared_ptr<IRewardsMiniGame> game)
      : game_(std::move(game)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IRewardsMiniGame> game_;
};

// Sets the state it was made with.
class SetStateCommand : public core::RunnableCommand {
 public:
  SetStateCommand(std::shared_ptr<IRewardsMiniGame> game, MiniGameState next)
      : game_(std::move(game)), next_(next) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IRewardsMiniGame> game_;
  MiniGameState next_;
};

class SetShufflingStateCommand final : public SetStateCommand {
 public:
  using Inject = engine::Inject<IRewardsMiniGame>;
  explicit SetShufflingStateCommand(std::shared_ptr<IRewardsMiniGame> game)
      : SetStateCommand(std::move(game), MiniGameState::Shuffling) {}
};

class SetFinishStateCommand final : public SetStateCommand {
 public:
  using Inject = engine::Inject<IRewardsMiniGame>;
  explicit SetFinishStateCommand(std::shared_ptr<IRewardsMiniGame> game)
      : SetStateCommand(std::move(game), MiniGameState::Finish) {}
};

class SetPickingStateCommand final : public SetStateCommand {
 public:
  using Inject = engine::Inject<IRewardsMiniGame>;
  explicit SetPickingStateCommand(std::shared_ptr<IRewardsMiniGame> game)
      : SetStateCommand(std::move(game), MiniGameState::Picking) {}
};

class SetReadyToPickStateCommand final : public SetStateCommand {
 public:
  using Inject = engine::Inject<IRewardsMiniGame>;
  explicit SetReadyToPickStateCommand(std::shared_ptr<IRewardsMiniGame> game)
      : SetStateCommand(std::move(game), MiniGameState::ReadyToPick) {}
};

// Back to "Collection" from IncompleteStars, ReadyToPick or Finish; refused (nothing happens)
// while the boxes are shown, shuffled or opened.
class TryLeavingMiniGameCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IRewardsMiniGame, core::SceneTransitionController>;
  TryLeavingMiniGameCommand(std::shared_ptr<IRewardsMiniGame> game,
                            std::shared_ptr<core::SceneTransitionController> scenes)
      : game_(std::move(game)), scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::ShellsMiniGame;
  }

 private:
  std::shared_ptr<IRewardsMiniGame> game_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The rewarded advert "_shellgame": true only when it ended with its reward.
class WatchAdToOpenShellCommand final {
 public:
  using Inject = engine::Inject<core::IShowRewardedAd>;
  explicit WatchAdToOpenShellCommand(std::shared_ptr<core::IShowRewardedAd> advert)
      : advert_(std::move(advert)) {}
  engine::Task<bool> Execute(engine::CancellationToken token);

  static constexpr const char* kPlacement = "_shellgame";

 private:
  std::shared_ptr<core::IShowRewardedAd> advert_;
};

// The pick of box `index`: only in ReadyToPick; Picking while the advert runs; on its reward
// the winning shell's prize is published for the tapped box and the stars drop to the balance
// after the game; otherwise back to ReadyToPick (the tapped box is remembered till the next).
class OnBoxSelectedSequence final {
 public:
  using Inject = engine::Inject<IRewardsMiniGame, WatchAdToOpenShellCommand, SetPickingStateCommand,
                                SetReadyToPickStateCommand>;
  OnBoxSelectedSequence(std::shared_ptr<IRewardsMiniGame> game,
                        std::shared_ptr<WatchAdToOpenShellCommand> advert,
                        std::shared_ptr<SetPickingStateCommand> picking,
                        std::shared_ptr<SetReadyToPickStateCommand> ready_to_pick)
      : game_(std::move(game)),
        advert_(std::move(advert)),
        picking_(std::move(picking)),
        ready_to_pick_(std::move(ready_to_pick)) {}
  engine::Task<void> Execute(int index, engine::CancellationToken token = {});

 private:
  std::shared_ptr<IRewardsMiniGame> game_;
  std::shared_ptr<WatchAdToOpenShellCommand> advert_;
  std::shared_ptr<SetPickingStateCommand> picking_;
  std::shared_ptr<SetReadyToPickStateCommand> ready_to_pick_;
};

}  // namespace collections
