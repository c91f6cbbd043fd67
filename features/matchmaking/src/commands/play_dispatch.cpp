/*
 * Carries a press on play from the funds check to the search screen, and handles the failures on
 * the way. DispatchPlayChain checks the balance, draws a room code, preloads the scenes and then
 * dispatches the play signal; a short balance or a failed preload ends it early. Later signals
 * bring in the rest: joining a room opens the search screen, and a failed network task either
 * retries or returns to the lobby with a message. The steps share the game creation, which holds
 * the room code, and the connecting flag, which the failing paths have to clear.
 */
#include "matchmaking/commands/play_dispatch.h"

#include <cstdio>
#include <functional>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/log/debug.h"
#include "core/scenes/scene_names.h"
#include "core/signals/system_message_signal.h"
#include "engine/task_delays.h"
#include "kit/system_message/system_message_presets.h"
#include "matchmaking/commands/system_messages.h"

namespace matchmaking {

std::string QuickGameUtils::CreateRoomName(const std::string& room_code) {
  // Code 004217 gives private-room-004217.
  return "private-room-" + room_code;
}

core::ExecutionResult EnsureSufficientFundsCommand::Execute() {
  const auto& offers = pregame_->BetOffers();
  const int index = pregame_->CurrentBetIndex();
  // The size check also covers an empty offer list, where index 0 is already out of range.
  if (index < 0 || static_cast<std::size_t>(index) >= offers.size()) {
    // The settings were never applied: there is no stake to play for.
    pregame_->SetIsConnecting(false);
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  const int stake = offers[static_cast<std::size_t>(index)].stake;
  const core::RewardType currency = pregame_->BetCurrency();
  // A currency other than tickets is paid in coins.
  const int balance =
      currency == core::RewardType::Tickets ? player_->TicketsBalance() : player_->CoinsBalance();
  // A balance equal to the stake is enough: 500 coins cover a stake of 500.
  if (balance >= stake) return core::ExecutionResult::Success();
  // The flag is cleared before the purchase message, and the failure returned below keeps the
  // chain from drawing a code or loading scenes.
  pregame_->SetIsConnecting(false);
  signal_bus_->Fire(InstantBuyMessage(currency));
  return core::ExecutionResult::Failure(core::FailureReason::InsufficientFunds);
}

// The generator is seeded once here and serves when no random source was given.
GenerateRoomCodeCommand::GenerateRoomCodeCommand(std::shared_ptr<core::IGameCreation> game_creation,
                                                 std::shared_ptr<IRoomCodeRandom> random)
    : game_creation_(std::move(game_creation)),
      random_(std::move(random)),
      generator_(std::random_device{}()) {}

core::ExecutionResult GenerateRoomCodeCommand::Execute() {
  // Clearing the code keeps one from an earlier private game out of a quick game.
  if (!game_creation_->VsFriends()) {
    game_creation_->SetRoomCode({});
    return core::ExecutionResult::Success();
  }
  int draw = 0;
  if (random_) {
    draw = random_->Next();
  } else {
    draw = std::uniform_int_distribution<int>(0, 999999)(generator_);
  }
  // Brings an out-of-range draw into six digits. The inner remainder keeps its sign, so one
  // million is added before the second: -1 becomes 999999, and 1234567 becomes 234567.
  if (draw < 0 || draw > 999999) draw = ((draw % 1000000) + 1000000) % 1000000;
  // Six digits and the terminator fit in eight bytes; 42 is padded to 000042.
  char code[8];
  std::snprintf(code, sizeof code, "%06d", draw);
  game_creation_->SetRoomCode(code);
  return core::ExecutionResult::Success();
}

PreloadScenesCommand::PreloadScenesCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                                           std::shared_ptr<core::IContextManger> contexts,
                                           std::shared_ptr<core::SceneManager> scene_manager,
                                           std::shared_ptr<engine::FrameLoop> loop,
                                           std::shared_ptr<engine::SignalBus> signal_bus,
                                           std::shared_ptr<PlayDispatchTimings> timings,
                                           core::ExecutionContext allowed_context)
    : scenes_(std::move(scenes)),
      contexts_(std::move(contexts)),
      scene_manager_(std::move(scene_manager)),
      loop_(std::move(loop)),
      signal_bus_(std::move(signal_bus)),
      timings_(std::move(timings)),
      allowed_context_(allowed_context) {}

// Starts both scene loads, then waits until the engine reports both loaded or the timeout passes.
// A timeout is reported to the player through a signal, while a cancelled wait just returns a
// failure.
engine::Task<core::ExecutionResult> PreloadScenesCommand::Execute() {
  using core::SceneNames;
  contexts_->ActivateContext(core::ExecutionContext::Game);
  scenes_->LoadAndDeactivate(SceneNames::Game, false);
  scenes_->LoadAndDeactivate(SceneNames::FindOpponent, false);
  // The predicate holds its own shared pointer, so polling does not go through this command.
  auto manager = scene_manager_;
  bool timed_out = false;
  try {
    // Named locals: GCC 12 may destroy a temporary made inside a co_await expression twice.
    std::function<bool()> both_loaded = [manager] {
      return manager->IsLoadedInEngine(SceneNames::Game) &&
             manager->IsLoadedInEngine(SceneNames::FindOpponent);
    };
    // The installer supplies scope_ through SetScope; its cancellation ends the wait when the
    // scene goes.
    auto loaded = engine::WaitUntil(*loop_, std::move(both_loaded), scope_);
    co_await engine::WithTimeout(*loop_, std::move(loaded), timings_->preload_timeout);
    co_return core::ExecutionResult::Success();
  } catch (const engine::TaskTimedOut&) {
    timed_out = true;
  } catch (const engine::TaskCancelled&) {
    // The scene is going away: nobody is left to tell.
  }
  // Both catch blocks lead here, and timed_out tells a late load from a cancelled one.
  if (!timed_out) co_return core::ExecutionResult::Failure(core::FailureReason::CommandCancelled);
  core::Debug::LogWarning("Play: the game and search scenes did not load in time");
  failed_.reason = core::FailedNetworkTaskSignal::FailureReason::NotSpecified;
  // HandleFailedNetworkTaskCommand is subscribed to this signal in the installer.
  signal_bus_->Fire(failed_);
  co_return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
}

DispatchPlayChain::DispatchPlayChain(std::shared_ptr<EnsureSufficientFundsCommand> funds,
                                     std::shared_ptr<GenerateRoomCodeCommand> room_code,
                                     std::shared_ptr<PreloadScenesCommand> preload,
                                     std::shared_ptr<DispatchPlaySignalCommand> dispatch)
    : CommandChain(std::move(funds)) {
  // The chain is built from its tail, because a part must exist before it can be attached. It runs
  // as funds, room code, preload, dispatch, with the last step waiting for a successful preload.
  after_room_code_ = core::ToChain(std::move(preload));
  after_room_code_->ThenOnSuccess(std::move(dispatch));
  after_funds_ = core::ToChain(std::move(room_code));
  after_funds_->Then(after_room_code_);
  ThenOnSuccess(after_funds_);
}

core::ExecutionResult MoveToGameSearchCommand::Execute() {
  using core::SceneNames;
  // A private game shows its room code in the bottom bar, so it also needs the bars scene, which a
  // quick game's search leaves out.
  if (game_creation_->VsFriends()) {
    signal_bus_->Fire(core::SetBottomBarSignal::RoomCode());
    signal_bus_->Fire(core::SetBottomBarRoomCodeSignal{game_creation_->RoomCode()});
    scenes_->SetActiveScenes({std::string(SceneNames::PrivateFindOpponent),
                              std::string(SceneNames::Lobby_Background),
                              std::string(SceneNames::Lobby_Bars)});
  } else {
    scenes_->SetActiveScenes(
        {std::string(SceneNames::FindOpponent), std::string(SceneNames::Lobby_Background)});
  }
  contexts_->ActivateContext(core::ExecutionContext::Game);
  return core::ExecutionResult::Success();
}

core::ExecutionResult PreloadFriendsIfPrivateGameCommand::Execute() {
  // A quick game has no friends to import and still counts as a success.
  if (game_creation_->VsFriends()) signal_bus_->Fire<core::ImportFriendsSignal>();
  return core::ExecutionResult::Success();
}

core::ExecutionResult HandleFailedNetworkTaskCommand::Execute() {
  switch (reason_) {
    case Reason::RoomNameAlreadyTaken:
      // Firing play again reruns the whole chain, which draws a new code and so a new room name.
      // The connecting flag is left set, because the attempt goes on.
      signal_bus_->Fire<core::BottomBarPlaySignal>();
      break;
    case Reason::NotEnoughCoins:
    case Reason::NotEnoughTickets:
      // Both shortages leave the connecting state and go back to the lobby before the purchase
      // message; the currency is picked again below.
      connecting_->SetIsConnecting(false);
      tasks_->JoinLobby();
      signal_bus_->Fire(InstantBuyMessage(reason_ == Reason::NotEnoughTickets
                                              ? core::RewardType::Tickets
                                              : core::RewardType::Coins));
      break;
    default:
      // Reasons without a case of their own end here with the general warning.
      connecting_->SetIsConnecting(false);
      tasks_->JoinLobby();
      signal_bus_->Fire(core::system_message::GetWarning("system/error_title", "system/error_msg"));
      break;
  }
  return core::ExecutionResult::Success();
}

}  // namespace matchmaking
