/*
 * Converts between payloads and a byte stream in which each payload follows its length, a 4-byte
 * little-endian number. FrameReader keeps its position between calls to Feed, so the stream may be
 * split at any byte, even inside a length. Each stream needs its own reader, and after a bad
 * length the reader refuses all further input because the next frame's start is unknown.
 */
#include "stand_in/frame.h"

#include <algorithm>

namespace stand_in {

// Lowest byte first: 300 is 0x12c and becomes 2c 01 00 00.
std::vector<std::uint8_t> LengthField(std::int32_t length) {
  const auto v = static_cast<std::uint32_t>(length);
  return {static_cast<std::uint8_t>(v & 0xff), static_cast<std::uint8_t>((v >> 8) & 0xff),
          static_cast<std::uint8_t>((v >> 16) & 0xff), static_cast<std::uint8_t>(v >> 24)};
}

std::vector<std::uint8_t> MakeFrame(std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> frame = LengthField(static_cast<std::int32_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

// Appends to out and never clears it. Frames completed before a bad length in the same call stay
// in out even though the result is false.
bool FrameReader::Feed(std::span<const std::uint8_t> bytes,
                       std::vector<std::vector<std::uint8_t>>& out, std::string& error) {
  if (broken_) {
    error = "frame reader already failed";
    return false;
  }
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    if (!in_payload_) {
      // Takes only the length bytes still missing: after 3 of 4 have arrived, one more is read and
      // the rest is left for the payload.
      const std::size_t n = std::min<std::size_t>(4 - length_filled_, bytes.size() - offset);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), n,
                  length_bytes_ + length_filled_);
      length_filled_ += n;
      offset += n;
      if (length_filled_ < 4) break;
      length_filled_ = 0;
      const auto length =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(length_bytes_[0]) |
                                    (static_cast<std::uint32_t>(length_bytes_[1]) << 8) |
                                    (static_cast<std::uint32_t>(length_bytes_[2]) << 16) |
                                    (static_cast<std::uint32_t>(length_bytes_[3]) << 24));
      // The top bit makes the number negative, so ff ff ff ff reads as -1 and is stopped before
      // the conversion to size_t could make it huge.
      if (length < 0) {
        broken_ = true;
        error = "Message length is less than zero";
        return false;
      }
      if (static_cast<std::size_t>(length) > max_payload_) {
        broken_ = true;
        error = "message length " + std::to_string(length) + " above the limit of " +
                std::to_string(max_payload_);
        return false;
      }
      // An empty frame has no payload to wait for and is skipped without an entry in out.
      if (length == 0) continue;
      in_payload_ = true;
      expected_ = static_cast<std::size_t>(length);
      payload_.clear();
      continue;
    }
    // Grow the payload with the bytes that arrive, never by the announced length up front.
    const std::size_t n = std::min(expected_ - payload_.size(), bytes.size() - offset);
    payload_.insert(payload_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                    bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
    offset += n;
    if (payload_.size() == expected_) {
      out.push_back(std::move(payload_));
      // A moved-from vector has no guaranteed content, so it is replaced by an empty one.
      payload_ = {};
      in_payload_ = false;
    }
  }
  return true;
}

}  // namespace stand_in
