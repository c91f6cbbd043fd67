#pragma once
// The tab switch shared by every lobby tab: hide what is shown (except the permanent lobby
// scenes), fade, show the tab and the permanent scenes, wait until the tab is shown. Frame
// loop only.
//
// Execute() fails with ContextRestriction when none of the lobby's contexts is active, and
// with Unspecified when the tab is already on top (its excluded context is the top context) or
// another tab move runs (one lock for every tab). The lock is held from the fade until the tab
// is shown. A tab that does not show within the show time-out releases the lock and fails with
// Unspecified, so one broken scene never blocks the tabs for good; a move ended by its
// container's end releases the lock too.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "core/commands/async_command.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"

namespace lobby {

// The one lock of the tab moves and their timings, shared for the lobby's whole stay.
struct TabMoves {
  bool locked = false;
  std::chrono::duration<double> fade_duration{0.15};
  std::chrono::duration<double> show_timeout{10.0};
};

class BaseMoveToCommand : public core::RunnableAsyncCommand {
 public:
  using Button = core::SetBottomBarButtonSignal::BottomBarButton;

  // Scenes shown again after every move when they are not shown.
  static constexpr std::array<std::string_view, 4> kEnsureLoaded = {
      "Lobby_Bars", "Lobby_Background", "RewardOverlayAnimation", "PointerHelper"};
  // Scenes a move leaves shown.
  static constexpr std::array<std::string_view, 5> kLeaveActiveIfLoaded = {
      "Lobby_Bars", "Lobby_Background", "RewardOverlayAnimation", "PointerHelper",
      "GameInvitation"};
  // A move runs only while one of these is active.
  static constexpr std::array<core::ExecutionContext, 13> kAllowedContexts = {
      core::ExecutionContext::Lobby,
      core::ExecutionContext::Shop,
      core::ExecutionContext::Collection,
      core::ExecutionContext::Friends,
      core::ExecutionContext::DailyMissions,
      core::ExecutionContext::Mail,
      core::ExecutionContext::Inventory,
      core::ExecutionContext::SystemMessage,
      core::ExecutionContext::QuickGamePregame,
      core::ExecutionContext::CollectionBox,
      core::ExecutionContext::CollectionBoxContent,
      core::ExecutionContext::TournamentsInfo,
      core::ExecutionContext::TournamentDetails};

  struct Parts {
    std::shared_ptr<core::SceneTransitionController> scenes;
    std::shared_ptr<core::IContextManger> contexts;
    std::shared_ptr<engine::SignalBus> signal_bus;
    std::shared_ptr<engine::FrameLoop> loop;
    std::shared_ptr<TabMoves> tab_moves;
  };

  BaseMoveToCommand(Parts parts, core::ExecutionContext excluded_context, std::string scene,
                    Button button, core::ExecutionContext allowed_context);

  engine::Task<core::ExecutionResult> Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return allowed_context_; }

  // Method injection: the executor, and the container's scope, which ends a running move.
  void Construct(engine::Container& container);

  const std::string& Scene() const { return scene_; }
  core::ExecutionContext ExcludedContext() const { return excluded_context_; }
  Button BottomBarButton() const { return button_; }

 private:
  Parts parts_;
  core::ExecutionContext excluded_context_;
  std::string scene_;
  Button button_;
  core::ExecutionContext allowed_context_;
  engine::CancellationToken scope_;
};

// The seven tabs.
#define TESSORIA_LOBBY_TAB(name)                                                                 \
  class name final : public BaseMoveToCommand {                                                  \
   public:                                                                                       \
    using Inject = engine::Inject<core::SceneTransitionController, core::IContextManger,         \
                                  engine::SignalBus, engine::FrameLoop, TabMoves>;               \
    name(std::shared_ptr<core::SceneTransitionController> scenes,                                \
         std::shared_ptr<core::IContextManger> contexts,                                         \
         std::shared_ptr<engine::SignalBus> signal_bus, std::shared_ptr<engine::FrameLoop> loop, \
         std::shared_ptr<TabMoves> tab_moves);                                                   \
  };
TESSORIA_LOBBY_TAB(MoveToHomeCommand)
TESSORIA_LOBBY_TAB(MoveToShopCommand)
TESSORIA_LOBBY_TAB(MoveToCollectionCommand)
TESSORIA_LOBBY_TAB(MoveToInventoryCommand)
TESSORIA_LOBBY_TAB(MoveToDailyMissionsCommand)
TESSORIA_LOBBY_TAB(MoveToFriendsCommand)
TESSORIA_LOBBY_TAB(MoveToMailCommand)
#undef TESSORIA_LOBBY_TAB

}  // namespace lobby
