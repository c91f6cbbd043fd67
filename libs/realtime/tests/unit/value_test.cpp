/*
 * Pins down the contract of Value, a tagged value whose kind is part of its identity, and of
 * OstrinHashtable, which uses Values as both keys and contents. The Value tests go from
 * construction through accessors and equality to sharing and text. The table tests build on those
 * rules: a key is found only if equality and hashing agree, and keys of different widths stay
 * apart. Each test builds its own values, so no state passes between them and their order is free.
 */
#include "ostrin/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "ostrin/hashtable.h"

namespace ostrin {
namespace {

// The one-byte underlying type decides the wire kind: an enum converts as its underlying integer,
// here a Byte.
enum class Small : std::uint8_t { A = 7 };

TEST(Value, CppTypesMapToTheirWireKind) {
  struct Case {
    Value value;
    ValueKind kind;
  };
  // 1L and 1LL must both give Long, although the width of C++ long varies by platform. A null C
  // string and an empty table pointer become Null, not an empty string or table.
  const Case cases[] = {
      {Value(), ValueKind::Null},
      {Value(true), ValueKind::Bool},
      {Value(u'A'), ValueKind::Char},
      {Value(std::int8_t{-1}), ValueKind::SByte},
      {Value(std::uint8_t{1}), ValueKind::Byte},
      {Value(std::int16_t{1}), ValueKind::Short},
      {Value(std::uint16_t{1}), ValueKind::UShort},
      {Value(1), ValueKind::Int},
      {Value(1u), ValueKind::UInt},
      {Value(1L), ValueKind::Long},
      {Value(1LL), ValueKind::Long},
      {Value(1ULL), ValueKind::ULong},
      {Value(1.0f), ValueKind::Float},
      {Value(1.0), ValueKind::Double},
      {Value(Small::A), ValueKind::Byte},
      {Value("text"), ValueKind::String},
      {Value(static_cast<const char*>(nullptr)), ValueKind::Null},
      {Value(std::shared_ptr<OstrinHashtable>()), ValueKind::Null},
      {Value(OstrinHashtable{}), ValueKind::Hashtable},
      {Value::Bytes({1}), ValueKind::ByteArray},
      {Value::Array({1}), ValueKind::ObjectArray},
      {Value::Ints({1}), ValueKind::IntArray},
      {Value::Bools({true}), ValueKind::BoolArray},
      {Value::Time({1, 0}), ValueKind::DateTime},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Kind(), c.kind) << c.value;
  }
  // The kind check above would pass even if the enumerator's number were lost.
  EXPECT_EQ(Value(Small::A), Value::Byte(7));
}

TEST(Value, ExactAccessorsRefuseOtherWidths) {
  EXPECT_EQ(Value::Byte(3).AsByte(), 3);
  EXPECT_FALSE(Value::Byte(3).AsInt());
  EXPECT_FALSE(Value::Int(3).AsByte());
  EXPECT_FALSE(Value::Short(101).AsByte());
  // Strings and tables come back as pointers, null when the kind differs, so a caller must check
  // before dereferencing.
  EXPECT_EQ(*Value("x").AsString(), "x");
  EXPECT_EQ(Value(1).AsString(), nullptr);
  EXPECT_EQ(Value(1).AsTable(), nullptr);
}

TEST(Value, TryGetAcceptsAnyIntegerWidthThatFits) {
  EXPECT_EQ(Value::Byte(200).TryGetInt(), 200);
  EXPECT_EQ(Value::SByte(-5).TryGetInt(), -5);
  EXPECT_EQ(Value::ULong(7).TryGetInt(), 7);
  EXPECT_EQ(Value::Long(-3'000'000'000LL).TryGetLong(), -3'000'000'000LL);
  // -3,000,000,000 lies below the 32-bit minimum of -2,147,483,648, so the result is empty rather
  // than truncated.
  EXPECT_FALSE(Value::Long(-3'000'000'000LL).TryGetInt());
  EXPECT_FALSE(Value::ULong(std::numeric_limits<std::uint64_t>::max()).TryGetLong());
  EXPECT_FALSE(Value::SByte(-1).TryGetByte());
  // -32768 is the lowest 16-bit value and passes; 32768 is one above the highest, 32767.
  EXPECT_EQ(Value::Int(-32768).TryGetShort(), -32768);
  EXPECT_FALSE(Value::Int(32768).TryGetShort());
  // Not integers: no number comes out.
  EXPECT_FALSE(Value::Double(1.0).TryGetInt());
  EXPECT_FALSE(Value::Bool(true).TryGetInt());
  EXPECT_FALSE(Value::Char(u'A').TryGetInt());
  EXPECT_FALSE(Value("1").TryGetInt());
}

TEST(Value, EqualityIsByKindAndValue) {
  EXPECT_NE(Value::Byte(0), Value::Int(0));
  EXPECT_NE(Value::Short(0), Value::UShort(0));
  EXPECT_NE(Value::Float(1), Value::Double(1));
  // Plain floating-point comparison makes NaN unequal to itself, which would make a NaN key
  // impossible to find again.
  EXPECT_EQ(Value::Double(NAN), Value::Double(NAN));
  EXPECT_EQ(Value::Double(0.0), Value::Double(-0.0));
  // Equal values must hash alike. The two zeros differ in their sign bit, so hashing the raw bits
  // would break this.
  EXPECT_EQ(Value::Double(0.0).Hash(), Value::Double(-0.0).Hash());
  EXPECT_NE(Value::Ints({1, 2}), Value::Array({1, 2}));
  EXPECT_EQ(Value::Array({Value::Byte(1), "a"}), Value::Array({Value::Byte(1), "a"}));
  // Tables compare entries, not order.
  EXPECT_EQ(Value(OstrinHashtable{{1, 2}, {3, 4}}), Value(OstrinHashtable{{3, 4}, {1, 2}}));
  EXPECT_NE(Value(OstrinHashtable{{1, 2}}), Value(OstrinHashtable{{1, Value::Byte(2)}}));
}

TEST(Value, TablesAreSharedByReference) {
  Value a = OstrinHashtable{};
  // Copying the Value copies the reference, so the entry set through a below is visible through b.
  Value b = a;
  a.AsTable()->Set(Value::Byte(1), "x");
  EXPECT_EQ(b.AsTable()->Get(Value::Byte(1)), Value("x"));
}

TEST(Value, TextFormForLogs) {
  EXPECT_EQ(
      Value(OstrinHashtable{{Value::Byte(0), 2}, {"k", Value::Array({true, Value()})}}).ToString(),
      "{byte 0: int 2, \"k\": [true, null]}");
  EXPECT_EQ(Value::Time({0, 5}).ToString(), "datetime 1970-01-01T00:00:00.000000005Z");
}

TEST(Hashtable, KeysOfDifferentWidthsAreDifferentEntries) {
  OstrinHashtable table;
  EXPECT_TRUE(table.Add(Value::Int(0), "int"));
  EXPECT_TRUE(table.Add(Value::Byte(0), "byte"));
  EXPECT_TRUE(table.Add(Value::Short(0), "short"));
  // Add refuses an existing key and leaves its value alone, so the lookup below still gives
  // "byte".
  EXPECT_FALSE(table.Add(Value::Byte(0), "again"));
  EXPECT_EQ(table.Size(), 3u);
  EXPECT_EQ(table.Get(Value::Byte(0)), Value("byte"));
  EXPECT_EQ(table.Get(Value::Int(0)), Value("int"));
  // On a missing key Get returns a Null value, whereas Find returns a null pointer.
  EXPECT_TRUE(table.Get(Value::Long(0)).IsNull());
  EXPECT_EQ(table.Find(Value::UShort(0)), nullptr);
}

// Above eight entries the table switches to a hash index; behaviour must not change.
TEST(Hashtable, KeepsInsertionOrderAndLookupsAcrossSizes) {
  // Each pass stores twice this many entries. Size 8 reaches eight with its last Int key and
  // passes it with the first Byte key; size 9 passes it while still adding Int keys. Sizes must
  // stay at or below 256, or the byte keys would wrap and repeat.
  for (int size : {1, 8, 9, 40, 200}) {
    OstrinHashtable table;
    // Keys run downwards, so insertion order cannot be mistaken for sorted order: size 8 stores
    // keys 8 to 1 with values 0 to 7.
    for (int i = 0; i < size; ++i) table.Set(Value::Int(size - i), i);
    for (int i = 0; i < size; ++i) table.Set(Value::Byte(static_cast<std::uint8_t>(i)), -i);
    ASSERT_EQ(table.Size(), static_cast<std::size_t>(2 * size)) << size;
    int position = 0;
    for (const auto& [key, value] : table) {
      if (position < size) {
        EXPECT_EQ(key, Value::Int(size - position));
      } else {
        EXPECT_EQ(key, Value::Byte(static_cast<std::uint8_t>(position - size)));
      }
      ++position;
    }
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(table.Get(Value::Int(size - i)), Value(i));
      EXPECT_EQ(table.Get(Value::Byte(static_cast<std::uint8_t>(i))), Value(-i));
    }
    // Set replaces in place; Remove closes the gap and keeps the rest in order.
    table.Set(Value::Int(size), "first");
    EXPECT_EQ(table.begin()->second, Value("first"));
    EXPECT_TRUE(table.Remove(Value::Int(size)));
    EXPECT_FALSE(table.Remove(Value::Int(size)));
    EXPECT_FALSE(table.ContainsKey(Value::Int(size)));
    // With size 1 the only Int key is gone and the first entry is a Byte key.
    if (size > 1) {
      EXPECT_EQ(table.begin()->first, Value::Int(size - 1));
    }
    // Starts at 1 because i = 0 was the removed key. The remaining lookups must still work after
    // the entries have moved up.
    for (int i = 1; i < size; ++i) EXPECT_EQ(table.Get(Value::Int(size - i)), Value(i));
  }
}

TEST(Hashtable, InitializerListAndCopyFromDictionary) {
  // A repeated key in the list behaves like Set, not Add: the last value wins but keeps the first
  // position, giving 1: "c", 2: "b".
  OstrinHashtable table{{Value::Byte(1), "a"}, {Value::Byte(2), "b"}, {Value::Byte(1), "c"}};
  ASSERT_EQ(table.Size(), 2u);
  EXPECT_EQ(table.begin()->second, Value("c"));

  std::map<std::string, int> source{{"x", 1}, {"y", 2}};
  OstrinHashtable copy = ToOstrinHashtable(source);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(copy, (OstrinHashtable{{"x", 1}, {"y", 2}}));
  EXPECT_EQ(copy.begin()->first, Value("x"));
}

TEST(Hashtable, NanAndStringKeysAreFoundAgain) {
  OstrinHashtable table;
  table.Set(Value::Double(NAN), 1);
  // Stored under a std::string and looked up by a literal: both become the same String key.
  table.Set(std::string("name"), 2);
  EXPECT_EQ(table.Get(Value::Double(NAN)), Value(1));
  EXPECT_EQ(table.Get("name"), Value(2));
}

}  // namespace
}  // namespace ostrin
