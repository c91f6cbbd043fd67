#pragma once
// The player's game statistics shown by the profile popup: quick games and tournaments, each
// games played, games won and the win rate in whole percent. Frame loop.

#include <tuple>

#include "engine/reactive/reactive_property.h"

namespace lobby {

class IPlayerStatistics {
 public:
  virtual ~IPlayerStatistics() = default;
  virtual engine::ReactiveProperty<int>& Games() = 0;
  virtual engine::ReactiveProperty<int>& Wins() = 0;
  virtual engine::ReactiveProperty<int>& WinRate() = 0;
};

class PlayerStatistics final : public IPlayerStatistics {
 public:
  engine::ReactiveProperty<int>& Games() override { return games_; }
  engine::ReactiveProperty<int>& Wins() override { return wins_; }
  engine::ReactiveProperty<int>& WinRate() override { return win_rate_; }

 private:
  engine::ReactiveProperty<int> games_{0};
  engine::ReactiveProperty<int> wins_{0};
  engine::ReactiveProperty<int> win_rate_{0};
};

class IProfileStatisticsData {
 public:
  virtual ~IProfileStatisticsData() = default;
  virtual IPlayerStatistics& QuickGameStatistics() = 0;
  virtual IPlayerStatistics& TournamentStatistics() = 0;
};

class ProfileStatisticsData final : public IProfileStatisticsData {
 public:
  using Interfaces = std::tuple<IProfileStatisticsData>;
  IPlayerStatistics& QuickGameStatistics() override { return quick_games_; }
  IPlayerStatistics& TournamentStatistics() override { return tournaments_; }

 private:
  PlayerStatistics quick_games_;
  PlayerStatistics tournaments_;
};

// The win rate in whole percent: 0 for no games, else wins x 100 / games rounded up, computed
// in single precision as the statistics always have been.
int WinRate(int games, int wins);

}  // namespace lobby
