// The stand-in's shell mini game: the game data and progress records, one game per seed, and
// the advert grant that credits the winning shell once and takes the stars.

#include "stand_in/shell_game.h"

#include <gtest/gtest.h>

namespace stand_in {
namespace {

int IntAt(const Map& map, int key) {
  return static_cast<int>(*map.Find(key)->AsInt());
}

TEST(StandInShellGame, TheDataNamesThreeShellsTheWinnerAndTheStarsAfter) {
  ShellGame game(ShellGameConfig{5, 7}, 3);
  const Map data = game.Data("guest");
  ASSERT_NE(data.Find(0), nullptr);
  const Array& shells = *data.Find(0)->AsArray();
  ASSERT_EQ(shells.size(), 3u);
  for (const Value& shell : shells) {
    ASSERT_TRUE(shell.IsArray());
    const Map& reward = *shell.AsArray()->at(0).AsMap();
    EXPECT_NE(reward.Find(0), nullptr);
    EXPECT_NE(reward.Find(1), nullptr);
    EXPECT_NE(reward.Find(2), nullptr);
  }
  for (int key = 1; key <= 6; ++key) EXPECT_NE(data.Find(key), nullptr) << key;
  EXPECT_GE(IntAt(data, 5), 0);
  EXPECT_LE(IntAt(data, 5), 2);
  EXPECT_EQ(IntAt(data, 6), 2);  // 7 stars less the 5 needed

  const Map progress = game.Progress("guest");
  EXPECT_EQ(IntAt(progress, 1), 7);
  EXPECT_EQ(IntAt(progress, 2), 5);

  // One seed, one game.
  ShellGame again(ShellGameConfig{5, 7}, 3);
  EXPECT_EQ(again.Data("guest"), data);
}

TEST(StandInShellGame, TheAdvertCreditsTheWinningShellOnceAndTakesTheStars) {
  ShellGame game(ShellGameConfig{5, 5}, 1);
  const Map before = game.Data("guest");
  const int winner = IntAt(before, 5);
  const Array& shells = *before.Find(0)->AsArray();
  const auto credited = game.GrantAdvert("guest");
  ASSERT_EQ(credited.size(), shells[static_cast<std::size_t>(winner)].AsArray()->size());
  EXPECT_EQ(credited[0].value,
            IntAt(*shells[static_cast<std::size_t>(winner)].AsArray()->at(0).AsMap(), 2));
  EXPECT_EQ(IntAt(game.Progress("guest"), 1), 0);
  EXPECT_EQ(IntAt(game.Data("guest"), 2), 2);  // the next level
  // Without the stars a second advert credits nothing; games played earn them back.
  EXPECT_TRUE(game.GrantAdvert("guest").empty());
  for (int i = 0; i < 7; ++i) game.GamePlayed("guest");
  EXPECT_EQ(IntAt(game.Progress("guest"), 1), 5);  // no more than a game needs
  EXPECT_FALSE(game.GrantAdvert("guest").empty());
}

}  // namespace
}  // namespace stand_in
