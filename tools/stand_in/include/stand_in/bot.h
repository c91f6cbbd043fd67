#pragma once
// A bot's choices at the table. It is given only what a player's client is given: its own
// hand, the open ends of the line, the legal moves the server listed and the boneyard's filled
// slots; it never sees another hand or the order of the boneyard.
//
// Not thread-safe; one owner (the room's plug-in, on the server thread).

#include <cstdint>
#include <random>
#include <vector>

#include "stand_in/referee.h"

namespace stand_in {

struct BotView {
  Variant variant = Variant::kDraw;
  std::vector<int> hand;
  std::vector<OpenEnd> ends;
  std::size_t chain_length = 0;
  std::vector<PlacedMove> legal;  // as the server listed them
  std::vector<int> filled_slots;
};

class Bot {
 public:
  explicit Bot(std::uint64_t seed) : random_(seed) {}

  // In "muggins" the move that scores most, else the heaviest bone (doubles first, since they
  // are the hardest to place later). Needs at least one legal move.
  PlacedMove ChooseMove(const BotView& view);
  // Any filled slot; -1 when none is left.
  int ChooseSlot(const BotView& view);
  // True now and then: the bot says something after its move.
  bool WantsToChat(int one_in);
  // An index below `count` (count > 0).
  std::size_t Pick(std::size_t count);

 private:
  std::mt19937_64 random_;
};

}  // namespace stand_in
