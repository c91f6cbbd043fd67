#pragma once
// The details screen of an ongoing tournament as its presenter sees it: the header, the game's
// settings, the prize table, the player's standing and avatar, the stake on the play button,
// the boost button and its list. Passive: texts come in ready to show, presses go out through
// the delegate, and each boost entry's press runs the action it was given. Main thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tournaments/views/reward_views.h"

namespace tournaments::views {

struct DetailsTexts {
  std::string mode;  // captions of the settings
  std::string players;
  std::string final_score;
  std::string participants;
  std::string prizes;       // heading of the prize table
  std::string my_position;  // heading of the player's standing
  std::string no_reward;
  std::string play;
  std::string leaderboard;
};

struct DetailsData {
  std::string name;
  std::string game_mode;
  std::string players;
  std::string final_score;
  std::string participants;
};

struct BetAmount {
  int type = -1;
  std::string icon_address;
  std::string amount;
  friend bool operator==(const BetAmount&, const BetAmount&) = default;
};

// The stake on the play button: one or two amounts, or a text in their place.
struct BetData {
  std::optional<BetAmount> main;
  std::optional<BetAmount> additional;
  std::optional<std::string> text;
  friend bool operator==(const BetData&, const BetData&) = default;
};

class IBoostEntry {
 public:
  virtual ~IBoostEntry() = default;
  virtual void SetVideoIconShown(bool shown) = 0;
  // While waiting, the entry spins and takes no presses.
  virtual void SetWaiting(bool waiting) = 0;
};

class ITournamentDetailsDelegate {
 public:
  virtual ~ITournamentDetailsDelegate() = default;
  virtual void OnBackPressed() = 0;
  virtual void OnPlayPressed() = 0;
  virtual void OnLeaderboardPressed() = 0;
};

class ITournamentDetailsView {
 public:
  virtual ~ITournamentDetailsView() = default;
  virtual void SetDelegate(ITournamentDetailsDelegate* delegate) = 0;
  virtual void SetTexts(const DetailsTexts& texts) = 0;
  virtual void SetDetails(const DetailsData& details) = 0;
  virtual void ClearRewardsTable() = 0;
  virtual void AddRewardsRow(const RankRewards& row) = 0;
  virtual void SetMyRewards(const RankRewards& mine) = 0;
  virtual void SetMyAvatar(const std::string& url) = 0;
  virtual void SetBet(const BetData& bet) = 0;
  // While requesting, the play button spins and takes no presses.
  virtual void SetPlayRequesting(bool requesting) = 0;

  // Every entry of the boost list back to its pool.
  virtual void ClearBoosters() = 0;
  // An entry placed first in the list (above those added before), running `on_pressed`. It
  // stays valid until the list is cleared.
  virtual IBoostEntry& AddBooster(const std::string& description,
                                  std::function<void()> on_pressed) = 0;
  // The entry at `index` (in the order added) selected, every other one not.
  virtual void SetSelectedBooster(int index) = 0;
  virtual void SetBoosterValue(const std::string& text) = 0;
  // The boost list unfolded under the boost button, or folded.
  virtual void SetBoostListOpen(bool open) = 0;
  virtual bool IsBoostListOpen() const = 0;
};

}  // namespace tournaments::views
