#pragma once
// The leaderboard popup and the end-of-tournament popup as their presenters see them. Passive:
// texts come in ready to show, presses go out through the delegates. Main thread.

#include <array>
#include <string>

#include "tournaments/views/reward_views.h"

namespace tournaments::views {

// One leaderboard row. `place_index` picks the medal (0 to 2) and the background (0 to 2 for
// the podium, 3 for every other place).
struct LeaderboardRow {
  int place_index = 3;
  std::string place;
  std::string name;
  std::string score;
  std::string avatar_url;
  friend bool operator==(const LeaderboardRow&, const LeaderboardRow&) = default;
};

class ILeaderboardDelegate {
 public:
  virtual ~ILeaderboardDelegate() = default;
  virtual void OnBackPressed() = 0;
};

class ITournamentLeaderboardView {
 public:
  virtual ~ITournamentLeaderboardView() = default;
  virtual void SetDelegate(ILeaderboardDelegate* delegate) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // A row from the pool, placed last.
  virtual void AddItem(const LeaderboardRow& row) = 0;
  // Every row back to the pool.
  virtual void ClearItems() = 0;
};

// A podium place; an empty place has no name, the score "0" and the built-in avatar.
struct LeaderSlot {
  std::string name;
  std::string score = "0";
  std::string avatar_url;
  friend bool operator==(const LeaderSlot&, const LeaderSlot&) = default;
};

struct EndPopupTexts {
  std::string title;
  std::string your_result;
  std::string no_reward;
  std::string claim;
};

class IEndPopupDelegate {
 public:
  virtual ~IEndPopupDelegate() = default;
  virtual void OnClaimPressed() = 0;
  virtual void OnBackPressed() = 0;
};

class ITournamentEndPopupView {
 public:
  virtual ~ITournamentEndPopupView() = default;
  virtual void SetDelegate(IEndPopupDelegate* delegate) = 0;
  virtual void SetTexts(const EndPopupTexts& texts) = 0;
  virtual void SetTournamentName(const std::string& name) = 0;
  // Gold, silver, bronze.
  virtual void SetLeaders(const std::array<LeaderSlot, 3>& leaders) = 0;
  virtual void SetMyRankAndRewards(const RankRewards& mine) = 0;
  // While requesting, the claim button spins and neither it nor the back button takes presses.
  virtual void SetClaimRequesting(bool requesting) = 0;
  virtual void SetSwitcherActive(bool active) = 0;
};

}  // namespace tournaments::views
