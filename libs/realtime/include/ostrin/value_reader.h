#pragma once
// The MessagePack reader behind MessagePacker. Every format maps to the kind it names
// (positive fixint and uint8 to byte, negative fixint and int8 to sbyte, ...), maps become
// tables, arrays object arrays, extensions 42 to 45 the server's int, int array and bool
// arrays, extension -1 a date-time.
//
// Bounded: nesting deeper than kMaxNesting, a count larger than the bytes that remain (with the
// elements the open containers still owe), a repeated key, an unknown extension and a truncated
// input fail without allocating for the announced size. A decode never takes more than
// kMaxBytesPerInputByte bytes per input byte: an input whose values would need more (runs of
// empty tables, the dearest value per byte) fails instead, which the peer reports as a protocol
// error. The values of one message are allocated from one MessageArena (message_arena.h).
// Stateless; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "ostrin/value_writer.h"

namespace ostrin {

class ValueReader {
 public:
  // The decode's memory budget (arena blocks, hash indexes and byte arrays): this many bytes
  // per input byte, plus a fixed allowance so that short messages of dense shapes (a deep
  // nesting of one-element arrays) still read.
  static constexpr std::size_t kMaxBytesPerInputByte = 32;
  static constexpr std::size_t kBudgetAllowance = 4096;

  // The map at the start of data (anything else there fails). Bytes after it are ignored;
  // consumed, when given, receives the map's length.
  static std::optional<OstrinHashtable> ReadTable(std::span<const std::uint8_t> data,
                                                  std::string& error,
                                                  std::size_t* consumed = nullptr);
  // Any one value at the start of data.
  static std::optional<Value> ReadValue(std::span<const std::uint8_t> data, std::string& error,
                                        std::size_t* consumed = nullptr);

 private:
  class Impl;
};

}  // namespace ostrin
