/*
 * Pins the wire form in both directions, then what the coder refuses. Single values pass through
 * ValueWriter and ValueReader by way of Packed and Read, which work in hex strings; whole tables
 * pass through MessagePacker. Numbers are written at the width of their kind and the reader takes
 * the kind from the format byte, so integer kinds survive a round trip, while a peer's shorter
 * forms arrive as narrower kinds. Refusals are checked by the empty result and by the captured log
 * lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "hex.h"
#include "log_capture.h"
#include "ostrin/packer.h"
#include "ostrin/value_reader.h"
#include "ostrin/value_writer.h"

namespace ostrin {
namespace {

using testing::Hex;
using testing::LogCapture;
using testing::ToHex;

// With int32 as its underlying type, the enum is expected to pack as an int: d2 and four bytes.
enum class IntEnum : std::int32_t { Seven = 7 };

// A failed write is reported but does not stop the test; the caller then compares whatever bytes
// were produced.
std::string Packed(const Value& v) {
  ByteArray out;
  std::string error;
  EXPECT_TRUE(ValueWriter::Write(v, out, error)) << error;
  return ToHex(out);
}

// Takes a bare value, not just a map as MessagePacker does. The consumed count must equal the
// input size, so a reader that stops early fails even when the value is right. After a failed read
// the null value is returned, but the failure is already recorded, so a case that expects null
// can't pass by accident.
Value Read(const std::string& hex) {
  std::string error;
  const ByteArray bytes = Hex(hex);
  std::size_t consumed = 0;
  auto v = ValueReader::ReadValue(bytes, error, &consumed);
  EXPECT_TRUE(v) << hex << ": " << error;
  EXPECT_EQ(consumed, bytes.size()) << hex;
  return v.value_or(Value());
}

// Each element packs as cc 01, two bytes, so 15 elements take 1 + 30 = 31 bytes and 16 take 3 + 32
// = 35.
ObjectArray Elements(std::size_t n) {
  return ObjectArray(n, Value::Byte(1));
}
// Keys count up from 0 and are therefore distinct, which keeps the size at n. An entry takes six
// bytes, five for the int key and one for nil, so 16 entries take 3 + 96 bytes.
OstrinHashtable Entries(std::size_t n) {
  OstrinHashtable t;
  for (std::size_t i = 0; i < n; ++i) t.Set(Value::Int(static_cast<std::int32_t>(i)), Value());
  return t;
}

TEST(MessagePacker, WritesEachKindAtItsWidthAndTheShortestHeaders) {
  struct Case {
    Value value;
    std::string prefix;  // the whole form, or the header of a long one
    std::size_t size;    // total bytes
  };
  // Lengths sit on both sides of each header change: 31 and 32, 255 and 256, 65535 and 65536 for
  // strings, 15 and 16 for arrays and maps. In the eight-byte timestamp the nanoseconds lie above
  // 34 bits of seconds, so one second and one nanosecond give 2^34 + 1, written 00 00 00 04 00 00
  // 00 01. Seconds that are negative or need more than 34 bits move to the twelve-byte form.
  const Case cases[] = {
      {Value(), "c0", 1},
      {Value(false), "c2", 1},
      {Value(true), "c3", 1},
      {Value::Char(u'A'), "41", 1},
      {Value::Char(0x7f), "7f", 1},
      {Value::Char(0x80), "cc 80", 2},
      {Value::Char(0xff), "cc ff", 2},
      {Value::Char(0x100), "cd 01 00", 3},
      {Value::SByte(-1), "d0 ff", 2},
      {Value::SByte(5), "d0 05", 2},
      {Value::Byte(0), "cc 00", 2},
      {Value::Byte(255), "cc ff", 2},
      {Value::Short(-2), "d1 ff fe", 3},
      {Value::UShort(1), "cd 00 01", 3},
      {Value::Int(2), "d2 00 00 00 02", 5},
      {Value::Int(-1), "d2 ff ff ff ff", 5},
      {Value::UInt(0x01020304), "ce 01 02 03 04", 5},
      {Value::Long(-2), "d3 ff ff ff ff ff ff ff fe", 9},
      {Value::ULong(0x0102030405060708ULL), "cf 01 02 03 04 05 06 07 08", 9},
      {Value::Float(1.5f), "ca 3f c0 00 00", 5},
      {Value::Double(1.5), "cb 3f f8 00 00 00 00 00 00", 9},
      {Value(IntEnum::Seven), "d2 00 00 00 07", 5},
      {Value(""), "a0", 1},
      {Value("abc"), "a3 61 62 63", 4},
      {Value(std::string(31, 'x')), "bf 78", 32},
      {Value(std::string(32, 'x')), "d9 20 78", 34},
      {Value(std::string(255, 'x')), "d9 ff", 257},
      {Value(std::string(256, 'x')), "da 01 00", 259},
      {Value(std::string(65535, 'x')), "da ff ff", 65538},
      {Value(std::string(65536, 'x')), "db 00 01 00 00", 65541},
      {Value("\xc3\xa9"), "a2 c3 a9", 3},
      {Value::Bytes({}), "c4 00", 2},
      {Value::Bytes({7}), "c4 01 07", 3},
      {Value::Bytes(ByteArray(256)), "c5 01 00", 259},
      {Value::Bytes(ByteArray(65536)), "c6 00 01 00 00", 65541},
      {Value::Array({}), "90", 1},
      {Value::Array({1, 2, 3}), "93 d2 00 00 00 01 d2 00 00 00 02 d2 00 00 00 03", 16},
      {Value::Array(Elements(15)), "9f cc 01", 31},
      {Value::Array(Elements(16)), "dc 00 10 cc 01", 35},
      {Value::Array(Elements(65536)), "dd 00 01 00 00", 5 + 2 * 65536},
      {Value(OstrinHashtable{}), "80", 1},
      {Value(OstrinHashtable{{Value::Byte(1), Value()}}), "81 cc 01 c0", 4},
      {Value(Entries(15)), "8f d2 00 00 00 00 c0", 1 + 15 * 6},
      {Value(Entries(16)), "de 00 10 d2", 3 + 16 * 6},
      {Value(Entries(65536)), "df 00 01 00 00", 5 + 65536 * 6},
      // Int and bool arrays are never written as extensions.
      {Value::Ints({1, -1}), "92 d2 00 00 00 01 d2 ff ff ff ff", 11},
      {Value::Bools({true, false}), "92 c3 c2", 3},
      // Timestamps in the shortest of the three forms.
      {Value::Time({1, 0}), "d6 ff 00 00 00 01", 6},
      {Value::Time({0xffffffffLL, 0}), "d6 ff ff ff ff ff", 6},
      {Value::Time({0x100000000LL, 0}), "d7 ff 00 00 00 01 00 00 00 00", 10},
      {Value::Time({1, 1}), "d7 ff 00 00 00 04 00 00 00 01", 10},
      {Value::Time({-1, 0}), "c7 0c ff 00 00 00 00 ff ff ff ff ff ff ff ff", 15},
      {Value::Time({0x400000000LL, 5}), "c7 0c ff 00 00 00 05 00 00 00 04 00 00 00 00", 15},
  };
  for (const Case& c : cases) {
    const std::string hex = Packed(c.value);
    // Comparing the prefix and the total size spares spelling out long values; where the prefix
    // covers the whole form, the two checks together are exact. The printed value is cut to 60
    // characters to keep a failure on a huge array readable.
    EXPECT_EQ(hex.substr(0, c.prefix.size()), c.prefix) << c.value.ToString().substr(0, 60);
    // n bytes print as 3n - 1 characters, two digits each and a space between, so adding one and
    // dividing by three gives n: "c4 00" has 5 characters, hence 2 bytes.
    EXPECT_EQ((hex.size() + 1) / 3, c.size) << c.prefix;
  }
}

TEST(MessagePacker, ReadsEveryFormAsTheKindItNames) {
  struct Case {
    std::string hex;
    Value expected;
  };
  // Longer headers than needed are accepted too: "a" is read from a1, d9, da and db alike. The
  // smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int literal, and
  // the minus sign is applied after the literal has its type.
  const Case cases[] = {
      {"00", Value::Byte(0)},
      {"7f", Value::Byte(127)},
      {"cc ff", Value::Byte(255)},
      {"e0", Value::SByte(-32)},
      {"ff", Value::SByte(-1)},
      {"d0 80", Value::SByte(-128)},
      {"cd 01 00", Value::UShort(256)},
      {"d1 ff 00", Value::Short(-256)},
      {"ce ff ff ff ff", Value::UInt(0xffffffffu)},
      {"d2 80 00 00 00", Value::Int(-2147483647 - 1)},
      {"cf ff ff ff ff ff ff ff ff", Value::ULong(~0ULL)},
      {"d3 ff ff ff ff ff ff ff fe", Value::Long(-2)},
      {"ca 3f c0 00 00", Value::Float(1.5f)},
      {"cb 3f f8 00 00 00 00 00 00", Value::Double(1.5)},
      {"c0", Value()},
      {"c2", Value(false)},
      {"c3", Value(true)},
      {"a1 61", Value("a")},
      {"d9 01 61", Value("a")},
      {"da 00 01 61", Value("a")},
      {"db 00 00 00 01 61", Value("a")},
      {"c4 01 07", Value::Bytes({7})},
      {"c5 00 00", Value::Bytes({})},
      {"c6 00 00 00 02 01 02", Value::Bytes({1, 2})},
      {"92 01 a1 61", Value::Array({Value::Byte(1), "a"})},
      {"dc 00 01 c0", Value::Array({Value()})},
      {"dd 00 00 00 00", Value::Array({})},
      {"81 00 65", Value(OstrinHashtable{{Value::Byte(0), Value::Byte(101)}})},
      {"de 00 01 a1 6b 01", Value(OstrinHashtable{{"k", Value::Byte(1)}})},
      {"df 00 00 00 00", Value(OstrinHashtable{})},
      // A table nested in an array inside a table.
      {"81 01 91 81 02 03",
       Value(OstrinHashtable{
           {Value::Byte(1), Value::Array({OstrinHashtable{{Value::Byte(2), Value::Byte(3)}}})}})},
      // Extension 42: little-endian int, bytes after the fourth ignored.
      {"d6 2a 01 00 00 00", Value::Int(1)},
      {"d6 2a ff ff ff ff", Value::Int(-1)},
      {"c7 05 2a 02 01 00 00 ff", Value::Int(258)},
      // Extension 43: payload / 4 ints, trailing bytes ignored.
      {"c7 0a 2b 01 00 00 00 fe ff ff ff 09 09", Value::Ints({1, -2})},
      {"c7 00 2b", Value::Ints({})},
      // Extensions 44 and 45: count, then flag bits from bit 0 of byte 4.
      {"c7 06 2c 03 00 00 00 05 00", Value::Bools({true, false, true})},
      {"c7 06 2c 00 00 00 00 00 00", Value::Bools({})},
      {"c7 06 2c 10 00 00 00 00 80",
       Value::Bools({false, false, false, false, false, false, false, false, false, false, false,
                     false, false, false, false, true})},
      {"c7 06 2d 02 00 00 00 02 00", Value::Bools({false, true})},
      // Type 45 with a 16-bit word: bits 16 to 31 repeat bit 15.
      {"c7 06 2d 11 00 00 00 00 80",
       Value::Bools({false, false, false, false, false, false, false, false, false, false, false,
                     false, false, false, false, true, true})},
      // Type 45 with a 32-bit word.
      {"d8 2d 20 00 00 00 01 00 00 80 00 00 00 00 00 00 00 00",
       [] {
         // The count is 0x20 = 32, and the word 01 00 00 80, lowest byte first, sets bits 0 and
         // 31. The payload bytes after that word do not affect the result.
         BoolArray b(32, false);
         b[0] = b[31] = true;
         return Value::Bools(b);
       }()},
      // Timestamps.
      {"d6 ff 00 00 00 01", Value::Time({1, 0})},
      {"d7 ff 00 00 00 04 00 00 00 01", Value::Time({1, 1})},
      {"c7 0c ff 00 00 00 05 ff ff ff ff ff ff ff ff", Value::Time({-1, 5})},
  };
  for (const Case& c : cases) {
    const Value v = Read(c.hex);
    EXPECT_EQ(v, c.expected) << c.hex << " read as " << v;
  }
}

TEST(MessagePacker, WorkedExamplePacksByteForByte) {
  MessagePacker packer;
  // The 21 bytes are 1 for the outer map header, 5 + 2 for the int key 0 and byte 39 (cc 27), 5
  // for the int key 1, then 1 + 2 + 5 for the inner map with its byte key and int value.
  const OstrinHashtable message{{Value::Int(0), Value::Byte(39)},
                                {Value::Int(1), OstrinHashtable{{Value::Byte(0), Value::Int(2)}}}};
  auto bytes = packer.Serialize(message);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ToHex(*bytes), "82 d2 00 00 00 00 cc 27 d2 00 00 00 01 81 cc 00 d2 00 00 00 02");
  EXPECT_EQ(bytes->size(), 21u);
  auto back = packer.Deserialize(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, message);

  // The server's shortest form reads with a byte key; an int key does not find it.
  auto ping = packer.Deserialize(Hex("81 00 65"));
  ASSERT_TRUE(ping);
  EXPECT_EQ(ping->Get(Value::Byte(0)), Value::Byte(101));
  EXPECT_FALSE(ping->ContainsKey(Value::Int(0)));
}

TEST(MessagePacker, IntAndByteKeysCoexistAndRoundTrip) {
  MessagePacker packer;
  // Both keys are zero and differ by kind alone. Their fixed widths, d2 00 00 00 00 and cc 00,
  // keep them apart on the wire; shortened to 00 they would collide, and the reader refuses a
  // repeated key.
  const OstrinHashtable table{{Value::Int(0), "i"}, {Value::Byte(0), "b"}};
  auto bytes = packer.Serialize(table);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ToHex(*bytes), "82 d2 00 00 00 00 a1 69 cc 00 a1 62");
  auto back = packer.Deserialize(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Size(), 2u);
  EXPECT_EQ(back->Get(Value::Int(0)), Value("i"));
  EXPECT_EQ(back->Get(Value::Byte(0)), Value("b"));
}

TEST(MessagePacker, EveryWrittenKindReadsBackAsItself) {
  MessagePacker packer;
  // Small values in wide kinds, such as the uint 7 and the long -7, show that the written width
  // follows the kind and not the magnitude.
  const OstrinHashtable table{
      {Value::Byte(0), Value::SByte(-3)},
      {Value::Byte(1), Value::Short(-300)},
      {Value::Byte(2), Value::UShort(300)},
      {Value::Byte(3), Value::UInt(7)},
      {Value::Byte(4), Value::Long(-7)},
      {Value::Byte(5), Value::ULong(7)},
      {Value::Byte(6), Value::Float(0.25)},
      {Value::Byte(7), Value::Double(-0.5)},
      {Value::Byte(8), Value::Time({1700000000, 123})},
      {Value::Byte(9), Value::Bytes({0, 255})},
      {"nested", Value::Array({OstrinHashtable{{"deep", Value::Array({Value(), true})}}})},
  };
  auto back = packer.Deserialize(*packer.Serialize(table));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, table);
  // The two kinds that do not come back as themselves.
  EXPECT_EQ(Read(Packed(Value::Char(u'A'))), Value::Byte(65));
  // This char needs 16 bits and is written cd 4e 2d, which names a ushort; 'A' above fits the
  // one-byte form 41, which names a byte. Nothing on the wire marks either as a char.
  EXPECT_EQ(Read(Packed(Value::Char(0x4e2d))), Value::UShort(0x4e2d));
}

TEST(MessagePacker, MalformedInputGivesNoTableAndALogLine) {
  // The outer map counts as one level, so 63 nested arrays reach exactly the limit of 64. This
  // input must still decode.
  const std::string deep_ok = "81 00" + [] {
    std::string s;
    for (int i = 0; i < 63; ++i) s += " 91";
    return s + " c0";
  }();
  // One array more makes 65 levels, which must be refused.
  const std::string too_deep = "81 00" + [] {
    std::string s;
    for (int i = 0; i < 64; ++i) s += " 91";
    return s + " c0";
  }();
  struct Case {
    std::string hex;
    std::string reason;
  };
  // Counts are checked against the bytes left before the entries are read: "82 00 01" claims two
  // entries with two bytes left, and fails at the count. "82 00 01 02 d2 00" has enough bytes for
  // two minimal entries and fails later, inside the int. Flag counts are bounded by their word:
  // 0x11 = 17 exceeds 16 bits and 0x21 = 33 exceeds 32. The nanoseconds 3b 9a ca 00 are
  // 1,000,000,000, one past the largest valid value.
  const Case cases[] = {
      {"", "truncated"},
      {"c0", "expected a map"},
      {"91 01", "expected a map"},
      {"01", "expected a map"},
      {"82 00 01 00 02", "duplicate key byte 0"},
      {"82 a1 61 01 a1 61 02", "duplicate key \"a\""},
      {"82 00 01", "exceeds the remaining input"},
      {"82 00 01 02 d2 00", "truncated"},
      {"81 00 d2 00 00", "truncated"},
      {"81 00 a5 61", "truncated"},
      {"81 00 c1", "invalid format byte"},
      {"df ff ff ff ff", "map count 4294967295 exceeds"},
      {"81 00 dd ff ff ff ff", "array count 4294967295 exceeds"},
      {"81 00 c6 ff ff ff ff 00", "truncated"},
      {"81 00 c9 ff ff ff ff 2a", "truncated"},
      {"81 00 c7 03 2a 01 00 00", "extension 42: payload shorter than 4"},
      {"81 00 d4 07 00", "extension 7: unknown extension type"},
      {"81 00 c7 05 2c 00 00 00 00 00", "extension 44: payload shorter than 6"},
      {"81 00 c7 06 2d ff ff ff ff 00 00", "extension 45: negative count"},
      {"81 00 c7 06 2c 11 00 00 00 00 00", "count 17 above 16"},
      {"81 00 c7 08 2d 21 00 00 00 00 00 00 00", "count 33 above 32"},
      {"81 00 d5 ff 00 00", "timestamp of 2 bytes"},
      {"81 00 c7 0c ff 3b 9a ca 00 00 00 00 00 00 00 00 00", "nanoseconds out of range"},
      {too_deep, "nesting deeper than 64"},
  };
  MessagePacker packer;
  for (const Case& c : cases) {
    // A fresh capture per case keeps the lines of an earlier case from satisfying the checks
    // below.
    LogCapture log;
    EXPECT_FALSE(packer.Deserialize(Hex(c.hex))) << c.hex;
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Failed to deserialize OstrinHashtable value."))
        << c.hex;
    // The general line alone would pass for any refusal; the reason shows that the input was
    // stopped by the intended check.
    EXPECT_TRUE(log.Contains(LogLevel::Exception, c.reason)) << c.hex << " wanted " << c.reason;
  }
  EXPECT_TRUE(packer.Deserialize(Hex(deep_ok)));
  // Bytes after the map are not read.
  EXPECT_TRUE(packer.Deserialize(Hex("80 c1 c1")));
}

TEST(MessagePacker, ATableThatHoldsItselfFailsToPack) {
  auto table = std::make_shared<OstrinHashtable>();
  // The value shares the table through its pointer, so entry 1 leads back to the same table and a
  // writer following it never reaches a bottom. Packing has to give up with an error instead of
  // recursing until the stack runs out.
  table->Set(Value::Byte(1), Value(table));
  MessagePacker packer;
  LogCapture log;
  EXPECT_FALSE(packer.Serialize(*table));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Failed to serialize OstrinHashtable value."));
  // The 9 stands for bytes the caller already had in the buffer. After a failure they must be
  // intact, with no part of the abandoned message behind them.
  ByteArray out{9};
  EXPECT_FALSE(packer.SerializeInto(*table, out));
  EXPECT_EQ(out, ByteArray{9});
  table->Clear();  // break the cycle so the table is freed
}

}  // namespace
}  // namespace ostrin
