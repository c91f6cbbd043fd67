/*
 * Moves the lobby from one screen to another. Execute() either refuses at once or starts a
 * coroutine that hides the current scenes, updates the bottom bar, waits out the fade and loads
 * the target. The lock in the shared TabMoves makes commands that hold the same object refuse
 * while a move is under way. The concrete commands at the end supply just the constructor
 * arguments.
 */
#include "lobby/commands/base_move_to_command.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/scenes/scene_names.h"
#include "engine/task_delays.h"

namespace lobby {
namespace {

using core::ExecutionContext;
using core::ExecutionResult;
using core::FailureReason;

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

core::SetBottomBarButtonSignal ButtonSignal(BaseMoveToCommand::Button button) {
  return core::SetBottomBarButtonSignal::New(button);
}

// The move itself; its parameters keep what it needs alive while it waits.
engine::Task<ExecutionResult> Move(BaseMoveToCommand::Parts parts, std::string scene,
                                   BaseMoveToCommand::Button button,
                                   engine::CancellationToken scope) {
  // Ties the waits below to the scope token that Construct() took from the container.
  co_await engine::BindToScope(scope);
  // A list of its own, so deactivating scenes cannot disturb the names being walked.
  const std::vector<std::string> shown = parts.scenes->GetActiveScenes();
  for (const auto& name : shown) {
    if (!Contains(BaseMoveToCommand::kLeaveActiveIfLoaded, name)) {
      parts.scenes->Deactivate(name, false);
    }
  }
  // Fired before the fade, so the bar shows the new button while the target is still to be loaded.
  parts.signal_bus->Fire(ButtonSignal(button));

  // Execute() tests this flag, so a tap during the fade or the loading fails with Unspecified. The
  // guard's destructor clears it on success, on a time-out and when a wait throws; without that,
  // one broken move would block the tabs.
  parts.tab_moves->locked = true;
  struct Unlock {
    std::shared_ptr<TabMoves> tab_moves;
    ~Unlock() { tab_moves->locked = false; }
  } unlock{parts.tab_moves};

  co_await engine::Delay(*parts.loop, parts.tab_moves->fade_duration);
  parts.scenes->LoadAndActivate(scene);
  // These scenes are brought back after the target if they are not active, so a move also restores
  // a missing one.
  for (std::string_view permanent : BaseMoveToCommand::kEnsureLoaded) {
    if (!parts.scenes->IsActive(permanent)) parts.scenes->LoadAndActivate(permanent);
  }
  // The time limit is part of the condition: one frame wait, nothing to cancel.
  auto scenes = parts.scenes;
  auto loop = parts.loop;
  // The limit counts from the end of the fade. With a clock at 12 and a show_timeout of 5, the
  // wait ends when the scene is active or the clock reaches 17.
  const double deadline = loop->UnscaledNow() + parts.tab_moves->show_timeout.count();
  // A named condition: GCC 12 mishandles a capturing lambda made inside a co_await expression.
  std::function<bool()> shown_or_late = [scenes, scene, loop, deadline] {
    return scenes->IsActive(scene) || loop->UnscaledNow() >= deadline;
  };
  co_await engine::WaitUntil(*loop, std::move(shown_or_late));
  // The wait ends for two reasons, so ask the scene again; one that became active right at the
  // deadline still counts as a success.
  co_return parts.scenes->IsActive(scene) ? ExecutionResult::Success()
                                          : ExecutionResult::Failure(FailureReason::Unspecified);
}

}  // namespace

BaseMoveToCommand::BaseMoveToCommand(Parts parts, ExecutionContext excluded_context,
                                     std::string scene, Button button,
                                     ExecutionContext allowed_context)
    : parts_(std::move(parts)),
      excluded_context_(excluded_context),
      scene_(std::move(scene)),
      button_(button),
      allowed_context_(allowed_context) {}

void BaseMoveToCommand::Construct(engine::Container& container) {
  RunnableAsyncCommand::Construct(container);
  scope_ = container.ScopeToken();
}

engine::Task<ExecutionResult> BaseMoveToCommand::Execute() {
  // One active context from the list is enough. With none, the refusal is ContextRestriction,
  // which lets a caller tell it from the Unspecified failures below.
  const bool allowed =
      std::any_of(kAllowedContexts.begin(), kAllowedContexts.end(),
                  [this](ExecutionContext context) { return parts_.contexts->IsActive(context); });
  if (!allowed) {
    return engine::Task<ExecutionResult>::FromResult(
        ExecutionResult::Failure(FailureReason::ContextRestriction));
  }
  // Refuses a move to the screen already on top, such as MoveToShopCommand in context Shop, and a
  // move during another one.
  if (parts_.contexts->TopContext() == excluded_context_ || parts_.tab_moves->locked) {
    return engine::Task<ExecutionResult>::FromResult(
        ExecutionResult::Failure(FailureReason::Unspecified));
  }
  return Move(parts_, scene_, button_, scope_);
}

// Defines a command's constructor from bare names, which the macro qualifies with their enum or
// with SceneNames.
#define TESSORIA_LOBBY_TAB(name, excluded, scene, button, allowed)                          \
  name::name(std::shared_ptr<core::SceneTransitionController> scenes,                       \
             std::shared_ptr<core::IContextManger> contexts,                                \
             std::shared_ptr<engine::SignalBus> signal_bus,                                 \
             std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<TabMoves> tab_moves)  \
      : BaseMoveToCommand({std::move(scenes), std::move(contexts), std::move(signal_bus),   \
                           std::move(loop), std::move(tab_moves)},                          \
                          ExecutionContext::excluded, std::string(core::SceneNames::scene), \
                          Button::button, ExecutionContext::allowed) {}
// The columns are the class, the context it refuses when on top, the scene to load, the bottom bar
// button and the allowed context. Shop thus loads Shop_Main and selects the Shop button, while
// daily missions, friends and mail send Hidden.
TESSORIA_LOBBY_TAB(MoveToHomeCommand, Lobby, Lobby_Main, Home, Any)
TESSORIA_LOBBY_TAB(MoveToShopCommand, Shop, Shop_Main, Shop, Any)
// The collection tab refuses a tap on the collection screen like every other tab on its own.
TESSORIA_LOBBY_TAB(MoveToCollectionCommand, Collection, Collection, Collection, Any)
TESSORIA_LOBBY_TAB(MoveToInventoryCommand, Inventory, Inventory, Inventory, Any)
TESSORIA_LOBBY_TAB(MoveToDailyMissionsCommand, DailyMissions, DailyMissions, Hidden, Lobby)
TESSORIA_LOBBY_TAB(MoveToFriendsCommand, Friends, Friends, Hidden, Any)
TESSORIA_LOBBY_TAB(MoveToMailCommand, Mail, Mail, Hidden, Lobby)
#undef TESSORIA_LOBBY_TAB

}  // namespace lobby
