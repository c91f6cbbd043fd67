/*
 * Splits a byte stream into frames, each a 4-byte little-endian length followed by its payload,
 * and builds such frames for sending. DataReceived keeps its position between calls, so chunks may
 * end anywhere, and hands each complete payload to the message handler. Packing and unpacking of
 * the payload are left to the packer.
 */
#include "ostrin/protocol.h"

#include <algorithm>
#include <cstring>

#include "ostrin/log.h"

namespace ostrin {
namespace {

// Payload storage above this is released after its frame, so one large frame does not pin
// its memory for the rest of the connection.
constexpr std::size_t kKeptBufferCapacity = 64 * 1024;

}  // namespace

OstrinProtocol::OstrinProtocol(IPacker& packer) : packer_(packer) {}

void OstrinProtocol::SetMessageArrived(MessageArrivedHandler handler) {
  message_arrived_ = std::move(handler);
}

// The violation is remembered because the stream position can no longer be relied on; later
// DataReceived calls return the same error.
ReceiveResult OstrinProtocol::Fail(std::string message) {
  violation_ = message;
  return ReceiveResult::Violation(std::move(message));
}

ReceiveResult OstrinProtocol::DataReceived(std::span<const std::uint8_t> data) {
  if (violation_) return ReceiveResult::Violation(*violation_);
  std::size_t at = 0;
  while (at < data.size()) {
    const std::size_t left = data.size() - at;
    if (!reading_payload_) {
      // A header may be split: with 3 bytes already held, only 1 is taken here and the rest of the
      // chunk is payload.
      const std::size_t n = std::min(4 - length_received_, left);
      std::memcpy(length_buffer_ + length_received_, data.data() + at, n);
      length_received_ += n;
      at += n;
      if (length_received_ < 4) continue;
      length_received_ = 0;
      // The bytes 2C 01 00 00 give 300. A set top bit gives a negative length, which is rejected
      // below.
      const auto length =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(length_buffer_[0]) |
                                    (static_cast<std::uint32_t>(length_buffer_[1]) << 8) |
                                    (static_cast<std::uint32_t>(length_buffer_[2]) << 16) |
                                    (static_cast<std::uint32_t>(length_buffer_[3]) << 24));
      if (length < 0) return Fail("Message length is less than zero");
      if (length > kMaxFrameLength) {
        return Fail("Message length " + std::to_string(length) + " exceeds the limit of " +
                    std::to_string(kMaxFrameLength) + " bytes");
      }
      // A zero length carries no payload, so the next header follows and the handler is not
      // called.
      if (length > 0) {
        reading_payload_ = true;
        payload_length_ = static_cast<std::size_t>(length);
      }
      continue;
    }
    const std::size_t n = std::min(payload_length_ - data_buffer_.size(), left);
    std::span<const std::uint8_t> payload;
    if (data_buffer_.empty() && n == payload_length_) {
      payload = data.subspan(at, n);  // the whole payload is in this chunk: no copy
    } else {
      data_buffer_.insert(data_buffer_.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                          data.begin() + static_cast<std::ptrdiff_t>(at + n));
      if (data_buffer_.size() == payload_length_) payload = data_buffer_;
    }
    at += n;
    // A payload has at least one byte, so an empty span means that more data is needed.
    if (payload.empty()) continue;
    reading_payload_ = false;
    ReceiveResult result = message_arrived_ ? message_arrived_(payload) : ReceiveResult::Ok();
    // Cleared only after the handler returns, because payload may point into this buffer.
    data_buffer_.clear();
    if (data_buffer_.capacity() > kKeptBufferCapacity) ByteArray().swap(data_buffer_);
    if (!result.IsOk()) return Fail(result.Error());
  }
  return ReceiveResult::Ok();
}

std::optional<OstrinHashtable> OstrinProtocol::Deserialize(std::span<const std::uint8_t> payload) {
  return packer_.Deserialize(payload);
}

// Reserves four bytes, lets the packer append after them, then fills in the length, so the payload
// is not moved. Returns nullopt when packing fails or the payload is over the limit.
std::optional<ByteArray> OstrinProtocol::Serialize(const OstrinHashtable& message) {
  ByteArray frame;
  frame.reserve(256);
  frame.resize(4);
  if (!packer_.SerializeInto(message, frame)) return std::nullopt;
  const std::size_t length = frame.size() - 4;
  if (length > static_cast<std::size_t>(kMaxFrameLength)) {
    Log(LogLevel::Error, "Message of " + std::to_string(length) + " bytes exceeds the limit of " +
                             std::to_string(kMaxFrameLength) + " bytes; not sent");
    return std::nullopt;
  }
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(length >> (8 * i));
  return frame;
}

}  // namespace ostrin
