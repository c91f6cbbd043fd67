/*
 * Commands that move data between the network room, the players and the settings for creating a
 * room. One applies a player's properties, one copies the room's into the creation settings, one
 * sends the local ready and one resets the opponents. Their results follow a pattern: having
 * nothing to act on, such as an unknown actor or no room to copy from, is a success, while
 * unreadable room properties or a refused ready is a failure.
 */
#include "table/room/room_commands.h"

#include <algorithm>

#include "core/commands/open_url_command.h"
#include "core/scenes/scene_names.h"
#include "table/model/players_mapping.h"

namespace game {

namespace {

// Sets each named round, growing the list with zeros, then cuts the list after the highest.
void FillScores(engine::ReactiveCollection<int>& list,
                const std::vector<std::pair<int, int>>& scores) {
  // With the list 5, 5, 5, 5 and the scores (0, 10) and (2, 7), rounds 0 and 2 are replaced, the
  // highest is 2 and the list is cut to 10, 5, 7. Round 1 was not named and keeps its old value.
  int highest = -1;
  for (const auto& [index, value] : scores) {
    // The upper bound also limits how far the loop below can grow the list.
    if (index < 0 || index > kMaxRoundIndex) continue;
    while (static_cast<int>(list.Count()) <= index) list.Add(0);
    list.Replace(static_cast<std::size_t>(index), value);
    highest = std::max(highest, index);
  }
  // Without a valid round the list must stay as it is; the cut below would otherwise empty it,
  // since highest + 1 is 0. An update with no scores at all ends here.
  if (highest < 0) return;
  while (static_cast<int>(list.Count()) > highest + 1) list.RemoveAt(list.Count() - 1);
}

std::string WebAddressOrEmpty(const std::string& url) {
  return core::IsWebUrl(url) ? url : std::string();
}

}  // namespace

// Execute takes no arguments, so they are stored in members first and the plain Run then leads to
// it.
void HandlePlayerPropertiesChangeCommand::Run(int actor, PlayerProperties properties) {
  actor_ = actor;
  properties_ = std::move(properties);
  Run();
}

core::ExecutionResult HandlePlayerPropertiesChangeCommand::Execute() {
  IPlayer* player = PlayerExtensions::GetPlayer(*players_, actor_);
  // Properties may arrive for an actor who has no seat yet. That is no failure, as the join
  // handler applies the actor's full set once the seat has its id.
  if (player == nullptr) return core::ExecutionResult::Success();
  const PlayerProperties& p = properties_;
  const bool is_local = player == &players_->LocalPlayer();

  if (p.ready) player->SetIsReady(*p.ready);
  FillScores(player->RoundScores(), p.round_scores);
  FillScores(player->MemoryScores(), p.memory_scores);
  if (p.avatar) player->SetAvatarUrl(WebAddressOrEmpty(*p.avatar));
  if (p.frame) player->SetAvatarFrameName(*p.frame);
  if (p.username) player->SetUsername(*p.username);
  if (p.id) player->SetGlobalId(*p.id);
  if (p.level) {
    player->SetLevel(*p.level);
    // The local player's level is also kept outside the table. player_data_ may be null, and the
    // level then goes to the player alone.
    if (is_local && player_data_) player_data_->SetLevel(*p.level);
  }
  // Only the local player's list counts: its entries say how the others stand to this client. A
  // list from an opponent is ignored.
  if (is_local && p.relations) {
    const std::vector<int>& relations = *p.relations;
    for (std::size_t i = 0; i < relations.size(); ++i) {
      const auto actor = PlayersMapping::ActorOfEntry(static_cast<int>(i));
      // Entries follow a fixed order of actors; the first one with no actor ends the list, so
      // extra entries are dropped.
      if (!actor) break;
      if (IPlayer* other = PlayerExtensions::GetPlayer(*players_, *actor)) {
        // -1 makes the player eligible, and any other value takes it away again.
        other->SetEligibleForFriendRequest(relations[i] == -1);
      }
    }
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult CopyRoomPropsToCreationSettingsCommand::Execute() {
  if (!room_->InRoom()) return core::ExecutionResult::Success();
  const std::optional<RoomProperties> room = room_->CurrentRoomProperties();
  // In a room, but its properties do not read: nothing has been copied yet, so the settings stay
  // whole.
  if (!room) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  if (room->bet) creation_->SetBet(*room->bet);
  if (room->vs_friends) creation_->SetVsFriends(*room->vs_friends);
  if (room->players) creation_->SetPlayers(*room->players);
  if (room->mode) creation_->SetMode(*room->mode);
  if (room->final_score) creation_->SetFinalScore(*room->final_score);
  // Must come after the room's bet is set above, because in a tournament the local player's own
  // bet replaces it. If the player has none, the room's bet stands.
  if (room->tournament_key) {
    const auto local = room_->LocalActor();
    if (local && local->properties && local->properties->tournament_bet) {
      creation_->SetBet(*local->properties->tournament_bet);
    }
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetReadyForGameStartCommand::Execute() {
  const auto refused = core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  if (!room_->InRoom() || application_state_->IsGameRunning()) return refused;
  // The scene check may be unset, and the test is then skipped. The refusal during GameOver is the
  // one PlayerNetworkProxy makes up for when that scene closes.
  if (scene_is_active_ &&
      (scene_is_active_(core::SceneNames::Game) || scene_is_active_(core::SceneNames::GameOver))) {
    return refused;
  }
  if (!room_->SetLocalPlayerReady()) return refused;
  return core::ExecutionResult::Success();
}

// Resets the opponents' identity, state and friend flag; their score lists are not touched. Actor
// numbers are positive, so the id -1 matches no one in a later lookup.
core::ExecutionResult ClearOpponentsDataCommand::Execute() {
  for (IPlayer* opponent : players_->OtherPlayers()) {
    opponent->SetAvatarUrl({});
    opponent->SetAvatarFrameName({});
    opponent->SetUsername({});
    opponent->SetLevel(0);
    opponent->SetConnectionState(ConnectionState::LeftRoom);
    opponent->SetID(-1);
    opponent->SetGlobalId(-1);
    opponent->SetEligibleForFriendRequest(false);
    opponent->SetIsReady(false);
  }
  return core::ExecutionResult::Success();
}

}  // namespace game
