#include "ostrin/value_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "ostrin/extension_codes.h"
#include "ostrin/log.h"

namespace ostrin {
namespace {

// How much of a repeated key its error shows.
constexpr std::size_t kMaxLogKey = 200;

std::int32_t LittleInt32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

template <class T>
T BigEndian(const std::uint8_t* p) {
  if constexpr (sizeof(T) == 1) {
    return static_cast<T>(*p);
  } else {
    using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
    U u;
    std::memcpy(&u, p, sizeof u);
    if constexpr (std::endian::native == std::endian::little) {
      if constexpr (sizeof(T) == 2) {
        u = __builtin_bswap16(u);
      } else if constexpr (sizeof(T) == 4) {
        u = __builtin_bswap32(u);
      } else {
        u = __builtin_bswap64(u);
      }
    }
    return std::bit_cast<T>(u);
  }
}

// Equal keys have equal fingerprints; most different keys have different ones.
std::uint64_t Fingerprint(const Value& key) {
  const Value::Storage& v = key.Data();
  const std::uint64_t kind = static_cast<std::uint64_t>(v.index()) << 56;
  if (const auto* b = std::get_if<std::uint8_t>(&v)) return kind | *b;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return kind | static_cast<std::uint32_t>(*i);
  if (const auto* s = std::get_if<Text>(&v)) {
    // Keys are short: the length and three of the bytes tell most apart.
    const std::string_view text = s->View();
    const std::size_t n = text.size();
    if (n == 0) return kind;
    const auto at = [&](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(text[i]));
    };
    return kind | (static_cast<std::uint64_t>(n) << 24) | (at(0) << 16) | (at(n / 2) << 8) |
           at(n - 1);
  }
  return key.Hash();
}

// Copies 1 to 16 bytes with a few overlapping word moves instead of a call (keys and most
// strings of a message are that short).
inline void CopyShort(char* to, const std::uint8_t* from, std::size_t n) {
  if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else {
    to[0] = static_cast<char>(from[0]);
    to[n / 2] = static_cast<char>(from[n / 2]);
    to[n - 1] = static_cast<char>(from[n - 1]);
  }
}

// What a format byte starts, looked up in one step.
enum class Format : std::uint8_t {
  PositiveFixint,
  NegativeFixint,
  FixMap,
  Map16,
  Map32,
  FixArray,
  Array16,
  Array32,
  FixStr,
  Str,
  Nil,
  False,
  True,
  Bin,
  Ext,
  FixExt,
  Float32,
  Float64,
  UInt8,
  UInt16,
  UInt32,
  UInt64,
  Int8,
  Int16,
  Int32,
  Int64,
  Invalid,
};

constexpr std::array<Format, 256> MakeFormats() {
  std::array<Format, 256> f{};
  for (int t = 0; t < 256; ++t) {
    if (t <= 0x7f) {
      f[t] = Format::PositiveFixint;
    } else if (t <= 0x8f) {
      f[t] = Format::FixMap;
    } else if (t <= 0x9f) {
      f[t] = Format::FixArray;
    } else if (t <= 0xbf) {
      f[t] = Format::FixStr;
    } else if (t >= 0xe0) {
      f[t] = Format::NegativeFixint;
    } else {
      f[t] = Format::Invalid;
    }
  }
  f[0xc0] = Format::Nil;
  f[0xc2] = Format::False;
  f[0xc3] = Format::True;
  f[0xc4] = f[0xc5] = f[0xc6] = Format::Bin;
  f[0xc7] = f[0xc8] = f[0xc9] = Format::Ext;
  f[0xca] = Format::Float32;
  f[0xcb] = Format::Float64;
  f[0xcc] = Format::UInt8;
  f[0xcd] = Format::UInt16;
  f[0xce] = Format::UInt32;
  f[0xcf] = Format::UInt64;
  f[0xd0] = Format::Int8;
  f[0xd1] = Format::Int16;
  f[0xd2] = Format::Int32;
  f[0xd3] = Format::Int64;
  f[0xd4] = f[0xd5] = f[0xd6] = f[0xd7] = f[0xd8] = Format::FixExt;
  f[0xd9] = f[0xda] = f[0xdb] = Format::Str;
  f[0xdc] = Format::Array16;
  f[0xdd] = Format::Array32;
  f[0xde] = Format::Map16;
  f[0xdf] = Format::Map32;
  return f;
}

constexpr std::array<Format, 256> kFormats = MakeFormats();

}  // namespace

