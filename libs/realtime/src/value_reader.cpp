#include "ostrin/value_reader.h"

#include <bit>
#include <cstring>

#include "ostrin/extension_codes.h"

namespace ostrin {
namespace {

class Reader {
 public:
  Reader(std::span<const std::uint8_t> data, std::string& error)
      : p_(data.data()), end_(data.data() + data.size()), begin_(data.data()), error_(error) {}

  std::optional<Value> ReadValue(int depth);
  std::optional<OstrinHashtable> ReadTable(int depth);
  std::size_t Consumed() const { return static_cast<std::size_t>(p_ - begin_); }

 private:
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
  bool Fail(std::string message) {
    if (error_.empty()) {
      error_ = std::move(message) + " at offset " + std::to_string(Consumed());
    }
    return false;
  }
  bool Need(std::size_t n) { return n <= Left() || Fail("truncated input"); }
  template <class T>
  bool Big(T& out) {
    if (!Need(sizeof(T))) return false;
    std::make_unsigned_t<std::conditional_t<
        std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>,
        T>>
        u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<decltype(u)>((u << 8) | p_[i]);
    p_ += sizeof(T);
    out = std::bit_cast<T>(u);
    return true;
  }
  template <class T>
  std::optional<Value> Number() {
    T v;
    if (!Big(v)) return std::nullopt;
    return Value(v);
  }
  // The count of a container or the length of a str, bin or ext, after its tag byte.
  bool Length(int bytes, std::size_t& out) {
    if (bytes == 1) {
      std::uint8_t v;
      if (!Big(v)) return false;
      out = v;
    } else if (bytes == 2) {
      std::uint16_t v;
      if (!Big(v)) return false;
      out = v;
    } else {
      std::uint32_t v;
      if (!Big(v)) return false;
      out = v;
    }
    return true;
  }
  bool Nested(int depth) {
    return depth <= kMaxNesting ||
           Fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
  }
  std::optional<Value> String(std::size_t n) {
    if (!Need(n)) return std::nullopt;
    Value v(std::string_view(reinterpret_cast<const char*>(p_), n));
    p_ += n;
    return v;
  }
  std::optional<Value> Binary(std::size_t n) {
    if (!Need(n)) return std::nullopt;
    Value v = Value::Bytes(ByteArray(p_, p_ + n));
    p_ += n;
    return v;
  }
  std::optional<Value> Array(std::size_t n, int depth);
  std::optional<OstrinHashtable> Map(std::size_t n, int depth);
  std::optional<Value> Extension(std::size_t n);

