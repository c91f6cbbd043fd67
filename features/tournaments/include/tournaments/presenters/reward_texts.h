#pragma once
// The texts the tournaments screens write about rewards, scores and boosts. Frame loop (the
// language and number culture are process settings).

#include <string>
#include <vector>

#include "tournaments/model/tournament_records.h"
#include "tournaments/views/reward_views.h"

namespace tournaments {

// Icon by the reward's name, value "x{0}".
views::RewardIcon RewardIconFor(const core::IReward& reward);
std::vector<views::RewardIcon> RewardIconsFor(const Rewards& rewards);
// "x" and the multiplier in the general number form of the current culture (x1.5, x1,5).
std::string MultiplierText(float multiplier);
// A leaderboard score: 0 as "0", any other at least two digits with a comma between groups of
// three (7 -> "07", 12345 -> "12,345"), in every language.
std::string LeaderboardScoreText(int score);
// A row's background by its index in the prize table: gold, silver, bronze, then default.
views::RankBackground RankFromIndex(int index);

}  // namespace tournaments
