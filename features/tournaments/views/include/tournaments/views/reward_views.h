#pragma once
// The reward pieces the tournaments screens share: one reward icon with its "x{0}" value, and
// a block of a rank, a score and rewards (a row of the prize table, the player's standing).
// Plain data. Main thread (the frame loop's).

#include <string>
#include <vector>

namespace tournaments::views {

struct RewardIcon {
  int type = -1;             // the reward's type, which picks the icon
  std::string icon_address;  // the reward's name
  std::string value;         // "x{0}" filled with its value
  friend bool operator==(const RewardIcon&, const RewardIcon&) = default;
};

// The background of a prize row, by place.
enum class RankBackground { Default = 0, Bronze = 1, Silver = 2, Gold = 3 };

struct RankRewards {
  std::string rank;
  std::string score;
  std::vector<RewardIcon> rewards;  // none: the no-reward text shows
  RankBackground background = RankBackground::Default;
  friend bool operator==(const RankRewards&, const RankRewards&) = default;
};

}  // namespace tournaments::views
