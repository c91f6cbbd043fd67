/*
 * Feeds length-prefixed byte streams to OstrinProtocol and checks which payloads come out, at
 * which read, and which input ends the stream. On the wire a frame is a four-byte little-endian
 * length followed by that many bytes of MessagePack. Feed drives a new protocol with hex chunks
 * and stops at the first violation, so the table tests compare only its recorded results. The
 * large-frame and serialize tests use the protocol directly, since they need whole frames built by
 * Serialize.
 */
#include "ostrin/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex.h"
#include "log_capture.h"

namespace ostrin {
namespace {

using testing::Hex;
using testing::ToHex;

struct Delivery {
  std::string payload;
  std::size_t during_chunk;
};

// Feeds chunks in order and records each payload with the chunk that completed it.
struct Feed {
  std::vector<Delivery> delivered;
  std::string violation;
  // Stays 0 when nothing was violated, so it means something only while violation is non-empty.
  std::size_t violation_chunk = 0;

  Feed(const std::vector<std::string>& chunks, ReceiveResult handler_result = ReceiveResult::Ok()) {
    MessagePacker packer;
    OstrinProtocol protocol(packer);
    // Declared outside the loop because the handler captures it by reference and reads the index
    // of the read being processed at that moment.
    std::size_t chunk = 0;
    protocol.SetMessageArrived([&](std::span<const std::uint8_t> payload) {
      delivered.push_back({ToHex(payload), chunk});
      return handler_result;
    });
    for (; chunk < chunks.size(); ++chunk) {
      const ByteArray bytes = Hex(chunks[chunk]);
      ReceiveResult r = protocol.DataReceived(bytes);
      if (!r.IsOk()) {
        violation = r.Error();
        violation_chunk = chunk;
        // Once broken, the protocol stays broken.
        EXPECT_FALSE(protocol.DataReceived(Hex("01 00 00 00 80")).IsOk());
        return;
      }
    }
  }
};

TEST(OstrinProtocol, ReassemblesFramesAcrossReadsOfAnySize) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<Delivery> expected;
  };
  const std::string frame = "06 00 00 00 82 00 01 01 a1 61";
  const std::string payload = "82 00 01 01 a1 61";
  // In the first case the length 6 is complete only in chunk 1, which also brings three payload
  // bytes; the other three come in chunk 2, so the delivery is recorded there.
  const Case cases[] = {
      {"three reads of 2, 5 and 3 bytes", {"06 00", "00 00 82 00 01", "01 a1 61"}, {{payload, 2}}},
      {"two frames of 7 and 8 bytes in one read",
       {"03 00 00 00 81 00 01 04 00 00 00 81 00 a1 61"},
       {{"81 00 01", 0}, {"81 00 a1 61", 0}}},
      {"a zero length delivers nothing", {"00 00 00 00 " + frame}, {{payload, 0}}},
      {"the length field split byte by byte",
       {"06", "00", "00", "00 82 00 01 01 a1 61"},
       {{payload, 3}}},
      {"a frame and the start of the next",
       {frame + " 06 00", "00 00 " + payload},
       {{payload, 0}, {payload, 1}}},
      {"nothing but a partial length", {"06 00 00"}, {}},
  };
  for (const Case& c : cases) {
    Feed feed(c.chunks);
    EXPECT_TRUE(feed.violation.empty()) << c.name << ": " << feed.violation;
    // Fatal, because the loop below indexes delivered by the expected count.
    ASSERT_EQ(feed.delivered.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(feed.delivered[i].payload, c.expected[i].payload) << c.name;
      EXPECT_EQ(feed.delivered[i].during_chunk, c.expected[i].during_chunk) << c.name;
    }
  }
}

TEST(OstrinProtocol, BadLengthsAreViolations) {
  struct Case {
    std::vector<std::string> chunks;
    std::string error;
  };
  // Read as a signed little-endian int, ff ff ff ff is -1 and 00 00 00 80 is the lowest value. 01
  // 00 00 01 is 0x01000001, one above the limit.
  const Case cases[] = {
      {{"ff ff ff ff"}, "Message length is less than zero"},
      {{"00 00 00 80"}, "Message length is less than zero"},
      {{"01 00 00 01"}, "Message length 16777217 exceeds the limit of 16777216 bytes"},
      {{"03 00 00 00 81 00 01", "ff", "ff ff ff"}, "Message length is less than zero"},
  };
  for (const Case& c : cases) {
    Feed feed(c.chunks);
    EXPECT_EQ(feed.violation, c.error);
    // The rejection comes with the fourth length byte, before any payload. In the last case a good
    // frame is followed by a length split over two reads, so chunk 2 is the one that fails.
    EXPECT_EQ(feed.violation_chunk, c.chunks.size() - 1);
  }
}

TEST(OstrinProtocol, LargeFramesUpToTheLimitAreAcceptedWithoutAllocatingAhead) {
  // Announcing the largest length is fine; storage follows the bytes that come.
  Feed announced({"00 00 00 01", "81 00"});
  EXPECT_TRUE(announced.violation.empty());
  EXPECT_TRUE(announced.delivered.empty());

  MessagePacker packer;
  OstrinProtocol protocol(packer);
  const OstrinHashtable big{{Value::Byte(0), Value::Bytes(ByteArray(20000, 7))}};
  auto frame = protocol.Serialize(big);
  ASSERT_TRUE(frame);
  std::vector<OstrinHashtable> got;
  protocol.SetMessageArrived([&](std::span<const std::uint8_t> payload) {
    got.push_back(*protocol.Deserialize(payload));
    return ReceiveResult::Ok();
  });
  // The frame holds more than 20000 bytes, so it takes over 625 reads of 32 bytes, and the last
  // one is cut to what remains.
  for (std::size_t at = 0; at < frame->size(); at += 32) {
    const std::size_t n = std::min<std::size_t>(32, frame->size() - at);
    ASSERT_TRUE(protocol.DataReceived(std::span(frame->data() + at, n)).IsOk());
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], big);
}

TEST(OstrinProtocol, AViolationOfTheHandlerStopsReassembly) {
  Feed feed({"01 00 00 00 80 01 00 00 00 80"}, ReceiveResult::Violation("not a message"));
  EXPECT_EQ(feed.violation, "not a message");
  // Feed records a payload before returning the handler's result, so the rejected first frame
  // counts and the second, in the same read, must not.
  EXPECT_EQ(feed.delivered.size(), 1u);
}

TEST(OstrinProtocol, SerializePrefixesTheLittleEndianLength) {
  MessagePacker packer;
  OstrinProtocol protocol(packer);
  auto frame = protocol.Serialize({{Value::Int(0), Value::Byte(39)}});
  ASSERT_TRUE(frame);
  // The prefix counts the payload only: 1 byte for the map, 5 for the int key and 2 for the byte
  // value make 8.
  EXPECT_EQ(ToHex(*frame), "08 00 00 00 81 d2 00 00 00 00 cc 27");

  auto loop = std::make_shared<OstrinHashtable>();
  loop->Set(1, Value(loop));
  testing::LogCapture log;
  EXPECT_FALSE(protocol.Serialize(*loop));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Failed to serialize"));
  // The table holds a shared pointer to itself; clearing it breaks the cycle so that it can be
  // freed.
  loop->Clear();
}

}  // namespace
}  // namespace ostrin
