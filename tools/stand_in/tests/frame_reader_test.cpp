// Reassembly of the length-prefixed frames from reads of any size.

#include <gtest/gtest.h>

#include "stand_in/frame.h"
#include "stand_in/wire_codec.h"

namespace stand_in {
namespace {

using Payloads = std::vector<std::vector<std::uint8_t>>;

// Feeds the bytes in pieces of the given sizes; returns the payloads completed after each.
std::vector<Payloads> FeedInPieces(FrameReader& reader, const std::vector<std::uint8_t>& bytes,
                                   const std::vector<std::size_t>& sizes) {
  std::vector<Payloads> after_each;
  std::size_t offset = 0;
  for (std::size_t size : sizes) {
    // Fresh for each piece, so an entry of the result holds only the payloads which that one read
    // completed.
    Payloads out;
    std::string error;
    // The sizes must not add up to more than the bytes, since subspan may not reach past the end.
    EXPECT_TRUE(reader.Feed(std::span(bytes).subspan(offset, size), out, error)) << error;
    after_each.push_back(std::move(out));
    offset += size;
  }
  return after_each;
}

TEST(FrameReader, CompletesAFrameSplitAcrossReads) {
  FrameReader reader;
  // Ten bytes: a length of 6 in four bytes, then the payload. The first cut falls inside the
  // length, the second after three of the six payload bytes.
  const auto after = FeedInPieces(reader, FromHex("06 00 00 00 82 00 01 01 a1 61"), {2, 5, 3});
  EXPECT_TRUE(after[0].empty());
  EXPECT_TRUE(after[1].empty());
  ASSERT_EQ(after[2].size(), 1U);
  EXPECT_EQ(ToHex(after[2][0]), "82 00 01 01 a1 61");
  EXPECT_EQ(reader.Pending(), 0U);
}

TEST(FrameReader, DeliversSeveralFramesOfOneReadInOrderAndSkipsEmptyOnes) {
  FrameReader reader;
  // Three frames in 20 bytes, with lengths 0, 3 and 5. The empty one yields no payload, so two
  // come out.
  const auto after = FeedInPieces(
      reader, FromHex("00 00 00 00 03 00 00 00 81 00 01 05 00 00 00 82 00 02 01 03"), {20});
  ASSERT_EQ(after[0].size(), 2U);
  EXPECT_EQ(ToHex(after[0][0]), "81 00 01");
  EXPECT_EQ(ToHex(after[0][1]), "82 00 02 01 03");
}

TEST(FrameReader, RefusesNegativeAndOversizeLengthsWithoutWaitingForThePayload) {
  // Only the length bytes are fed. Read as a signed number, ff ff ff ff is -1, and 17 is one above
  // the limit of 16.
  const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
      {FromHex("ff ff ff ff"), "less than zero"},
      {LengthField(17), "above the limit"},
  };
  for (const auto& [bytes, expected] : cases) {
    // Each case needs its own reader, because a reader that has refused once goes on refusing.
    FrameReader reader(16);
    Payloads out;
    std::string error;
    EXPECT_FALSE(reader.Feed(bytes, out, error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_FALSE(reader.Feed(FromHex("00"), out, error));  // broken for good
  }
}

TEST(FrameReader, MakeFramePrefixesTheLittleEndianLength) {
  // The length counts the payload alone: three bytes give 3, not 7.
  EXPECT_EQ(ToHex(MakeFrame(FromHex("81 00 65"))), "03 00 00 00 81 00 65");
  EXPECT_EQ(ToHex(LengthField(0x01000001)), "01 00 00 01");
}

}  // namespace
}  // namespace stand_in
