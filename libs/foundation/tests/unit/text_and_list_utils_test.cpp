/*
 * Pins down the edge cases of small helpers for text, type names, integer ranges, lists and view
 * alpha. Most tests are independent calls with literal inputs and results, some in tables, so a
 * new case is usually one more row or line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/utils/friendly_name.h"
#include "core/utils/int_range.h"
#include "core/utils/list_extensions.h"
#include "core/utils/md5.h"
#include "core/utils/text.h"
#include "core/utils/ui_alpha.h"

namespace core::utils {
namespace {

// Copies each piece into a string of its own, so the results can be compared without depending on
// the lifetime of `text`.
std::vector<std::string> Chunks(std::string_view text, int size) {
  std::vector<std::string> out;
  for (std::string_view piece : SplitIntoChunks(text, size)) out.emplace_back(piece);
  return out;
}

TEST(TextUtils, SplitIntoChunksCutsWholeCharacters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Chunks("abcdefg", 3), (V{"abc", "def", "g"}));
  EXPECT_EQ(Chunks("abcdef", 3), (V{"abc", "def"}));
  EXPECT_EQ(Chunks("ab", 5), (V{"ab"}));
  EXPECT_EQ(Chunks("", 3), V{});
  // A size of zero or less gives no chunks at all, rather than a loop that never advances.
  EXPECT_EQ(Chunks("abc", 0), V{});
  EXPECT_EQ(Chunks("abc", -2), V{});
  EXPECT_EQ(Chunks("приве", 2), (V{"пр", "ив", "е"}));  // two bytes a letter
}

// Steps the iterator by hand: the third step passes over "g" and the fourth position is the end.
TEST(TextUtils, SplitIntoChunksIsLazy) {
  SplitIntoChunks chunks("abcdefg", 3);
  auto it = chunks.begin();
  EXPECT_EQ(*it, "abc");
  ++it;
  EXPECT_EQ(*it, "def");
  ++it;
  ++it;
  EXPECT_TRUE(it == chunks.end());
}

// Only the first character changes, in Latin, Cyrillic and Greek alike; a digit or a byte that is
// not valid UTF-8 passes through. The "\xff" literals are split because a, b and c are hex digits
// and would be read as part of the escape.
TEST(TextUtils, CapitalizeFirst) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"a", "A"},
      {"ab", "Ab"},
      {"hello World", "Hello World"},
      {"Already", "Already"},
      {"1st", "1st"},
      {"ёж", "Ёж"},
      {"игра", "Игра"},
      {"élan", "Élan"},
      {"ωmega", "Ωmega"},
      {"\xff"
       "abc",
       "\xff"
       "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(CapitalizeFirst(c.in), c.out) << c.in;
}

TEST(TextUtils, Md5IsLowerCaseHexOfUtf8Bytes) {
  EXPECT_EQ(GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(GetMd5Hash("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(GetMd5Hash("привет"), "608333adc72f545078ede3aad71bfe74");
}

TEST(TextUtils, FriendlyNames) {
  EXPECT_EQ(GetFriendlyName<int>(), "int");
  EXPECT_EQ(GetFriendlyName<std::string>(), "string");
  EXPECT_EQ(GetFriendlyName<std::uint8_t>(), "byte");
  EXPECT_EQ(GetFriendlyName<void>(), "void");
  EXPECT_EQ(GetFriendlyName<std::vector<float>>(), "float[]");
  EXPECT_EQ(GetFriendlyName<IntRange>(), "IntRange");
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_EQ((GetFriendlyName<std::pair<int, std::vector<bool>>>()), "pair<int, bool[]>");
}

// A range is a start and a length, so {10, 5} covers 10 to 14. Taking away {5, 7}, which covers 5
// to 11, leaves 12 to 14, written {12, 3}. Taking {11, 2} from the middle keeps only 10 and drops
// 13 and 14, as the result is a single range.
TEST(RangeUtils, SubtractKeepsOneSide) {
  const struct {
    IntRange from, values, result;
  } cases[] = {
      {{10, 5}, {12, 10}, {10, 2}},  // values start inside: the part before
      {{10, 5}, {5, 7}, {12, 3}},    // values end inside: the part after
      {{10, 5}, {20, 5}, {10, 5}},   // apart: unchanged
      {{10, 5}, {11, 2}, {10, 1}},   // strictly inside: the part before wins
      {{10, 5}, {10, 5}, {10, 0}},   // the same range: nothing left
      {{10, 5}, {0, 10}, {10, 5}},   // ends just before: unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Subtract(c.from, c.values), c.result)
        << ToStringExt(c.from) << " - " << ToStringExt(c.values);
  }
  EXPECT_EQ(ToStringExt({10, 5}), "[10, 14]");
}

TEST(ListUtils, SafeInsertGrowsWithDefaults) {
  std::vector<int> list;
  SafeInsert(list, 3, 7);
  EXPECT_EQ(list, (std::vector<int>{0, 0, 0, 7}));
  // An index inside the list overwrites the element there instead of shifting the rest, so the
  // size stays 4. A negative index, below, changes nothing.
  SafeInsert(list, 1, 5);
  EXPECT_EQ(list, (std::vector<int>{0, 5, 0, 7}));
  SafeInsert(list, -1, 9);
  EXPECT_EQ(list.size(), 4u);
}

TEST(ListUtils, FindIndexFromEitherEnd) {
  const std::vector<int> list{4, 1, 4, 2};
  const auto is_four = [](int v) { return v == 4; };
  EXPECT_EQ(FindIndex(list, is_four), 0);
  EXPECT_EQ(FindIndexLast(list, is_four), 2);
  EXPECT_EQ(FindIndex(list, [](int v) { return v > 9; }), -1);
  EXPECT_EQ(FindIndexLast(std::vector<int>{}, is_four), -1);
  const std::function<bool(int)> empty;
  // An empty std::function is refused with invalid_argument, not with the bad_function_call that
  // calling it would raise.
  EXPECT_THROW(FindIndex(list, empty), std::invalid_argument);
  EXPECT_THROW(FindIndexLast(list, empty), std::invalid_argument);
}

TEST(ListUtils, ToBufferReusesTheBuffer) {
  std::vector<int> buffer{9, 9, 9, 9, 9};
  buffer.reserve(16);
  // Taken after reserve(), which may move the storage; the same address at the end proves that
  // filling the buffer did not reallocate.
  const auto* storage = buffer.data();
  auto& result = ToBuffer(std::vector<int>{1, 2}, buffer);
  EXPECT_EQ(&result, &buffer);
  EXPECT_EQ(buffer, (std::vector<int>{1, 2}));
  EXPECT_EQ(buffer.data(), storage);
}

// Checked while compiling, so AlphaAndRaycast has to stay constexpr. The snapping threshold lies
// between 0.99, which is kept and lets touches through, and 0.9995, which becomes 1 and blocks
// them.
TEST(UiAlpha, NearlyOpaqueSnapsToOpaqueAndOnlyOpaqueBlocksTouches) {
  static_assert(AlphaAndRaycast(0.9995f) == GroupAlpha{1.0f, true});
  static_assert(AlphaAndRaycast(1.0f) == GroupAlpha{1.0f, true});
  static_assert(AlphaAndRaycast(0.99f) == GroupAlpha{0.99f, false});
  static_assert(AlphaAndRaycast(0.0f) == GroupAlpha{0.0f, false});
}

}  // namespace
}  // namespace core::utils
