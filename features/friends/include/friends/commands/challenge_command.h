#pragma once
// A friend row's challenge: the table and the private search are loaded hidden, the private
// search is told whom to invite (ChallengeFriendSignal), the pregame is set to a two-player game
// with friends, the bars are hidden and "Friends" gives way to "QuickGame". Frame loop only.
//
// Only Friendship and ImportedFriends items are challenged; anything else is Failure with
// nothing done. The two scenes have scene_wait to report hidden; past it the challenge fails
// before anything is sent or shown.

#include <memory>

#include "core/commands/async_command.h"
#include "core/scenes/scene_awaiter.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "engine/time_kind.h"
#include "friends/api/friends_data.h"
#include "friends/commands/friends_services.h"

namespace friends {

struct FriendsTimings {
  engine::Seconds scene_wait{15.0};  // the two hidden loads of a challenge, together
};

class ChallengeCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<IFriendsData, core::SceneTransitionController, core::ISceneAwaiter,
                     engine::SignalBus, IChallengePregame, engine::FrameLoop, FriendsTimings>;
  ChallengeCommand(std::shared_ptr<IFriendsData> data,
                   std::shared_ptr<core::SceneTransitionController> scenes,
                   std::shared_ptr<core::ISceneAwaiter> awaiter,
                   std::shared_ptr<engine::SignalBus> signal_bus,
                   std::shared_ptr<IChallengePregame> pregame,
                   std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<FriendsTimings> timings)
      : data_(std::move(data)),
        scenes_(std::move(scenes)),
        awaiter_(std::move(awaiter)),
        signal_bus_(std::move(signal_bus)),
        pregame_(std::move(pregame)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  void SetPlayerId(int player_id) { player_id_ = player_id; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::ISceneAwaiter> awaiter_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<IChallengePregame> pregame_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<FriendsTimings> timings_;
  int player_id_ = 0;
};

}  // namespace friends
