// What the stand-in reads from the client's frames and writes back, byte for byte.

#include "stand_in/wire_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "stand_in/message.h"

namespace stand_in {
namespace {

// Joins hex, raw text and more hex, so a string in a payload can stay legible. Only the text's
// characters are appended, so the hex before it must end in a matching length header: a8 announces
// the eight bytes of "tessoria", ac the twelve of "LeaveRequest".
std::vector<std::uint8_t> Bytes(std::string_view hex, std::string_view text = {},
                                std::string_view tail_hex = {}) {
  std::vector<std::uint8_t> bytes = FromHex(hex);
  bytes.insert(bytes.end(), text.begin(), text.end());
  const std::vector<std::uint8_t> tail = FromHex(tail_hex);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

struct RequestCase {
  const char* name;
  std::vector<std::uint8_t> payload;
  std::uint8_t op;
  Value params;
};

// Each payload is a two-entry map (82): key 0 holds the operation and key 1 the parameters. The
// client's integer widths vary, with cc 27 giving operation 39 and d2 00 00 00 65 giving 101, so
// the expected maps use plain ints and rely on Value comparing by number. Nil parameters must stay
// a nil Value, distinct from the ping's empty map.
TEST(ClientRequests, DecodeAsTheClientWroteThem) {
  const RequestCase cases[] = {
      {"operation 39 with an int parameter",
       FromHex("82 d2 00 00 00 00 cc 27 d2 00 00 00 01 81 cc 00 d2 00 00 00 02"), 39, Map{{0, 2}}},
      {"join lobby tessoria",
       Bytes("82 d2 00 00 00 00 cc 00 d2 00 00 00 01 81 cc 00 a8", "tessoria"), 0,
       Map{{0, "tessoria"}}},
      {"leave room, its key a 32-bit int",
       Bytes("82 d2 00 00 00 00 cc 0d d2 00 00 00 01 81 d2 00 00 00 00 ac", "LeaveRequest"), 13,
       Map{{0, "LeaveRequest"}}},
      {"sync: code 12 as int, one-byte receivers",
       FromHex("82 d2 00 00 00 00 cc 0e d2 00 00 00 01 83 cc 00 d2 00 00 00 0c cc 01 80 cc 02 "
               "c4 01 00"),
       14, Map{{0, 12}, {1, Map{}}, {2, Binary{{0}}}}},
      {"raise event 10 to [-1]",
       FromHex("82 d2 00 00 00 00 cc 0e d2 00 00 00 01 83 cc 00 cc 0a cc 01 81 cc 00 d2 00 00 "
               "00 05 cc 02 91 d1 ff ff"),
       14, Map{{0, 10}, {1, Map{{0, 5}}}, {2, Array{-1}}}},
      {"keep-alive ping", FromHex("82 d2 00 00 00 00 d2 00 00 00 65 d2 00 00 00 01 80"), 101,
       Map{}},
      {"leave lobby with nil parameters", FromHex("82 d2 00 00 00 00 cc 01 d2 00 00 00 01 c0"), 1,
       Value()},
      {"random join on C0 and C3",
       Bytes("82 d2 00 00 00 00 cc 04 d2 00 00 00 01 82 a2", "C0",
             "d2 00 00 00 64 a2 43 33 a4 64 72 61 77"),
       4, Map{{"C0", 100}, {"C3", "draw"}}},
      {"create with the first plug-in",
       Bytes("82 d2 00 00 00 00 cc 02 d2 00 00 00 01 89 cc 00 a0 cc 01 cc 02 cc 02 c3 cc 03 c3 "
             "cc 04 c0 cc 05 a8",
             "tessoria",
             "cc 06 d2 00 00 00 00 cc 07 a8 74 65 73 73 6f 72 69 61 cc 09 81 a5 72 65 61 64 79 "
             "c3"),
       2,
       Map{{0, ""},
           {1, 2},
           {2, true},
           {3, true},
           {4, Value()},
           {5, "tessoria"},
           {6, 0},
           {7, "tessoria"},
           {9, Map{{"ready", true}}}}},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    DecodeResult decoded = Decode(c.payload);
    // ASSERT rather than EXPECT, because the value is dereferenced below; a failure here leaves
    // the whole test, so later cases do not run.
    ASSERT_TRUE(decoded.value) << decoded.error;
    std::string error;
    std::optional<Request> request = ParseRequest(*decoded.value, &error);
    ASSERT_TRUE(request) << error;
    EXPECT_EQ(request->op, c.op);
    EXPECT_EQ(request->params, c.params) << ToString(request->params);
  }
}

TEST(ClientRequests, ShapesThatAreNotRequestsAreRefused) {
  // In order: nil, an array, a map without key 0, a string as operation, operation 256, which does
  // not fit in a byte, and an array as parameters. All are well-formed, so Decode must accept them
  // and the refusal has to come from ParseRequest.
  const char* cases[] = {"c0",          "93 01 02 03",    "81 01 80",
                         "81 00 a1 78", "81 00 cd 01 00", "82 00 01 01 93 01 02 03"};
  for (const char* hex : cases) {
    SCOPED_TRACE(hex);
    DecodeResult decoded = Decode(FromHex(hex));
    ASSERT_TRUE(decoded.value) << decoded.error;
    EXPECT_FALSE(ParseRequest(*decoded.value));
  }
}

TEST(ServerMessages, WriteIntegersInTheirShortestForm) {
  // The form changes at the edges: 127 fits in one byte while 128 needs cc, and -32 is the single
  // byte e0 while -33 needs d0. A null hex marks a string whose header alone is checked.
  const std::pair<Value, const char*> cases[] = {
      {0, "00"},
      {127, "7f"},
      {128, "cc 80"},
      {200, "cc c8"},
      {256, "cd 01 00"},
      {300, "cd 01 2c"},
      {70000, "ce 00 01 11 70"},
      {std::int64_t{1} << 32, "cf 00 00 00 01 00 00 00 00"},
      {-1, "ff"},
      {-32, "e0"},
      {-33, "d0 df"},
      {-200, "d1 ff 38"},
      // Fixed widths when asked for, as the client writes its own values.
      {Value::I32(0), "d2 00 00 00 00"},
      {Value::U8(0), "cc 00"},
      {Value::I16(-1), "d1 ff ff"},
      {Value::U16(101), "cd 00 65"},
      {std::string(31, 'a'), nullptr},
      {std::string(32, 'a'), nullptr},
  };
  for (const auto& [value, hex] : cases) {
    SCOPED_TRACE(ToString(value));
    const std::vector<std::uint8_t> bytes = Encode(value);
    if (hex != nullptr) {
      EXPECT_EQ(ToHex(bytes), hex);
    } else {
      // Assumes that a case with null hex is a string. A 31-byte length still fits in the header's
      // low five bits (a0 + 1f = bf); 32 does not, so d9 is followed by a length byte.
      const std::size_t length = value.AsString()->size();
      EXPECT_EQ(bytes[0], length == 31 ? 0xbf : 0xd9);
      // With 31 characters, byte 1 is already the first letter, so only the longer form has a
      // length to check here.
      if (length == 32) {
        EXPECT_EQ(bytes[1], 0x20);
      }
    }
  }
}

// Keys ascend: 0 operation, 1 parameters, 2 error text, 3 return code, 4 additional. Absent fields
// are left out and the map header counts only those present, so an Ok without parameters is 82 and
// ends in cc c8, code 200.
TEST(ServerMessages, RepliesAndPongHaveTheShapeTheClientReads) {
  EXPECT_EQ(ToHex(Encode(PongMessage())), "81 00 65");
  EXPECT_EQ(ToHex(Encode(Reply::Ok(2).ToValue())), "82 00 02 03 cc c8");
  EXPECT_EQ(ToHex(Encode(Reply::Error(2, 306, "x").ToValue())), "83 00 02 02 a1 78 03 cd 01 32");
  Reply event = Reply::Ok(14, Map{{0, 10}, {1, Map{}}});
  // Zero still counts as set: the map header becomes 84 and 04 00 is written at the end.
  event.additional = 0;
  EXPECT_EQ(ToHex(Encode(event.ToValue())), "84 00 0e 01 82 00 0a 01 80 03 cc c8 04 00");
  Reply refused = Reply::Error(100, -1);
  EXPECT_EQ(ToHex(Encode(refused.ToValue())), "82 00 64 03 ff");
}

TEST(Extensions, RoundTripInTheServersForms) {
  // Extensions 42 to 45 (2a to 2d) hold little-endian ints, while timestamps (ff) are big-endian.
  // Flags follow a four-byte count, lowest bit first, so true, false, true is 05. The second
  // BoolArray member picks 16 bits of flags (2c) or 32 (2d). For 500 ns the timestamp stores 500
  // shifted left by two, 07 d0; negative seconds take the twelve-byte form.
  const std::pair<Value, const char*> cases[] = {
      {ExtInt{5}, "d6 2a 05 00 00 00"},
      {ExtInt{-2}, "d6 2a fe ff ff ff"},
      {IntArray{{1, -1}}, "d7 2b 01 00 00 00 ff ff ff ff"},
      {IntArray{{}}, "c7 00 2b"},
      {BoolArray{{true, false, true}, false}, "c7 06 2c 03 00 00 00 05 00"},
      {BoolArray{std::vector<bool>(17, true), true}, "d7 2d 11 00 00 00 ff ff 01 00"},
      {Timestamp{1, 0}, "d6 ff 00 00 00 01"},
      {Timestamp{1, 500}, "d7 ff 00 00 07 d0 00 00 00 01"},
      {Timestamp{-1, 0}, "c7 0c ff 00 00 00 00 ff ff ff ff ff ff ff ff"},
  };
  for (const auto& [value, hex] : cases) {
    SCOPED_TRACE(hex);
    const std::vector<std::uint8_t> bytes = Encode(value);
    EXPECT_EQ(ToHex(bytes), hex);
    DecodeResult decoded = Decode(bytes);
    ASSERT_TRUE(decoded.value) << decoded.error;
    EXPECT_EQ(*decoded.value, value) << ToString(*decoded.value);
  }
  // Seventeen flags do not fit in the 16-bit form, so encoding must throw instead of dropping the
  // last one.
  EXPECT_THROW(Encode(BoolArray{std::vector<bool>(17, true), false}), std::invalid_argument);
}

TEST(Extensions, ReadAsTheClientReadsThem) {
  // Ten bytes of extension 43 are two ints; the trailing two bytes are not a third.
  DecodeResult ints = Decode(FromHex("c7 0a 2b 01 00 00 00 02 00 00 00 ff ff"));
  ASSERT_TRUE(ints.value) << ints.error;
  EXPECT_EQ(*ints.value, Value(IntArray{{1, 2}}));
  DecodeResult flags = Decode(FromHex("c7 06 2c 03 00 00 00 05 00"));
  ASSERT_TRUE(flags.value) << flags.error;
  EXPECT_EQ(*flags.value, Value(BoolArray{{true, false, true}, false}));
}

TEST(Decoding, RefusesMalformedAndUnboundedInput) {
  // Each 91 opens an array of one element, so this is 64 arrays around a nil, the deepest nesting
  // accepted; one more 91 in front gives the refused case.
  std::string deep(64, '\x91');
  deep += '\xc0';
  const std::vector<std::uint8_t> deep64(deep.begin(), deep.end());
  std::vector<std::uint8_t> deep65 = deep64;
  deep65.insert(deep65.begin(), 0x91);

  // Each text is a fragment the error must contain, which shows that the input failed for the
  // intended reason. The dd, df and db cases claim up to 4294967295 items with almost no bytes
  // behind them and must end as truncated. A timestamp of five bytes fits none of the 4, 8 and 12
  // byte forms.
  const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
      {{}, "empty"},
      {FromHex("c1"), "malformed"},
      {FromHex("82 00 01"), "truncated"},
      {FromHex("dd ff ff ff ff"), "truncated"},
      {FromHex("df 7f ff ff ff 00"), "truncated"},
      {FromHex("db 7f ff ff ff 61"), "truncated"},
      {FromHex("c7 03 2a 01 02 03"), "extension 42"},
      {FromHex("c7 05 2c 01 00 00 00 01"), "shorter than 6"},
      {FromHex("c7 06 2c ff ff ff ff 00 00"), "negative"},
      {FromHex("c7 05 ff 00 00 00 00 00"), "timestamp"},
      {FromHex("82 00 01 00 02"), "repeated"},
      {FromHex("80 80"), "trailing"},
      {deep65, "nesting"},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(ToHex(bytes));
    DecodeResult decoded = Decode(bytes);
    EXPECT_FALSE(decoded.value);
    EXPECT_NE(decoded.error.find(expected), std::string::npos) << decoded.error;
  }
  // Together with the 65-deep case this pins the limit from both sides.
  EXPECT_TRUE(Decode(deep64).value);
}

// The width an integer was written in does not affect equality, but its kind does: 5 differs from
// both ExtInt 5 and 5.0. The request cases above depend on this.
TEST(Values, CompareByValueWhateverTheFormOrOrder) {
  EXPECT_EQ(Value::I32(5), Value(5));
  EXPECT_EQ(Value::U8(200), Value(200));
  EXPECT_NE(Value(5), Value(ExtInt{5}));
  EXPECT_NE(Value(5), Value(5.0));
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ((Map{{0, 1}, {"a", 2}}), (Map{{"a", 2}, {0, 1}}));
  EXPECT_NE((Map{{0, 1}}), (Map{{0, 1}, {1, 1}}));
  Map map{{0, "x"}};
  map.Set(Value::U8(0), "y");  // the same key by value: replaced, not added
  EXPECT_EQ(map.size(), 1U);
  EXPECT_EQ(*map.Find(0), Value("y"));
}

}  // namespace
}  // namespace stand_in
