#pragma once
// The players of the client's room by actor number, with the two ready-made arrays that
// callers read: every player in insertion order, and those that are not local. The arrays are
// rebuilt on every change, so a copy a caller holds never changes under it. The local player
// is made once and never replaced. Frame loop.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ostrin/log.h"
#include "ostrin/ostrin_player.h"

namespace ostrin {

using PlayerList = std::vector<PlayerPtr>;

class ActorTable {
 public:
  using LogFunction = std::function<void(LogLevel, std::string_view)>;

  // The local player starts under actor number -1.
  ActorTable(PlayerPtr local_player, LogFunction log);

  const PlayerPtr& LocalPlayer() const { return local_player_; }
  PlayerPtr GetPlayerWithId(int actor_nr) const;
  const PlayerList& Players() const { return player_list_; }
  const PlayerList& OtherPlayers() const { return other_player_list_; }
  std::size_t Size() const { return actors_.size(); }

  // Refused with "Adding player twice: <id>" when the number is present; both paths log the
  // table's size.
  void AddNewPlayer(int id, PlayerPtr player, bool is_active);
  void RemovePlayer(int actor_nr, const PlayerPtr& player);
  void RebuildPlayerListCopies();
  // Adds a placeholder for every listed actor that is neither the local player nor known.
  void UpdatedActorList(const std::vector<int>& actors_in_room, const std::vector<bool>& is_active);
  // The local player takes new_id, replacing any placeholder under that number.
  void ChangeLocalID(int new_id);
  // Leaves only the local player, under -1.
  void Reset();

 private:
  using Entry = std::pair<int, PlayerPtr>;
  std::vector<Entry>::iterator Find(int actor_nr);
  std::vector<Entry>::const_iterator Find(int actor_nr) const;

  PlayerPtr local_player_;
  LogFunction log_;
  std::vector<Entry> actors_;  // insertion order
  PlayerList player_list_;
  PlayerList other_player_list_;
};

}  // namespace ostrin