// Recursive descent over the input; every value is built in place in its final slot.
class ValueReader::Impl {
 public:
  Impl(std::span<const std::uint8_t> data, std::string& error)
      : p_(data.data()), end_(data.data() + data.size()), begin_(data.data()), error_(error) {}
  ~Impl() {
    if (arena_ != nullptr) {
      arena_->EndOfInput();
      arena_->Release();
    }
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // out must be a fresh Null. Both fail, rather than allocate, once the values read would take
  // more than the budget.
  bool ReadValue(Value& out, int depth) {
    try {
      return ReadAny(out, depth);
    } catch (const DecodeBudgetExceeded&) {
      return FailBudget();
    }
  }
  bool ReadTable(OstrinHashtable& out, int depth) {
    try {
      std::size_t n = 0;
      return MapHeader(n) && Map(out, n, depth);
    } catch (const DecodeBudgetExceeded&) {
      return FailBudget();
    }
  }
  std::size_t Consumed() const { return static_cast<std::size_t>(p_ - begin_); }

 private:
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
  // Failures are rare: kept out of line, so that the hot paths stay small.
  [[gnu::noinline, gnu::cold]] bool Fail(std::string message) {
    if (error_.empty()) {
      error_ = std::move(message) + " at offset " + std::to_string(Consumed());
    }
    return false;
  }
  [[gnu::noinline, gnu::cold]] bool Fail(const char* message) { return Fail(std::string(message)); }
  [[gnu::noinline, gnu::cold]] bool FailCount(const char* what, std::size_t n) {
    return Fail(std::string(what) + " count " + std::to_string(n) + " exceeds the remaining input");
  }
  [[gnu::noinline, gnu::cold]] bool FailDuplicate(const Value& key) {
    return Fail("duplicate key " + key.ToString(kMaxLogKey));
  }
  bool Need(std::size_t n) { return n <= Left() || Fail("truncated input"); }
  // Every slot the reader fills is a fresh Null, whose destruction does nothing: build the
  // value over it directly instead of paying for the variant's general reset.
  template <class T, class... Args>
  static void Emplace(Value& out, Args&&... args) {
    std::construct_at(&out.data_, std::in_place_type<T>, std::forward<Args>(args)...);
  }
  template <class T>
  bool Number(Value& out) {
    if (!Need(sizeof(T))) return false;
    Emplace<T>(out, BigEndian<T>(p_));
    p_ += sizeof(T);
    return true;
  }
  // The count of a container or the length of a str, bin or ext, after its tag byte.
  bool Length(std::size_t bytes, std::size_t& out) {
    if (!Need(bytes)) return false;
    if (bytes == 1) {
      out = p_[0];
    } else if (bytes == 2) {
      out = BigEndian<std::uint16_t>(p_);
    } else {
      out = BigEndian<std::uint32_t>(p_);
    }
    p_ += bytes;
    return true;
  }
  // The message's arena, made when the first node needs it.
  MessageArena* Arena() {
    if (arena_ == nullptr) {
      const std::size_t input = Consumed() + Left();
      arena_ =
          MessageArena::Create(input, &p_, end_, kMaxBytesPerInputByte * input + kBudgetAllowance);
    }
    return arena_;
  }
  template <class T>
  ArenaAllocator<T> Allocator() {
    return ArenaAllocator<T>(Arena());
  }
  bool Nested(int depth) { return depth <= kMaxNesting || FailNesting(); }
  [[gnu::noinline, gnu::cold]] bool FailBudget() {
    return Fail("decoded values would take more than " + std::to_string(kMaxBytesPerInputByte) +
                " bytes per input byte");
  }
  [[gnu::noinline, gnu::cold]] bool FailNesting() {
    return Fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
  }
  // A short string that fits the arena's current block is built here without a call, so that
  // this path needs no stack frame; the rest goes through LongString.
  [[gnu::noinline]] bool String(Value& out, std::size_t n) {
    if (n - 1 < 16 && n <= Left() && arena_ != nullptr) {
      if (void* memory = arena_->TryAllocate((sizeof(Text::Rep) + n + 7) & ~std::size_t{7})) {
        auto* rep = new (memory) Text::Rep{arena_, {0}, static_cast<std::uint32_t>(n)};
        CopyShort(reinterpret_cast<char*>(rep + 1), p_, n);
        p_ += n;
        Emplace<Text>(out);
        std::get_if<Text>(&out.data_)->rep_ = rep;
        return true;
      }
    }
    return LongString(out, n);
  }
  [[gnu::noinline]] bool LongString(Value& out, std::size_t n) {
    if (!Need(n)) return false;
    // The empty text holds nothing: a run of empty strings costs no allocation.
    if (n == 0) {
      Emplace<Text>(out);
      return true;
    }
    Emplace<Text>(out, Text::InArena(Arena(), reinterpret_cast<const char*>(p_), n));
    p_ += n;
    return true;
  }
  [[gnu::noinline]] bool Binary(Value& out, std::size_t n) {
    if (!Need(n)) return false;
    Charge(n);
    Emplace<std::shared_ptr<const ByteArray>>(
        out, std::allocate_shared<const ByteArray>(Allocator<ByteArray>(), p_, p_ + n));
    p_ += n;
    return true;
  }
  // Claims n elements of at least `bytes` each. Every slot of an open container not yet
  // filled must be backed by input still to come (the slot being read has left the count
  // already), so a claim the rest of the input cannot back is false: the input is invalid,
  // and failing here means no count ever reserves more than the input could fill.
  bool Promise(const char* what, std::size_t n, std::size_t bytes) {
    if (n * bytes > Left() - std::min(promised_, Left())) return FailCount(what, n);
    promised_ += n * bytes;
    return true;
  }
  // Heap memory the decode takes beside its arena, counted against the same budget.
  void Charge(std::size_t bytes) { Arena()->Charge(bytes); }
  // An element of a container: positive fixints (most keys and many values) without the call.
  bool ReadElement(Value& out, int depth) {
    if (p_ != end_ && *p_ <= 0x7f) {
      Emplace<std::uint8_t>(out, *p_++);
      return true;
    }
    return ReadAny(out, depth);
  }
  bool ReadAny(Value& out, int depth);
  // Out of line, so that ReadAny itself stays a small dispatcher that tail-calls them.
  [[gnu::noinline]] bool Array(Value& out, std::size_t n, int depth);
  bool Map(OstrinHashtable& table, std::size_t n, int depth);
  [[gnu::noinline]] bool Table(Value& out, std::size_t n, int depth);
  bool MapHeader(std::size_t& n);
  [[gnu::noinline]] bool Extension(Value& out, std::size_t n);

  const std::uint8_t* p_;
  const std::uint8_t* end_;
  const std::uint8_t* begin_;
  std::string& error_;
  std::size_t promised_ = 0;       // input bytes that reserved, unfilled slots stand for
  MessageArena* arena_ = nullptr;  // the reader's reference, released at the end
};

bool ValueReader::Impl::Array(Value& out, std::size_t n, int depth) {
  if (!Nested(depth)) return false;
  // The empty array holds nothing: a run of empty arrays costs no allocation.
  if (n == 0) {
    Emplace<ValueArray>(out);
    return true;
  }
  // Every element takes at least one byte.
  if (!Promise("array", n, 1)) return false;
  ValueArray items = ValueArray::InArena(Arena(), n);
  Value* slots = items.MutableItems();
  for (std::size_t i = 0; i < n; ++i) {
    promised_ -= 1;
    if (!ReadElement(slots[i], depth + 1)) return false;
  }
  Emplace<ValueArray>(out, std::move(items));
  return true;
}

bool ValueReader::Impl::Map(OstrinHashtable& table, std::size_t n, int depth) {
  if (!Nested(depth)) return false;
  if (n == 0) return true;
  // Every entry takes at least two bytes.
  if (!Promise("map", n, 2)) return false;
  table.UseArena(Arena());
  table.entries_.reserve(n);
  if (n > OstrinHashtable::kLinearLimit) {
    // The index is sized once for the whole count (the claim is backed by the input).
    Charge(OstrinHashtable::IndexBytes(n));
    table.ReserveIndex(n);
    for (std::size_t i = 0; i < n; ++i) {
      auto& [key, value] = table.entries_.emplace_back();
      promised_ -= 1;
      if (!ReadElement(key, depth + 1)) return false;
      promised_ -= 1;
      if (!ReadElement(value, depth + 1)) return false;
      if (!table.CommitLastEntry()) return FailDuplicate(key);
    }
    return true;
  }
  // A small table stays unindexed. Byte keys, the usual ones, are checked against a bitmap;
  // other keys compare cheap fingerprints first, and themselves only on a match.
  std::uint64_t bytes_seen[4] = {};
  std::uint64_t prints[OstrinHashtable::kLinearLimit];
  std::size_t others[OstrinHashtable::kLinearLimit];
  std::size_t other_count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    auto& [key, value] = table.entries_.emplace_back();
    promised_ -= 1;
    if (!ReadElement(key, depth + 1)) return false;
    promised_ -= 1;
    if (!ReadElement(value, depth + 1)) return false;
    if (const auto* b = std::get_if<std::uint8_t>(&key.data_)) {
      const std::uint64_t bit = std::uint64_t{1} << (*b & 63);
      if ((bytes_seen[*b >> 6] & bit) != 0) return FailDuplicate(key);
      bytes_seen[*b >> 6] |= bit;
    } else {
      const std::uint64_t print = Fingerprint(key);
      for (std::size_t j = 0; j < other_count; ++j) {
        if (prints[j] == print && table.entries_[others[j]].first == key) {
          return FailDuplicate(key);
        }
      }
      prints[other_count] = print;
      others[other_count++] = i;
    }
  }
  return true;
}

