#pragma once
// Turning messages into MessagePack bytes and back.
//
// IPacker is the peer's coder. MessagePacker writes integers at their declared width and
// everything else in its shortest form, and reads every format back into the kind it names
// (see docs/realtime/wire.md). Failures are logged (exception level) and give no value.
//
// Any thread: MessagePacker has no state, so the frame loop, the keep-alive thread and the
// receive thread may use one instance at the same time.

#include <cstdint>
#include <optional>
#include <span>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace ostrin {

class IPacker {
 public:
  virtual ~IPacker() = default;
  // The MessagePack form of value; nullopt (logged) when it cannot be packed.
  virtual std::optional<ByteArray> Serialize(const Value& value) = 0;
  virtual std::optional<ByteArray> Serialize(const OstrinHashtable& table) = 0;
  // Appends the MessagePack form of table to out; false (logged) when it cannot be packed,
  // and out is then left as it was.
  virtual bool SerializeInto(const OstrinHashtable& table, ByteArray& out) = 0;
  // The table data starts with; nullopt (logged) when data does not start with one
  // well-formed map. Bytes after the map are ignored.
  virtual std::optional<OstrinHashtable> Deserialize(std::span<const std::uint8_t> data) = 0;
};

class MessagePacker final : public IPacker {
 public:
  std::optional<ByteArray> Serialize(const Value& value) override;
  std::optional<ByteArray> Serialize(const OstrinHashtable& table) override;
  bool SerializeInto(const OstrinHashtable& table, ByteArray& out) override;
  std::optional<OstrinHashtable> Deserialize(std::span<const std::uint8_t> data) override;
};

}  // namespace ostrin
