/*
 * Turns rewards, multipliers, scores and ranks into the texts and icons that the tournament views
 * display.
 */
#include "tournaments/presenters/reward_texts.h"

#include <algorithm>
#include <cstdlib>

#include "core/format/composite_format.h"
#include "core/utils/number_text.h"

namespace tournaments {

views::RewardIcon RewardIconFor(const core::IReward& reward) {
  return {static_cast<int>(reward.RewardType()), reward.Name(),
          "x" + std::to_string(reward.Value())};
}

// Null rewards are dropped, so the result can be shorter than the input and its positions need not
// match.
std::vector<views::RewardIcon> RewardIconsFor(const Rewards& rewards) {
  std::vector<views::RewardIcon> icons;
  for (const auto& reward : rewards)
    if (reward) icons.push_back(RewardIconFor(*reward));
  return icons;
}

// The decimal mark follows the current culture: 1.5 becomes "x1,5" where the mark is a comma.
std::string MultiplierText(float multiplier) {
  std::string number = core::FormatArgument(multiplier);
  std::replace(number.begin(), number.end(), '.', core::utils::CurrentNumberCulture().decimal_mark);
  return "x" + number;
}

std::string LeaderboardScoreText(int score) {
  // Without this exit the padding below would turn 0 into "00".
  if (score == 0) return "0";
  const bool negative = score < 0;
  // Widened first, because the absolute value of the smallest int does not fit in an int.
  std::string digits = std::to_string(std::abs(static_cast<long long>(score)));
  // Single digits are padded: 7 gives "07" and -7 gives "-07".
  if (digits.size() < 2) digits.insert(0, "0");
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 1234 that is before the 2,
    // giving "1,234".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

views::RankBackground RankFromIndex(int index) {
  switch (index) {
    case 0:
      return views::RankBackground::Gold;
    case 1:
      return views::RankBackground::Silver;
    case 2:
      return views::RankBackground::Bronze;
    default:
      return views::RankBackground::Default;
  }
}

}  // namespace tournaments
