#pragma once
// The MessagePack writer behind MessagePacker. Integers at their declared width, everything
// else with the shortest header; date-times as the timestamp extension; int and bool arrays
// as plain arrays. Nesting deeper than kMaxNesting (a table that contains itself, say) fails.
// Stateless; any thread.

#include <string>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace ostrin {

inline constexpr int kMaxNesting = 64;

class ValueWriter {
 public:
  // Appends value's form to out. On failure returns false with the reason in error; out may
  // then hold a partial write, which the caller discards.
  static bool Write(const Value& value, ByteArray& out, std::string& error);
  static bool WriteTable(const OstrinHashtable& table, ByteArray& out, std::string& error);
};

}  // namespace ostrin
