/*
 * Keeps the room's players in a vector of (actor number, player) pairs, in insertion order,
 * searched linearly. Two derived lists, all players and the players that are not local, are
 * rebuilt from it after changes rather than edited in place. The local player sits in the same
 * vector under its current number, so a change of that number has to move its entry too.
 */
#include "ostrin/actor_table.h"

#include <algorithm>
#include <string>

namespace ostrin {

ActorTable::ActorTable(PlayerPtr local_player, LogFunction log)
    : local_player_(std::move(local_player)), log_(std::move(log)) {}

std::vector<ActorTable::Entry>::iterator ActorTable::Find(int actor_nr) {
  return std::find_if(actors_.begin(), actors_.end(),
                      [actor_nr](const Entry& e) { return e.first == actor_nr; });
}

std::vector<ActorTable::Entry>::const_iterator ActorTable::Find(int actor_nr) const {
  return std::find_if(actors_.begin(), actors_.end(),
                      [actor_nr](const Entry& e) { return e.first == actor_nr; });
}

PlayerPtr ActorTable::GetPlayerWithId(int actor_nr) const {
  auto it = Find(actor_nr);
  return it == actors_.end() ? nullptr : it->second;
}

// A number already listed keeps its old player and logs an error; a null player is ignored. The
// size is logged in each case.
void ActorTable::AddNewPlayer(int id, PlayerPtr player, bool is_active) {
  if (Find(id) != actors_.end()) {
    log_(LogLevel::Error, "Adding player twice: " + std::to_string(id));
  } else if (player) {
    player->SetIsActive(is_active);
    actors_.emplace_back(id, std::move(player));
    RebuildPlayerListCopies();
  }
  log_(LogLevel::Info, "Actors length: " + std::to_string(actors_.size()));
}

void ActorTable::RemovePlayer(int actor_nr, const PlayerPtr& player) {
  auto it = Find(actor_nr);
  if (it != actors_.end()) actors_.erase(it);
  if (player != local_player_) RebuildPlayerListCopies();
}

void ActorTable::RebuildPlayerListCopies() {
  player_list_.clear();
  other_player_list_.clear();
  for (const auto& [id, player] : actors_) {
    player_list_.push_back(player);
    if (!player->IsLocal()) other_player_list_.push_back(player);
  }
}

void ActorTable::UpdatedActorList(const std::vector<int>& actors_in_room,
                                  const std::vector<bool>& is_active) {
  // Pairs numbers with flags up to the shorter list: three numbers and two flags handle the first
  // two. Players are only added here, and those already listed keep their state.
  const std::size_t count = std::min(actors_in_room.size(), is_active.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int actor = actors_in_room[i];
    if (actor != local_player_->Id() && Find(actor) == actors_.end()) {
      AddNewPlayer(actor, std::make_shared<OstrinPlayer>(false, actor), is_active[i]);
    }
  }
}

void ActorTable::ChangeLocalID(int new_id) {
  if (!local_player_) {
    log_(LogLevel::Warning,
         "LocalPlayer is null or not in mActors! LocalPlayer: null mActors==null: "
         "false newID: " +
             std::to_string(new_id));
    return;
  }
  // The entry under the old number always goes, so the local player is never listed twice
  // (also when the server's actor list did not name the local actor).
  if (local_player_->Id() != new_id) {
    auto old = Find(local_player_->Id());
    if (old != actors_.end() && old->second == local_player_) actors_.erase(old);
  }
  // The old entry is looked up before this call, since Id() gives the new number afterwards. Going
  // from -1 to 3 erases the entry at -1, then overwrites whoever is listed under 3 or appends a
  // new entry.
  local_player_->InternalChangeLocalId(new_id);
  auto entry = Find(new_id);
  if (entry != actors_.end()) {
    entry->second = local_player_;
  } else {
    actors_.emplace_back(new_id, local_player_);
  }
  RebuildPlayerListCopies();
}

void ActorTable::Reset() {
  actors_.clear();
  player_list_.clear();
  other_player_list_.clear();
  // Lists the local player again, so after a reset it is the sole entry, under -1.
  ChangeLocalID(-1);
}

}  // namespace ostrin