  const std::uint8_t* p_;
  const std::uint8_t* end_;
  const std::uint8_t* begin_;
  std::string& error_;
};

std::int32_t LittleInt32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

std::optional<Value> Reader::Array(std::size_t n, int depth) {
  if (!Nested(depth)) return std::nullopt;
  // Every element takes at least one byte.
  if (n > Left()) {
    Fail("array count " + std::to_string(n) + " exceeds the remaining input");
    return std::nullopt;
  }
  ObjectArray items;
  items.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto item = ReadValue(depth + 1);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return Value::Array(std::move(items));
}

std::optional<OstrinHashtable> Reader::Map(std::size_t n, int depth) {
  if (!Nested(depth)) return std::nullopt;
  // Every entry takes at least two bytes.
  if (n > Left() / 2) {
    Fail("map count " + std::to_string(n) + " exceeds the remaining input");
    return std::nullopt;
  }
  OstrinHashtable table(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto key = ReadValue(depth + 1);
    if (!key) return std::nullopt;
    auto value = ReadValue(depth + 1);
    if (!value) return std::nullopt;
    if (!table.Add(*key, std::move(*value))) {
      Fail("duplicate key " + key->ToString());
      return std::nullopt;
    }
  }
  return table;
}

std::optional<Value> Reader::Extension(std::size_t n) {
  std::int8_t type;
  if (!Big(type) || !Need(n)) return std::nullopt;
  const std::uint8_t* payload = p_;
  p_ += n;
  const auto fail = [&](const std::string& why) -> std::optional<Value> {
    Fail("extension " + std::to_string(type) + ": " + why);
    return std::nullopt;
  };
  switch (type) {
    case ExtensionCodes::Int:
      if (n < 4) return fail("payload shorter than 4 bytes");
      return Value(LittleInt32(payload));
    case ExtensionCodes::IntArray: {
      IntArray items(n / 4);
      for (std::size_t i = 0; i < items.size(); ++i) items[i] = LittleInt32(payload + 4 * i);
      return Value::Ints(std::move(items));
    }
    case ExtensionCodes::BoolArray16:
    case ExtensionCodes::BoolArray32: {
      if (n < 6) return fail("payload shorter than 6 bytes");
      const std::int32_t count = LittleInt32(payload);
      const std::int32_t capacity = type == ExtensionCodes::BoolArray16 ? 16 : 32;
      if (count < 0) return fail("negative count");
      if (count > capacity) return fail("count " + std::to_string(count) + " above " +
                                        std::to_string(capacity) + " flags");
      // Type 45 carries 32 flag bits when its payload has them; a 16-bit word widens with its
      // sign, as both types read it.
      std::uint32_t word;
      if (type == ExtensionCodes::BoolArray32 && n >= 8) {
        word = static_cast<std::uint32_t>(LittleInt32(payload + 4));
      } else {
        const auto half = static_cast<std::int16_t>(payload[4] | (payload[5] << 8));
        word = static_cast<std::uint32_t>(static_cast<std::int32_t>(half));
      }
      BoolArray flags(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) flags[i] = ((word >> i) & 1u) != 0;
      return Value::Bools(std::move(flags));
    }
    case ExtensionCodes::Timestamp: {
      DateTime t;
      if (n == 4) {
        std::uint32_t s = 0;
        for (int i = 0; i < 4; ++i) s = (s << 8) | payload[i];
        t.seconds = s;
      } else if (n == 8) {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | payload[i];
        t.nanoseconds = static_cast<std::uint32_t>(v >> 34);
        t.seconds = static_cast<std::int64_t>(v & 0x3ffffffffULL);
      } else if (n == 12) {
        std::uint32_t ns = 0;
        std::uint64_t s = 0;
        for (int i = 0; i < 4; ++i) ns = (ns << 8) | payload[i];
        for (int i = 4; i < 12; ++i) s = (s << 8) | payload[i];
        t.nanoseconds = ns;
        t.seconds = static_cast<std::int64_t>(s);
      } else {
        return fail("timestamp of " + std::to_string(n) + " bytes");
      }
      if (t.nanoseconds >= 1'000'000'000u) return fail("timestamp nanoseconds out of range");
      return Value(t);
    }
    default:
      return fail("unknown extension type");
  }
}

std::optional<OstrinHashtable> Reader::ReadTable(int depth) {
  if (!Need(1)) return std::nullopt;
  const std::uint8_t tag = *p_;
  std::size_t n = 0;
  if (tag >= 0x80 && tag <= 0x8f) {
    ++p_;
    n = tag & 0x0f;
  } else if (tag == 0xde || tag == 0xdf) {
    ++p_;
    if (!Length(tag == 0xde ? 2 : 4, n)) return std::nullopt;
  } else {
    Fail("expected a map");
    return std::nullopt;
  }
  return Map(n, depth);
}

std::optional<Value> Reader::ReadValue(int depth) {
  if (!Need(1)) return std::nullopt;
  const std::uint8_t tag = *p_;
  if (tag <= 0x7f) {
    ++p_;
    return Value(static_cast<std::uint8_t>(tag));
  }
  if (tag >= 0xe0) {
    ++p_;
    return Value(static_cast<std::int8_t>(tag));
  }
  if (tag <= 0x8f || tag == 0xde || tag == 0xdf) {
    auto table = ReadTable(depth);
    if (!table) return std::nullopt;
    return Value(std::move(*table));
  }
  ++p_;
  std::size_t n = 0;
  if (tag <= 0x9f) return Array(tag & 0x0f, depth);
  if (tag <= 0xbf) return String(tag & 0x1f);
  switch (tag) {
    case 0xc0: return Value();
    case 0xc2: return Value(false);
    case 0xc3: return Value(true);
    case 0xc4: case 0xc5: case 0xc6:
      if (!Length(1 << (tag - 0xc4), n)) return std::nullopt;
      return Binary(n);
    case 0xc7: case 0xc8: case 0xc9:
      if (!Length(1 << (tag - 0xc7), n)) return std::nullopt;
      return Extension(n);
    case 0xca: return Number<float>();
    case 0xcb: return Number<double>();
    case 0xcc: return Number<std::uint8_t>();
    case 0xcd: return Number<std::uint16_t>();
    case 0xce: return Number<std::uint32_t>();
    case 0xcf: return Number<std::uint64_t>();
    case 0xd0: return Number<std::int8_t>();
    case 0xd1: return Number<std::int16_t>();
    case 0xd2: return Number<std::int32_t>();
    case 0xd3: return Number<std::int64_t>();
    case 0xd4: case 0xd5: case 0xd6: case 0xd7: case 0xd8:
      return Extension(std::size_t{1} << (tag - 0xd4));
    case 0xd9: case 0xda: case 0xdb:
      if (!Length(1 << (tag - 0xd9), n)) return std::nullopt;
      return String(n);
    case 0xdc: case 0xdd:
      if (!Length(tag == 0xdc ? 2 : 4, n)) return std::nullopt;
      return Array(n, depth);
    default:
      break;
  }
  --p_;
  Fail("invalid format byte 0xc1");
  return std::nullopt;
}

}  // namespace

std::optional<OstrinHashtable> ValueReader::ReadTable(std::span<const std::uint8_t> data,
                                                      std::string& error,
                                                      std::size_t* consumed) {
  error.clear();
  Reader reader(data, error);
  auto table = reader.ReadTable(1);
  if (table && consumed) *consumed = reader.Consumed();
  return table;
}

std::optional<Value> ValueReader::ReadValue(std::span<const std::uint8_t> data,
                                            std::string& error, std::size_t* consumed) {
  error.clear();
  Reader reader(data, error);
  auto value = reader.ReadValue(1);
  if (value && consumed) *consumed = reader.Consumed();
  return value;
}

}  // namespace ostrin
