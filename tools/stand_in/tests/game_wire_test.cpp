// The game room's payloads as the client reads them: move tables, the game-over payload's
// 32-bit fields, plug-in error parameters.

#include "stand_in/game_wire.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stand_in/wire_codec.h"

namespace stand_in::game_wire {
namespace {

bool Contains(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

TEST(GameWire, MovesOntoAnEmptyDeskHaveANilParent) {
  // A parent of -1 means none and goes out as nil under key 1, while a parent of 27 is written as
  // the number itself.
  EXPECT_EQ(MoveTable({27, -1}), Value(Map{{0, 27}, {1, Value()}}));
  EXPECT_EQ(MoveTable({26, 27}), Value(Map{{0, 26}, {1, 27}}));
}

TEST(GameWire, GameOverWritesItsIntegersAs32BitsAndTheRewardTypesAsBytes) {
  ResultLine line;
  line.place = 1;
  line.score = 120;
  line.rewards = {{0, 300}, {2, 20}};
  line.win_boost = 3;
  // Rewards take two shapes here: inside a result line they are one map from type to amount, while
  // the last argument becomes an array of records with the type under key 0 and the amount under
  // key 2.
  const Value content = GameOverContent(1, {line}, true, {{0, 10}});
  EXPECT_EQ(
      content,
      Value(Map{
          {0, 50},
          {1,
           Map{{0, 1},
               {1, Array{Map{{0, 1}, {1, 120}, {2, Map{{0, 300}, {2, 20}}}, {3, Value()}, {4, 3}}}},
               {2, true},
               {3, Array{Map{{0, 0}, {2, 10}}}}}}}));
  const std::vector<std::uint8_t> bytes = Encode(content);
  // The comparison above uses plain integers, so the width is checked on the encoded bytes. Each
  // pattern is a one-byte key, the MessagePack int32 marker 0xd2 and four big-endian bytes: 0x01
  // 0x2c is 256 + 44 = 300.
  EXPECT_TRUE(Contains(bytes, {0x00, 0xd2, 0, 0, 0, 1}));        // result
  EXPECT_TRUE(Contains(bytes, {0x01, 0xd2, 0, 0, 0, 120}));      // score
  EXPECT_TRUE(Contains(bytes, {0x00, 0xd2, 0, 0, 0x01, 0x2c}));  // 300 coins, key a fixint
  EXPECT_TRUE(Contains(bytes, {0x04, 0xd2, 0, 0, 0, 3}));        // win boost
}

TEST(GameWire, PluginErrorsCarryTheCodeAndData) {
  EXPECT_EQ(PluginErrorParams(5007, Map{{1, "crown"}}),
            (Map{{0, Map{{"code", 5007}, {"data", Map{{1, "crown"}}}}}}));
}

}  // namespace
}  // namespace stand_in::game_wire
