/*
 * Keeps the local player and three other seats, and lists them for plain and for reactive use.
 * SetPlayerCount puts the first seats, in order, in the room. OtherPlayers returns just those,
 * while OtherPlayersReactive and GetAllPlayers also include seats outside the room. The helpers in
 * PlayerExtensions build on these lists, so their plain and reactive overloads can cover different
 * players.
 */
#include "table/model/players.h"

#include <algorithm>
#include <stdexcept>

namespace game {

std::vector<IPlayer*> Players::OtherPlayers() {
  return {in_room_.begin(), in_room_.end()};
}

void Players::SetPlayerCount(int count) {
  // The count includes the local player, hence the one added. A throw here leaves the count and
  // the list as they were.
  if (count > static_cast<int>(seats_.size()) + 1) {
    throw std::out_of_range("Players: more than four players");
  }
  player_count_.Set(count);
  in_room_.clear();
  // A count of 3 puts seats 0 and 1 in the room; a count of 1 or less leaves the list empty.
  for (int i = 0; i < count - 1; ++i) in_room_.push_back(&seats_[static_cast<std::size_t>(i)]);
}

void Players::DisposeBones() {
  for (Player* player : GetAllPlayers()) {
    player->BonesOnHand().Clear();
    player->RevealedBones().Clear();
  }
}

std::array<IPlayerReactive*, 3> Players::OtherPlayersReactive() {
  return {&seats_[0], &seats_[1], &seats_[2]};
}

std::vector<IPlayerReactive*> Players::OtherPlayersInRoom() {
  return {in_room_.begin(), in_room_.end()};
}

std::array<Player*, 4> Players::GetAllPlayers() {
  return {&local_, &seats_[0], &seats_[1], &seats_[2]};
}

IPlayer* PlayerExtensions::GetPlayer(IPlayers& players, int id) {
  for (IPlayer* player : AllPlayers(players)) {
    if (player->ID() == id) return player;
  }
  // Callers have to expect null for an id that nobody in the list has.
  return nullptr;
}

IPlayerReactive* PlayerExtensions::GetPlayer(IPlayersReactive& players, int id) {
  for (IPlayerReactive* player : AllPlayers(players)) {
    if (player->ID() == id) return player;
  }
  return nullptr;
}

std::vector<IPlayer*> PlayerExtensions::AllPlayers(IPlayers& players) {
  std::vector<IPlayer*> all{&players.LocalPlayer()};
  for (IPlayer* other : players.OtherPlayers()) all.push_back(other);
  return all;
}

std::vector<IPlayerReactive*> PlayerExtensions::AllPlayers(IPlayersReactive& players) {
  std::vector<IPlayerReactive*> all{&players.LocalPlayerReactive()};
  for (IPlayerReactive* seat : players.OtherPlayersReactive()) all.push_back(seat);
  return all;
}

std::vector<IPlayerReactive*> PlayerExtensions::PlayerCappedByRoom(IPlayersReactive& players) {
  std::vector<IPlayerReactive*> all{&players.LocalPlayerReactive()};
  // A count of 3 gives two other seats; a count of 0 would give -1 and is raised to 0, leaving the
  // local player alone.
  const int seats = std::clamp(players.PlayerCountReactive().Get() - 1, 0, 3);
  const auto others = players.OtherPlayersReactive();
  for (int i = 0; i < seats; ++i) all.push_back(others[static_cast<std::size_t>(i)]);
  return all;
}

}  // namespace game
