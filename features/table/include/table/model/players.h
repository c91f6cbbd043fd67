#pragma once
// The four players of the table: the local player and the three opponent seats, which exist
// whether anybody sits there or not, and the in-room list (the first PlayerCount - 1 seats).
// They outlive the game scene: the search, results and tournament screens read the same
// instances. Frame loop only.

#include <array>
#include <tuple>
#include <vector>

#include "engine/reactive/reactive_property.h"
#include "table/model/player.h"

namespace game {

class IPlayers {
 public:
  virtual ~IPlayers() = default;
  virtual IPlayer& LocalPlayer() = 0;
  // The in-room opponents, seat order.
  virtual std::vector<IPlayer*> OtherPlayers() = 0;
  virtual int PlayerCount() const = 0;
  // Stores the count (its observers still see the previous in-room list), then refills the
  // in-room list with seats 0 to count - 2. Above 4 throws std::out_of_range (three seats).
  virtual void SetPlayerCount(int count) = 0;
  // Empties the hands and revealed bones of all four players, seated or not.
  virtual void DisposeBones() = 0;
};

class IPlayersReactive {
 public:
  virtual ~IPlayersReactive() = default;
  virtual IPlayerReactive& LocalPlayerReactive() = 0;
  // All three seats, whether anybody sits there or not.
  virtual std::array<IPlayerReactive*, 3> OtherPlayersReactive() = 0;
  virtual std::vector<IPlayerReactive*> OtherPlayersInRoom() = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& PlayerCountReactive() const = 0;
};

class Players final : public IPlayers, public IPlayersReactive {
 public:
  using Interfaces = std::tuple<IPlayers, IPlayersReactive>;

  // A local player and three new seats, owned here: the in-room list points into them.
  Players() = default;
  Players(const Players&) = delete;
  Players& operator=(const Players&) = delete;

  IPlayer& LocalPlayer() override { return local_; }
  std::vector<IPlayer*> OtherPlayers() override;
  int PlayerCount() const override { return player_count_.Get(); }
  void SetPlayerCount(int count) override;
  void DisposeBones() override;

  IPlayerReactive& LocalPlayerReactive() override { return local_; }
  std::array<IPlayerReactive*, 3> OtherPlayersReactive() override;
  std::vector<IPlayerReactive*> OtherPlayersInRoom() override;
  const engine::IReadOnlyReactiveProperty<int>& PlayerCountReactive() const override {
    return player_count_;
  }

  // The local player, then the three seats.
  std::array<Player*, 4> GetAllPlayers();
  Player& Local() { return local_; }
  Player& Seat(int index) { return seats_.at(static_cast<std::size_t>(index)); }

 private:
  Player local_;
  std::array<Player, 3> seats_;
  std::vector<Player*> in_room_;
  engine::ReactiveProperty<int> player_count_{0};
};

// Lookups over the players. Each call reads the current lists.
struct PlayerExtensions {
  // The local player when its ID matches, else the first in-room opponent; null when none.
  static IPlayer* GetPlayer(IPlayers& players, int id);
  // The local player when its ID matches, else the first of all three seats; null when none.
  static IPlayerReactive* GetPlayer(IPlayersReactive& players, int id);
  // The local player, then each in-room opponent.
  static std::vector<IPlayer*> AllPlayers(IPlayers& players);
  // The local player, then all three seats.
  static std::vector<IPlayerReactive*> AllPlayers(IPlayersReactive& players);
  // The local player, then the first PlayerCount - 1 seats.
  static std::vector<IPlayerReactive*> PlayerCappedByRoom(IPlayersReactive& players);
};

}  // namespace game
