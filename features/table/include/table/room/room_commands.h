#pragma once
// The commands that live with the table's shared models, above the feature scenes: applying a
// player's properties, copying the room's properties into the game-creation record, declaring
// readiness for the first deal, and emptying the opponent seats before a new room. Frame loop
// only.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/startup/application_state.h"
#include "table/commands/game_command.h"
#include "table/model/players.h"
#include "table/room/game_room.h"
#include "table/room/room_properties.h"

namespace game {

// Score keys are refused above this round index, so a hostile key cannot make a list of
// millions of entries.
inline constexpr int kMaxRoundIndex = 1023;

// Applies a property set to the player whose ID is the actor number (the local player, then
// the in-room opponents; nothing for an unknown actor): readiness, the round and memory score
// lists, then the profile. Runs in any context.
//
// A score list takes each named round at its index (growing with zeros), and is then cut to
// the highest index named + 1; rounds below it that the set does not name keep their values.
// An avatar address that is not http or https is stored as empty text, so no view fetches it.
// "relations" is read only from the local player's set.
class HandlePlayerPropertiesChangeCommand final : public core::RunnableCommand {
 public:
  HandlePlayerPropertiesChangeCommand(std::shared_ptr<IPlayers> players,
                                      std::shared_ptr<core::IPlayerGlobalData> player_data)
      : players_(std::move(players)), player_data_(std::move(player_data)) {}

  using core::IRunnable::Run;
  // Stores the arguments, then runs.
  void Run(int actor, PlayerProperties properties);

  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<core::IPlayerGlobalData> player_data_;
  int actor_ = 0;
  PlayerProperties properties_;
};

// Copies "C0" to "C4" of the room into the game-creation record and, in a tournament room
// ("C5" present) where the local player has a "tournament_bet", that bet. Absent properties
// leave their fields alone. Only in a room; runs in any context.
class CopyRoomPropsToCreationSettingsCommand final : public core::RunnableCommand {
 public:
  CopyRoomPropsToCreationSettingsCommand(std::shared_ptr<IGameRoom> room,
                                         std::shared_ptr<core::IGameCreation> creation)
      : room_(std::move(room)), creation_(std::move(creation)) {}

  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IGameRoom> room_;
  std::shared_ptr<core::IGameCreation> creation_;
};

// Ready for the first deal: sets the local player's "ready" property to true, unless the
// client is outside a room, a game is already running, or the scene "Game" or "GameOver" is
// active (each Failure(Unspecified)); a property the client could not send is a failure too.
class SetReadyForGameStartCommand final : public GameCommand {
 public:
  // Whether the named scene is active (the scene controller's IsActive).
  using SceneIsActive = std::function<bool(std::string_view scene_name)>;

  SetReadyForGameStartCommand(std::shared_ptr<IGameRoom> room,
                              std::shared_ptr<core::ApplicationState> application_state,
                              SceneIsActive scene_is_active)
      : room_(std::move(room)),
        application_state_(std::move(application_state)),
        scene_is_active_(std::move(scene_is_active)) {}

  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IGameRoom> room_;
  std::shared_ptr<core::ApplicationState> application_state_;
  SceneIsActive scene_is_active_;
};

// Empties every in-room opponent seat before a new room: no profile, level 0, LeftRoom, IDs
// -1, not eligible for a friend request, not ready. Runs in any context.
class ClearOpponentsDataCommand final : public core::RunnableCommand {
 public:
  explicit ClearOpponentsDataCommand(std::shared_ptr<IPlayers> players)
      : players_(std::move(players)) {}

  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<IPlayers> players_;
};

}  // namespace game
