#pragma once
// Actor numbers and seats. The server numbers the players of a room 1 to 4; wherever a message
// carries one entry per player, entry i belongs to actor ActorIds[i]. The three opponent seats
// run from the local player onwards: seat i holds the actor that follows the local one by
// i + 1 places, cyclically over the room's maximum player count. Any thread (constant data).

#include <array>
#include <optional>

namespace game {

struct PlayersMapping {
  // The same table in every room, so it is a constant rather than something installed at the
  // first join: reading it before a join is no fault.
  static constexpr std::array<int, 4> ActorIds = {1, 2, 3, 4};

  // The actor of entry `index` of a per-player list; nothing past the fourth entry.
  static constexpr std::optional<int> ActorOfEntry(int index) {
    if (index < 0 || index >= static_cast<int>(ActorIds.size())) return std::nullopt;
    return ActorIds[static_cast<std::size_t>(index)];
  }

  // The opponent seat of `actor` seen from `local_actor` in a room of `max_players`:
  // (actor - local - 1) mod max, taken non-negative. Seat max - 1 is the local player itself.
  // Nothing for a room without seats.
  static constexpr std::optional<int> SeatOf(int actor, int local_actor, int max_players) {
    if (max_players <= 0) return std::nullopt;
    // In 64 bits: actor numbers come from the server and must not overflow the difference.
    const long long seat = (static_cast<long long>(actor) - local_actor - 1) % max_players;
    return static_cast<int>(seat < 0 ? seat + max_players : seat);
  }
};

}  // namespace game
