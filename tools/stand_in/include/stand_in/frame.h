#pragma once
// Framing of the real-time wire: each message is a 4-byte little-endian signed length followed
// by that many bytes of MessagePack.
//
// FrameReader reassembles payloads from reads of any size. Not thread-safe: one reader per
// connection, used by the thread that reads it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stand_in {

inline constexpr std::size_t kDefaultMaxPayload = 16 * 1024 * 1024;

// The frame for one payload.
std::vector<std::uint8_t> MakeFrame(std::span<const std::uint8_t> payload);
// A bare length field, for faults that announce a length and send something else.
std::vector<std::uint8_t> LengthField(std::int32_t length);

class FrameReader {
 public:
  explicit FrameReader(std::size_t max_payload = kDefaultMaxPayload) : max_payload_(max_payload) {}

  // Consumes bytes and appends every payload completed by them to out, in order. A length of 0
  // yields nothing. Returns false, with error set, on a negative length or one above the limit;
  // the reader is then broken and the connection must end.
  bool Feed(std::span<const std::uint8_t> bytes, std::vector<std::vector<std::uint8_t>>& out,
            std::string& error);

  // Bytes of an unfinished frame (length field or payload) held so far.
  std::size_t Pending() const { return length_filled_ + payload_.size(); }

 private:
  std::size_t max_payload_;
  std::uint8_t length_bytes_[4] = {};
  std::size_t length_filled_ = 0;
  bool in_payload_ = false;
  std::size_t expected_ = 0;
  std::vector<std::uint8_t> payload_;
  bool broken_ = false;
};

}  // namespace stand_in
