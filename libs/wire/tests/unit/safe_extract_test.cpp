/*
 * Checks how SafeExtract reads one key of an OstrinHashtable. Without a type argument the stored
 * value is converted to int; with one, the value must already be of that kind, integers being
 * accepted at any width that holds them. Defaults are picked so that a fallback can be told from a
 * successful read.
 */
#include "wire/values/safe_extract.h"

#include <gtest/gtest.h>

#include <string>

namespace core::utils {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

TEST(SafeExtract, IntConvertsLikeTheGeneralNumericConversion) {
  // No row converts to 7, the default passed below, so an expected 7 means the read fell back. The
  // 2.5 and 3.5 rows work as a pair: truncation would fail the second, rounding halves up the
  // first.
  const struct {
    Value stored;
    int expected;
  } cases[] = {
      {Value::Byte(12), 12},
      {Value::Long(-40), -40},
      {Value::Long(5'000'000'000), 7},  // out of range
      {Value("12"), 12},
      {Value(" -3 "), -3},
      {Value("twelve"), 7},
      {Value("1.5"), 7},
      {Value(""), 7},
      {Value("99999999999"), 7},
      {Value(), 0},  // a stored null converts to 0
      {Value(true), 1},
      {Value::Double(2.5), 2},  // ties to even
      {Value::Double(3.5), 4},
      {Value::Float(-1.4f), -1},
      {Value::Double(1e12), 7},
      {Value::Array({Value::Int(1)}), 7},
  };
  for (const auto& c : cases) {
    OstrinHashtable table{{Value::Byte(0), c.stored}};
    EXPECT_EQ(SafeExtract(table, Value::Byte(0), 7), c.expected) << c.stored.ToString();
  }
}

TEST(SafeExtract, MissingTableOrKeyGivesTheDefault) {
  OstrinHashtable table{{Value::Byte(0), Value::Int(5)}};
  EXPECT_EQ(SafeExtract(nullptr, Value::Byte(0), 7), 7);
  EXPECT_EQ(SafeExtract(table, Value::Byte(1), 7), 7);
  EXPECT_EQ(SafeExtract(table, Value::Int(0), 7), 7);  // keys compare by kind too
  EXPECT_EQ(SafeExtract<std::string>(nullptr, Value::Byte(0), "none"), "none");
}

TEST(SafeExtract, TypedReadsTakeOnlyThatKind) {
  auto inner = std::make_shared<OstrinHashtable>();
  OstrinHashtable table{{Value::Byte(0), Value("name")},
                        {Value::Byte(1), Value::Byte(3)},
                        {Value::Byte(2), Value()},
                        {Value::Byte(3), Value(inner)},
                        {Value::Byte(4), Value::Long(300)}};
  EXPECT_EQ(SafeExtract<std::string>(table, Value::Byte(0), "x"), "name");
  EXPECT_EQ(SafeExtract<std::string>(table, Value::Byte(1), "x"), "x");
  // A stored null counts as no string here, whereas the untyped read turns it into 0.
  EXPECT_EQ(SafeExtract<std::string>(table, Value::Byte(2), "x"), "x");
  // The fourth argument answers for a stored null only; the absent key 9 below still gives the
  // third.
  EXPECT_EQ(SafeExtract<std::string>(table, Value::Byte(2), "x", "null"), "null");
  EXPECT_EQ(SafeExtract<std::string>(table, Value::Byte(9), "x", "null"), "x");
  // Integers at any width that fits.
  EXPECT_EQ(SafeExtract<std::int32_t>(table, Value::Byte(1), -1), 3);
  EXPECT_EQ(SafeExtract<std::uint8_t>(table, Value::Byte(1), 0), 3);
  EXPECT_EQ(SafeExtract<std::int32_t>(table, Value::Byte(4), -1), 300);
  // A narrowing cast would give 300 - 256 = 44 instead of the default.
  EXPECT_EQ(SafeExtract<std::uint8_t>(table, Value::Byte(4), 0), 0);  // does not fit
  EXPECT_EQ(SafeExtract<std::int32_t>(table, Value::Byte(0), -1), -1);
  // Byte 3 is not taken as a truth value, which would give true.
  EXPECT_EQ(SafeExtract<bool>(table, Value::Byte(1), false), false);
  // Shared pointers compare by address, so this must be the same table, not an equal copy.
  EXPECT_EQ(SafeExtract<std::shared_ptr<OstrinHashtable>>(table, Value::Byte(3), nullptr), inner);
  EXPECT_EQ(SafeExtract<std::shared_ptr<OstrinHashtable>>(table, Value::Byte(0), nullptr), nullptr);
}

}  // namespace
}  // namespace core::utils
