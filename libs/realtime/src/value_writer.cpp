/*
 * Turns a value or a hashtable into MessagePack bytes appended to the caller's buffer. Both entry
 * points at the bottom build a short-lived Writer over that buffer and the error string, then
 * start at depth 1. Value picks the encoding from the type the variant holds, and Value and Table
 * call each other for nested content, passing a depth one higher. A false result travels straight
 * up through every level, with the reason in the error string. Bytes appended before a failure
 * stay in the buffer, so the output is usable only when the call returned true.
 */
#include "ostrin/value_writer.h"

#include <bit>
#include <cstring>
#include <limits>

#include "ostrin/extension_codes.h"

namespace ostrin {
namespace {

class Writer {
 public:
  Writer(ByteArray& out, std::string& error) : out_(out), error_(error) {}

  bool Value(const ostrin::Value& v, int depth);
  bool Table(const OstrinHashtable& table, int depth);

 private:
  // The returned pointer is good only until the next append, because a later resize may move the
  // buffer. Callers fill the n bytes at once.
  std::uint8_t* Grow(std::size_t n) {
    const std::size_t at = out_.size();
    out_.resize(at + n);
    return out_.data() + at;
  }
  void Byte(std::uint8_t b) { out_.push_back(b); }
  template <class T>
  void Tagged(std::uint8_t tag, T v) {
    std::uint8_t* p = Grow(1 + sizeof(T));
    p[0] = tag;
    // The bits are viewed as an unsigned integer of the same width so that floats can be shifted
    // too. The loop then stores the highest byte first: tag 0xcd with 0x1234 appends cd 12 34.
    auto u = std::bit_cast<std::make_unsigned_t<
        std::conditional_t<std::is_floating_point_v<T>,
                           std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      p[1 + i] = static_cast<std::uint8_t>(u >> (8 * (sizeof(T) - 1 - i)));
    }
  }
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  // Header of the shortest form for a count: fix (up to fix_max), then 8, 16 or 32 bits.
  // A fix_max of -1 means the family has no fix form.
  bool Header(std::size_t count, std::uint8_t fix_base, int fix_max, int tag8, std::uint8_t tag16,
              std::uint8_t tag32, const char* what) {
    // The count is OR-ed into the low bits of fix_base, which are zero. A string of 20 bytes gets
    // the single byte b4, one of 40 bytes gets d9 28, and an array of 16, having no 8-bit form,
    // gets dc 00 10.
    if (fix_max >= 0 && count <= static_cast<std::size_t>(fix_max)) {
      Byte(static_cast<std::uint8_t>(fix_base | count));
    } else if (tag8 >= 0 && count <= 0xff) {
      Tagged(static_cast<std::uint8_t>(tag8), static_cast<std::uint8_t>(count));
    } else if (count <= 0xffff) {
      Tagged(tag16, static_cast<std::uint16_t>(count));
    } else if (count <= 0xffffffffULL) {
      Tagged(tag32, static_cast<std::uint32_t>(count));
    } else {
      return Fail(std::string(what) + " too long to pack");
    }
    return true;
  }
  bool ArrayHeader(std::size_t n) { return Header(n, 0x90, 15, -1, 0xdc, 0xdd, "array"); }
  bool Raw(const void* data, std::size_t n) {
    if (n) std::memcpy(Grow(n), data, n);
    return true;
  }
  bool Time(const DateTime& t);
  bool Nested(int depth) {
    // The outermost container has depth 1, so exactly kMaxNesting levels pass. Containers check
    // this before writing their header, which also bounds the recursion.
    if (depth > kMaxNesting) {
      error_ = "nesting deeper than " + std::to_string(kMaxNesting) + " levels";
      return false;
    }
    return true;
  }

