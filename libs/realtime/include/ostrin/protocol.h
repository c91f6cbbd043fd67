#pragma once
// Message framing of the real-time connection. Each message travels as a 4-byte little-endian
// signed length L followed by L bytes of MessagePack payload (one map); frames follow each
// other with no separator. Incoming bytes arrive in pieces of any size and are reassembled.
//
// Bounded input: a negative length or one above kMaxFrameLength is a protocol violation
// (the connection ends with ExceptionOnReceive). A length of 0 delivers nothing. Payload
// storage grows with the bytes that actually arrive, not with the announced length.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "ostrin/hashtable.h"
#include "ostrin/packer.h"

namespace ostrin {

inline constexpr std::int32_t kMaxFrameLength = 16 * 1024 * 1024;

// The outcome of handling received bytes: accepted, or the protocol violation that ends the
// connection (the socket reports it as ExceptionOnReceive).
class ReceiveResult {
 public:
  static ReceiveResult Ok() { return ReceiveResult(); }
  static ReceiveResult Violation(std::string message) {
    ReceiveResult r;
    r.failed_ = true;
    r.error_ = std::move(message);
    return r;
  }
  bool IsOk() const { return !failed_; }
  const std::string& Error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

class IProtocol {
 public:
  // Receive thread. Called once per complete payload, in arrival order; the payload is valid
  // only during the call. A violation stops reassembly and ends the connection.
  using MessageArrivedHandler = std::function<ReceiveResult(std::span<const std::uint8_t>)>;

  virtual ~IProtocol() = default;
  // Set before the socket connects.
  virtual void SetMessageArrived(MessageArrivedHandler handler) = 0;
  // Receive thread. Consumes every byte of data; complete payloads are delivered during the
  // call. After a violation every later call reports the same violation.
  virtual ReceiveResult DataReceived(std::span<const std::uint8_t> data) = 0;
  // Any thread. The packer's table, or nullopt (logged by the packer).
  virtual std::optional<OstrinHashtable> Deserialize(std::span<const std::uint8_t> payload) = 0;
  // Any thread. The whole frame (length and payload), or nullopt when packing failed.
  virtual std::optional<ByteArray> Serialize(const OstrinHashtable& message) = 0;
};

class OstrinProtocol final : public IProtocol {
 public:
  // The packer must outlive the protocol.
  explicit OstrinProtocol(IPacker& packer);

  void SetMessageArrived(MessageArrivedHandler handler) override;
  ReceiveResult DataReceived(std::span<const std::uint8_t> data) override;
  std::optional<OstrinHashtable> Deserialize(std::span<const std::uint8_t> payload) override;
  std::optional<ByteArray> Serialize(const OstrinHashtable& message) override;

 private:
  ReceiveResult Fail(std::string message);

  IPacker& packer_;
  MessageArrivedHandler message_arrived_;
  std::uint8_t length_buffer_[4] = {};
  std::size_t length_received_ = 0;
  bool reading_payload_ = false;
  std::size_t payload_length_ = 0;
  ByteArray data_buffer_;
  std::optional<std::string> violation_;
};

}  // namespace ostrin
