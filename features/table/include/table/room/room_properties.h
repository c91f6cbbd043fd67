#pragma once
// Room and player custom properties as the table reads them, as typed values. The protocol
// reads them from the wire (table/protocol/property_reader.h); everything else works on these.
// A field is set only when its key was present. Plain data; any thread.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The profile of an invited player expected in a reserved seat.
struct ReservedPlayer {
  std::string name;
  std::string avatar_url;
  std::string frame;
  int level = 0;
  int global_id = 0;
  friend bool operator==(const ReservedPlayer&, const ReservedPlayer&) = default;
};

// One entry of "slots": nil for a free seat, else the reserved player's profile.
using SlotEntry = std::optional<ReservedPlayer>;

// Room custom properties.
struct RoomProperties {
  std::optional<int> bet;                     // "C0"
  std::optional<bool> vs_friends;             // "C1"
  std::optional<int> players;                 // "C2"
  std::optional<std::string> mode;            // "C3"
  std::optional<int> final_score;             // "C4"
  std::optional<std::string> tournament_key;  // "C5", tournament rooms only
  std::optional<int> currency;                // "currency", a RewardType value
  // "slots": one entry per seat of actors 2, 3 and 4, in that order.
  std::optional<std::vector<SlotEntry>> slots;
};

// Player custom properties.
struct PlayerProperties {
  std::optional<bool> ready;
  // ("round_" n, score) and ("memory_" n, score) in the order the set holds them; n from 0.
  std::vector<std::pair<int, int>> round_scores;
  std::vector<std::pair<int, int>> memory_scores;
  // Present and not nil.
  std::optional<std::string> avatar;
  std::optional<std::string> frame;
  std::optional<std::string> username;
  std::optional<int> id;
  std::optional<int> level;
  // Entry i for actor i + 1; -1 means a friend request may be sent.
  std::optional<std::vector<int>> relations;
  std::optional<int> tournament_bet;
};

}  // namespace game
