// Fuzzes the MessagePack reader: any input either fails cleanly or gives a table that the
// writer packs and the reader reads back; after one such round the bytes are a fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ostrin/log.h"
#include "ostrin/value_reader.h"
#include "ostrin/value_writer.h"

namespace {

ostrin::ByteArray Pack(const ostrin::OstrinHashtable& table) {
  ostrin::ByteArray out;
  std::string error;
  // Whatever the reader accepted is within the nesting limit, so it always packs.
  if (!ostrin::ValueWriter::WriteTable(table, out, error)) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ostrin::SetLogSink([](ostrin::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto table = ostrin::ValueReader::ReadTable({data, size}, error);
  if (!table) {
    if (error.empty()) std::abort();  // every failure says why
    return 0;
  }
  const ostrin::ByteArray first = Pack(*table);
  auto again = ostrin::ValueReader::ReadTable(first, error);
  // Int and bool arrays come back as object arrays, which may make two keys equal.
  if (!again) {
    if (error.find("duplicate key") == std::string::npos) std::abort();
    return 0;
  }
  const ostrin::ByteArray second = Pack(*again);
  auto third = ostrin::ValueReader::ReadTable(second, error);
  if (!third || Pack(*third) != second) std::abort();
  return 0;
}