bool ValueReader::Impl::Extension(Value& out, std::size_t n) {
  if (!Need(1)) return false;
  const auto type = static_cast<std::int8_t>(*p_++);
  if (!Need(n)) return false;
  const std::uint8_t* payload = p_;
  p_ += n;
  const auto fail = [&](const std::string& why) {
    return Fail("extension " + std::to_string(type) + ": " + why);
  };
  switch (type) {
    case ExtensionCodes::Int:
      if (n < 4) return fail("payload shorter than 4 bytes");
      Emplace<std::int32_t>(out, LittleInt32(payload));
      return true;
    case ExtensionCodes::IntArray: {
      Charge(n);
      auto items = std::allocate_shared<IntArray>(Allocator<IntArray>(), n / 4);
      for (std::size_t i = 0; i < items->size(); ++i) (*items)[i] = LittleInt32(payload + 4 * i);
      Emplace<std::shared_ptr<const IntArray>>(out, std::move(items));
      return true;
    }
    case ExtensionCodes::BoolArray16:
    case ExtensionCodes::BoolArray32: {
      if (n < 6) return fail("payload shorter than 6 bytes");
      const std::int32_t count = LittleInt32(payload);
      const std::int32_t capacity = type == ExtensionCodes::BoolArray16 ? 16 : 32;
      if (count < 0) return fail("negative count");
      if (count > capacity) {
        return fail("count " + std::to_string(count) + " above " + std::to_string(capacity) +
                    " flags");
      }
      // Type 45 carries 32 flag bits when its payload has them; a 16-bit word widens with its
      // sign, as both types read it.
      std::uint32_t word;
      if (type == ExtensionCodes::BoolArray32 && n >= 8) {
        word = static_cast<std::uint32_t>(LittleInt32(payload + 4));
      } else {
        const auto half = static_cast<std::int16_t>(payload[4] | (payload[5] << 8));
        word = static_cast<std::uint32_t>(static_cast<std::int32_t>(half));
      }
      auto flags =
          std::allocate_shared<BoolArray>(Allocator<BoolArray>(), static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) (*flags)[i] = ((word >> i) & 1u) != 0;
      Emplace<std::shared_ptr<const BoolArray>>(out, std::move(flags));
      return true;
    }
    case ExtensionCodes::Timestamp: {
      DateTime t;
      if (n == 4) {
        t.seconds = BigEndian<std::uint32_t>(payload);
      } else if (n == 8) {
        const auto v = BigEndian<std::uint64_t>(payload);
        t.nanoseconds = static_cast<std::uint32_t>(v >> 34);
        t.seconds = static_cast<std::int64_t>(v & 0x3ffffffffULL);
      } else if (n == 12) {
        t.nanoseconds = BigEndian<std::uint32_t>(payload);
        t.seconds = BigEndian<std::int64_t>(payload + 4);
      } else {
        return fail("timestamp of " + std::to_string(n) + " bytes");
      }
      if (t.nanoseconds >= 1'000'000'000u) return fail("timestamp nanoseconds out of range");
      Emplace<DateTime>(out, t);
      return true;
    }
    default:
      return fail("unknown extension type");
  }
}

bool ValueReader::Impl::MapHeader(std::size_t& n) {
  if (!Need(1)) return false;
  const std::uint8_t tag = *p_;
  if (tag >= 0x80 && tag <= 0x8f) {
    ++p_;
    n = tag & 0x0f;
    return true;
  }
  if (tag == 0xde || tag == 0xdf) {
    ++p_;
    return Length(tag == 0xde ? 2 : 4, n);
  }
  return Fail("expected a map");
}

bool ValueReader::Impl::ReadAny(Value& out, int depth) {
  if (!Need(1)) return false;
  const std::uint8_t tag = *p_++;
  std::size_t n = 0;
  switch (kFormats[tag]) {
    case Format::PositiveFixint:
      Emplace<std::uint8_t>(out, tag);
      return true;
    case Format::NegativeFixint:
      Emplace<std::int8_t>(out, static_cast<std::int8_t>(tag));
      return true;
    case Format::FixMap:
      return Table(out, tag & 0x0f, depth);
    case Format::Map16:
      return Length(2, n) && Table(out, n, depth);
    case Format::Map32:
      return Length(4, n) && Table(out, n, depth);
    case Format::FixArray:
      return Array(out, tag & 0x0f, depth);
    case Format::Array16:
      return Length(2, n) && Array(out, n, depth);
    case Format::Array32:
      return Length(4, n) && Array(out, n, depth);
    case Format::FixStr:
      return String(out, tag & 0x1f);
    case Format::Str:
      return Length(std::size_t{1} << (tag - 0xd9), n) && String(out, n);
    case Format::Nil:
      Emplace<std::monostate>(out);
      return true;
    case Format::False:
      Emplace<bool>(out, false);
      return true;
    case Format::True:
      Emplace<bool>(out, true);
      return true;
    case Format::Bin:
      return Length(std::size_t{1} << (tag - 0xc4), n) && Binary(out, n);
    case Format::Ext:
      return Length(std::size_t{1} << (tag - 0xc7), n) && Extension(out, n);
    case Format::FixExt:
      return Extension(out, std::size_t{1} << (tag - 0xd4));
    case Format::Float32:
      return Number<float>(out);
    case Format::Float64:
      return Number<double>(out);
    case Format::UInt8:
      return Number<std::uint8_t>(out);
    case Format::UInt16:
      return Number<std::uint16_t>(out);
    case Format::UInt32:
      return Number<std::uint32_t>(out);
    case Format::UInt64:
      return Number<std::uint64_t>(out);
    case Format::Int8:
      return Number<std::int8_t>(out);
    case Format::Int16:
      return Number<std::int16_t>(out);
    case Format::Int32:
      return Number<std::int32_t>(out);
    case Format::Int64:
      return Number<std::int64_t>(out);
    case Format::Invalid:
      break;
  }
  --p_;
  return Fail("invalid format byte 0xc1");
}

bool ValueReader::Impl::Table(Value& out, std::size_t n, int depth) {
  auto table = std::allocate_shared<OstrinHashtable>(Allocator<OstrinHashtable>());
  if (!Map(*table, n, depth)) return false;
  Emplace<std::shared_ptr<OstrinHashtable>>(out, std::move(table));
  return true;
}

std::optional<OstrinHashtable> ValueReader::ReadTable(std::span<const std::uint8_t> data,
                                                      std::string& error, std::size_t* consumed) {
  error.clear();
  Impl reader(data, error);
  OstrinHashtable table;
  if (!reader.ReadTable(table, 1)) return std::nullopt;
  if (consumed) *consumed = reader.Consumed();
  return table;
}

std::optional<Value> ValueReader::ReadValue(std::span<const std::uint8_t> data, std::string& error,
                                            std::size_t* consumed) {
  error.clear();
  Impl reader(data, error);
  Value value;
  if (!reader.ReadValue(value, 1)) return std::nullopt;
  if (consumed) *consumed = reader.Consumed();
  return value;
}

}  // namespace ostrin
