#pragma once
// The MessagePack reader behind MessagePacker. Every format maps to the kind it names
// (positive fixint and uint8 to byte, negative fixint and int8 to sbyte, ...), maps become
// tables, arrays object arrays, extensions 42 to 45 the server's int, int array and bool
// arrays, extension -1 a date-time.
//
// Bounded: nesting deeper than kMaxNesting, a count larger than the bytes that remain, a
// repeated key, an unknown extension and a truncated input fail without allocating for the
// announced size. Memory grows with the bytes read, never with the counts claimed: containers
// grow as their elements arrive, and empty strings and arrays share one instance, so the peak
// is a small constant times the input (an empty table, one byte on the wire, is the dearest
// value). The values of one message are allocated from one MessageArena (message_arena.h).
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
