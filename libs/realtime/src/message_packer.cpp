/*
 * Turns values and tables into bytes and back through ValueWriter and ValueReader. Those report a
 * failure as false or an empty optional plus an error text; here it becomes a log line and an
 * empty or false result for the caller.
 */
#include "ostrin/log.h"
#include "ostrin/packer.h"
#include "ostrin/value_reader.h"
#include "ostrin/value_writer.h"

namespace ostrin {
namespace {

void LogSerializeFailure(std::string_view type, const std::string& reason) {
  Log(LogLevel::Exception, "Failed to serialize " + std::string(type) + " value. " + reason);
}

// Most messages fit; larger ones grow geometrically from here.
constexpr std::size_t kInitialCapacity = 256;

}  // namespace

std::optional<ByteArray> MessagePacker::Serialize(const Value& value) {
  ByteArray out;
  out.reserve(kInitialCapacity);
  std::string error;
  if (!ValueWriter::Write(value, out, error)) {
    LogSerializeFailure(ToString(value.Kind()), error);
    return std::nullopt;
  }
  return out;
}

std::optional<ByteArray> MessagePacker::Serialize(const OstrinHashtable& table) {
  ByteArray out;
  out.reserve(kInitialCapacity);
  if (!SerializeInto(table, out)) return std::nullopt;
  return out;
}

bool MessagePacker::SerializeInto(const OstrinHashtable& table, ByteArray& out) {
  // The buffer may already hold earlier data, such as a header, so only what this call appended is
  // cut off on failure and the caller's bytes stay.
  const std::size_t start = out.size();
  std::string error;
  if (!ValueWriter::WriteTable(table, out, error)) {
    out.resize(start);
    LogSerializeFailure("OstrinHashtable", error);
    return false;
  }
  return true;
}

std::optional<OstrinHashtable> MessagePacker::Deserialize(std::span<const std::uint8_t> data) {
  std::string error;
  auto table = ValueReader::ReadTable(data, error);
  // A failed read is logged and the empty optional is returned, so callers test the result.
  if (!table) Log(LogLevel::Exception, "Failed to deserialize OstrinHashtable value. " + error);
  return table;
}

}  // namespace ostrin
