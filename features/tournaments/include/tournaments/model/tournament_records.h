#pragma once
// The records of the tournaments feature, rebuilt from every server reply and never persisted:
// ended tournaments waiting to be claimed, ongoing ones the player can enter, upcoming ones,
// their boosts and prize tables, and the leaderboard rows. Frame loop only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "engine/reactive/reactive_property.h"

namespace tournaments {

using Rewards = std::vector<std::shared_ptr<core::IReward>>;

class ITournamentLeaderboardItem {
 public:
  virtual ~ITournamentLeaderboardItem() = default;
  virtual int Place() const = 0;
  virtual void SetPlace(int place) = 0;
  virtual const std::string& Avatar() const = 0;
  virtual void SetAvatar(std::string avatar) = 0;
  virtual int Score() const = 0;
  virtual void SetScore(int score) = 0;
  virtual bool IsLocal() const = 0;
  virtual void SetIsLocal(bool local) = 0;
  virtual const std::string& Username() const = 0;
  virtual void SetUsername(std::string name) = 0;
};

class TournamentLeaderboardItem final : public ITournamentLeaderboardItem {
 public:
  TournamentLeaderboardItem(int place, std::string avatar, int score, std::string username,
                            bool is_local)
      : place_(place),
        avatar_(std::move(avatar)),
        score_(score),
        username_(std::move(username)),
        is_local_(is_local) {}

  int Place() const override { return place_; }
  void SetPlace(int place) override { place_ = place; }
  const std::string& Avatar() const override { return avatar_; }
  void SetAvatar(std::string avatar) override { avatar_ = std::move(avatar); }
  int Score() const override { return score_; }
  void SetScore(int score) override { score_ = score; }
  bool IsLocal() const override { return is_local_; }
  void SetIsLocal(bool local) override { is_local_ = local; }
  const std::string& Username() const override { return username_; }
  void SetUsername(std::string name) override { username_ = std::move(name); }

 private:
  int place_;
  std::string avatar_;
  int score_;
  std::string username_;
  bool is_local_;
};

using LeaderboardItems = std::vector<std::shared_ptr<ITournamentLeaderboardItem>>;

class EndedTournament {
 public:
  EndedTournament(int reward_claim_id, std::string icon_address, std::string name, int player_rank,
                  int player_score, std::string internal_name)
      : reward_claim_id_(reward_claim_id),
        icon_address_(std::move(icon_address)),
        name_(std::move(name)),
        player_rank_(player_rank),
        player_score_(player_score),
        internal_name_(std::move(internal_name)) {}
  EndedTournament(const EndedTournament&) = delete;
  EndedTournament& operator=(const EndedTournament&) = delete;

  int RewardClaimId() const { return reward_claim_id_; }
  const std::string& IconAddress() const { return icon_address_; }
  const std::string& Name() const { return name_; }
  int PlayerRank() const { return player_rank_; }
  int PlayerScore() const { return player_score_; }
  const std::string& InternalName() const { return internal_name_; }

  // Absent until the result reply fills them.
  const std::optional<Rewards>& PlayerRewards() const { return player_rewards_; }
  const std::optional<LeaderboardItems>& Winners() const { return winners_; }
  void SetRewardsInfo(Rewards player_rewards, LeaderboardItems winners) {
    player_rewards_ = std::move(player_rewards);
    winners_ = std::move(winners);
  }

  bool IsClaimingInProgress() const { return claiming_.Get(); }
  void SetIsClaimingInProgress(bool claiming) { claiming_.Set(claiming); }
  const engine::IReadOnlyReactiveProperty<bool>& IsClaimingInProgressReactive() const {
    return claiming_;
  }