  ByteArray& out_;
  std::string& error_;
};

bool Writer::Time(const DateTime& t) {
  if (t.nanoseconds >= 1'000'000'000u) return Fail("date-time nanoseconds out of range");
  const auto ext = static_cast<std::uint8_t>(ExtensionCodes::Timestamp);
  // Negative seconds have their top bits set after the cast, so they take the 12-byte form below.
  // Nanoseconds under 1,000,000,000 fit in 30 bits, which leaves the low 34 bits for the seconds.
  if ((static_cast<std::uint64_t>(t.seconds) >> 34) == 0) {
    const std::uint64_t data =
        (static_cast<std::uint64_t>(t.nanoseconds) << 34) | static_cast<std::uint64_t>(t.seconds);
    // Only zero nanoseconds with seconds below 2^32 fit in four bytes. Second 1 with 0 ns gives 1
    // and the short form; with 1 ns it gives 2^34 + 1 and needs eight.
    if ((data & 0xffffffff00000000ULL) == 0) {
      Byte(0xd6);
      Tagged(ext, static_cast<std::uint32_t>(data));
    } else {
      Byte(0xd7);
      Tagged(ext, data);
    }
  } else {
    Byte(0xc7);
    // The payload length: four bytes of nanoseconds, then eight of seconds.
    Byte(12);
    Tagged(ext, t.nanoseconds);
    std::uint8_t* p = Grow(8);
    for (int i = 0; i < 8; ++i) {
      p[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(t.seconds) >> (56 - 8 * i));
    }
  }
  return true;
}

bool Writer::Table(const OstrinHashtable& table, int depth) {
  if (!Nested(depth)) return false;
  // The entry count goes out before the entries, so each iteration must write exactly one key and
  // one value.
  if (!Header(table.Size(), 0x80, 15, -1, 0xde, 0xdf, "map")) return false;
  for (const auto& [key, value] : table) {
    if (!Value(key, depth + 1) || !Value(value, depth + 1)) return false;
  }
  return true;
}

bool Writer::Value(const ostrin::Value& v, int depth) {
  return std::visit(
      [&](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          Byte(0xc0);
        } else if constexpr (std::is_same_v<T, bool>) {
          Byte(x ? 0xc3 : 0xc2);
        } else if constexpr (std::is_same_v<T, char16_t>) {
          // A character takes the shortest unsigned form of its code.
          if (x <= 0x7f) {
            Byte(static_cast<std::uint8_t>(x));
          } else if (x <= 0xff) {
            Tagged(0xcc, static_cast<std::uint8_t>(x));
          } else {
            Tagged(0xcd, static_cast<std::uint16_t>(x));
          }
        } else if constexpr (std::is_same_v<T, std::int8_t>) {
          // Integers keep the width of their type instead of shrinking to the value: an int32 of 5
          // is written as d2 00 00 00 05, an int8 of 5 as d0 05.
          Tagged(0xd0, x);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
          Tagged(0xcc, x);
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
          Tagged(0xd1, x);
        } else if constexpr (std::is_same_v<T, std::uint16_t>) {
          Tagged(0xcd, x);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          Tagged(0xd2, x);
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
          Tagged(0xce, x);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          Tagged(0xd3, x);
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          Tagged(0xcf, x);
        } else if constexpr (std::is_same_v<T, float>) {
          Tagged(0xca, x);
        } else if constexpr (std::is_same_v<T, double>) {
          Tagged(0xcb, x);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          return Time(x);
        } else if constexpr (std::is_same_v<T, Text>) {
          return Header(x.size(), 0xa0, 31, 0xd9, 0xda, 0xdb, "string") && Raw(x.data(), x.size());
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const ByteArray>>) {
          return Header(x->size(), 0, -1, 0xc4, 0xc5, 0xc6, "byte array") &&
                 Raw(x->data(), x->size());
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          if (!Nested(depth) || !ArrayHeader(x.size())) return false;
          for (const ostrin::Value& e : x) {
            if (!Value(e, depth + 1)) return false;
          }
        } else if constexpr (std::is_same_v<T, std::shared_ptr<OstrinHashtable>>) {
          return Table(*x, depth);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const IntArray>>) {
          if (!Nested(depth) || !ArrayHeader(x->size())) return false;
          for (std::int32_t e : *x) Tagged(0xd2, e);
        } else {
          // Whatever type no branch above names lands here and is written as an array of booleans,
          // so a new variant type needs its own branch before this one.
          if (!Nested(depth) || !ArrayHeader(x->size())) return false;
          for (bool e : *x) Byte(e ? 0xc3 : 0xc2);
        }
        return true;
      },
      v.Data());
}

}  // namespace

bool ValueWriter::Write(const Value& value, ByteArray& out, std::string& error) {
  return Writer(out, error).Value(value, 1);
}

bool ValueWriter::WriteTable(const OstrinHashtable& table, ByteArray& out, std::string& error) {
  return Writer(out, error).Table(table, 1);
}

}  // namespace ostrin