 private:
  int reward_claim_id_;
  std::string icon_address_;
  std::string name_;
  int player_rank_;
  int player_score_;
  std::string internal_name_;
  std::optional<Rewards> player_rewards_;
  std::optional<LeaderboardItems> winners_;
  engine::ReactiveProperty<bool> claiming_{false};
};

struct PlayerTournamentPosition {
  int Score = 0;
  int Rank = 0;
  Rewards RankRewards;  // what the current rank would win
};

struct RewardsTableRow {
  std::string Place;  // the translated text of the place or range of places
  Rewards RowRewards;
  int MinScore = 0;
};

// A score multiplier the player may pick for the next game, with its stake.
class WinBoost {
 public:
  WinBoost(float multiplier, Rewards bet) : multiplier_(multiplier), bet_(std::move(bet)) {}
  WinBoost(const WinBoost&) = delete;
  WinBoost& operator=(const WinBoost&) = delete;

  float Multiplier() const { return multiplier_; }
  const Rewards& Bet() const { return bet_; }
  // True when the stake holds a watched advert; false for an empty stake.
  bool DoesBetRequireAd() const;
  // The value of the first tickets entry of the stake, 0 without one.
  int TicketStake() const;

  bool IsWaiting() const { return waiting_.Get(); }
  void SetIsWaiting(bool waiting) { waiting_.Set(waiting); }
  const engine::IReadOnlyReactiveProperty<bool>& IsWaitingReactive() const { return waiting_; }

 private:
  float multiplier_;
  Rewards bet_;
  engine::ReactiveProperty<bool> waiting_{false};
};

using WinBoosts = std::vector<std::shared_ptr<WinBoost>>;

class OngoingTournament {
 public:
  // The mode's localisation term is taken once, here.
  OngoingTournament(std::string key, std::string name, std::string icon_address,
                    std::string game_mode, int player_count, int max_score,
                    std::vector<RewardsTableRow> rewards_table, WinBoosts available_boosts,
                    int time_left, int total_players, PlayerTournamentPosition player_position);
  OngoingTournament(const OngoingTournament&) = delete;
  OngoingTournament& operator=(const OngoingTournament&) = delete;

  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  const std::string& IconAddress() const { return icon_address_; }
  const std::string& GameMode() const { return game_mode_; }
  const std::string& GameModeLocalized() const { return game_mode_localized_; }
  int PlayerCount() const { return player_count_; }
  int MaxScore() const { return max_score_; }
  const std::vector<RewardsTableRow>& RewardsTable() const { return rewards_table_; }
  const WinBoosts& AvailableBoosts() const { return available_boosts_; }
  int TimeLeft() const { return time_left_; }
  int TotalPlayers() const { return total_players_; }
  const PlayerTournamentPosition& PlayerPosition() const { return player_position_; }

  int SelectedWinBoostIndex() const { return selected_boost_.Get(); }
  void SetSelectedWinBoostIndex(int index) { selected_boost_.Set(index); }
  const engine::IReadOnlyReactiveProperty<int>& SelectedWinBoostIndexReactive() const {
    return selected_boost_;
  }
  // The boost at the selected index; null when the tournament offers none there.
  std::shared_ptr<WinBoost> SelectedBoost() const;

 private:
  std::string key_;
  std::string name_;
  std::string icon_address_;
  std::string game_mode_;
  std::string game_mode_localized_;
  int player_count_;
  int max_score_;
  std::vector<RewardsTableRow> rewards_table_;
  WinBoosts available_boosts_;
  int time_left_;
  int total_players_;
  PlayerTournamentPosition player_position_;
  engine::ReactiveProperty<int> selected_boost_{0};
};

struct UpcomingTournament {
  std::string Name;
  std::string GameMode;
  int MaxScore = 0;
  int Countdown = 0;  // seconds until it starts, as of the reply
  std::string IconAddress;
};

struct TournamentRewardCheckpoint {
  int Requirement = 0;  // the tournament points at which the reward is earned
  std::string RewardIconAddress;
  friend bool operator==(const TournamentRewardCheckpoint&,
                         const TournamentRewardCheckpoint&) = default;
};

}  // namespace tournaments
