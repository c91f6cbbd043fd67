/*
 * Turns Value trees into MessagePack bytes and back, and bytes into hex text and back. Encode
 * walks the tree recursively through a visitor that writes into one buffer; extension bodies are
 * built in a separate byte vector first, because their length goes ahead of them. Decode lets the
 * msgpack parser drive a visitor that keeps a stack of open containers; a finished scalar or a
 * closed container is placed in the container on top, or becomes the root if none is open.
 * Decoding problems come back as text in the result, while encoding an oversized bool array or an
 * out-of-range timestamp throws std::invalid_argument.
 */
#include "stand_in/wire_codec.h"

#include <cstring>
#include <msgpack.hpp>
#include <stdexcept>
#include <unordered_map>

namespace stand_in {
namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Signed callers cast to unsigned first, which keeps the two's complement bits: 3 becomes 03 00 00
// 00 and -1 becomes ff ff ff ff.
void PutLittleEndian32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Writes the low bytes of v, highest first. Bits above the requested width are dropped without
// notice, so the caller picks a width that holds the value.
void PutBigEndian(std::vector<char>& out, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The header with length and type has to go out before the body. The length leaves out the type
// byte, unlike the size that visit_ext receives when decoding.
void PackExtension(Packer& packer, std::int8_t type, const std::vector<char>& data) {
  packer.pack_ext(data.size(), type);
  packer.pack_ext_body(data.data(), static_cast<std::uint32_t>(data.size()));
}

// The form decides the width on the wire. kShortest leaves the choice to the library, while the
// other forms force a width even where fewer bytes would do: 5 as kU32 is written as ce 00 00 00
// 05. The casts keep just the low bits, so the value must already fit its form.
void PackInteger(Packer& packer, const Integer& i) {
  switch (i.form) {
    case IntForm::kShortest:
      // A negative number is held in bits as two's complement, and the cast to int64 restores it.
      // The unsigned branch is needed for values above the int64 maximum.
      if (i.negative) {
        packer.pack_int64(static_cast<std::int64_t>(i.bits));
      } else {
        packer.pack_uint64(i.bits);
      }
      return;
    case IntForm::kU8:
      packer.pack_fix_uint8(static_cast<std::uint8_t>(i.bits));
      return;
    case IntForm::kU16:
      packer.pack_fix_uint16(static_cast<std::uint16_t>(i.bits));
      return;
    case IntForm::kU32:
      packer.pack_fix_uint32(static_cast<std::uint32_t>(i.bits));
      return;
    case IntForm::kU64:
      packer.pack_fix_uint64(i.bits);
      return;
    case IntForm::kI8:
      packer.pack_fix_int8(static_cast<std::int8_t>(i.bits));
      return;
    case IntForm::kI16:
      packer.pack_fix_int16(static_cast<std::int16_t>(i.bits));
      return;
    case IntForm::kI32:
      packer.pack_fix_int32(static_cast<std::int32_t>(i.bits));
      return;
    case IntForm::kI64:
      packer.pack_fix_int64(static_cast<std::int64_t>(i.bits));
      return;
  }
}

// Declared ahead because the visitor and PackValue call each other for nested arrays and maps.
void PackValue(Packer& packer, const Value& value);

struct PackVisitor {
  Packer& packer;
  void operator()(const Nil&) { packer.pack_nil(); }
  void operator()(bool b) {
    if (b) {
      packer.pack_true();
    } else {
      packer.pack_false();
    }
  }
  void operator()(const Integer& i) { PackInteger(packer, i); }
  void operator()(const Float32& f) { packer.pack_float(f.value); }
  void operator()(double d) { packer.pack_double(d); }
  void operator()(const std::string& s) {
    packer.pack_str(static_cast<std::uint32_t>(s.size()));
    packer.pack_str_body(s.data(), static_cast<std::uint32_t>(s.size()));
  }
  void operator()(const Binary& b) {
    packer.pack_bin(static_cast<std::uint32_t>(b.bytes.size()));
    packer.pack_bin_body(reinterpret_cast<const char*>(b.bytes.data()),
                         static_cast<std::uint32_t>(b.bytes.size()));
  }
  void operator()(const Array& a) {
    packer.pack_array(static_cast<std::uint32_t>(a.size()));
    for (const Value& element : a) PackValue(packer, element);
  }
  // Keys go through PackValue like values, so a key may be of any type. Entries are written in the
  // order the Map yields them.
  void operator()(const Map& m) {
    packer.pack_map(static_cast<std::uint32_t>(m.size()));
    for (const MapEntry& entry : m) {
      PackValue(packer, entry.key);
      PackValue(packer, entry.value);
    }
  }
  void operator()(const ExtInt& e) {
    std::vector<char> data;
    PutLittleEndian32(data, static_cast<std::uint32_t>(e.value));
    PackExtension(packer, kExtInt, data);
  }
  // No count is written. The decoder works it out from the body length, four bytes to a number, so
  // an empty array has an empty body.
  void operator()(const IntArray& a) {
    std::vector<char> data;
    for (std::int32_t v : a.values) PutLittleEndian32(data, static_cast<std::uint32_t>(v));
    PackExtension(packer, kExtIntArray, data);
  }
  // The body is a 4-byte count followed by a flag word of 2 or 4 bytes, lowest bit first. The
  // flags true, false, true give the word 5, so the narrow form is 03 00 00 00 05 00.
  void operator()(const BoolArray& a) {
    const std::size_t capacity = a.wide ? 32 : 16;
    // This has to come before the bits are set: a flag beyond the word would be lost in the narrow
    // form, and a shift by 32 or more is undefined.
    if (a.values.size() > capacity) {
      throw std::invalid_argument("bool array of " + std::to_string(a.values.size()) +
                                  " flags does not fit extension " + (a.wide ? "45" : "44"));
    }
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
      if (a.values[i]) word |= 1U << i;
    }
    std::vector<char> data;
    PutLittleEndian32(data, static_cast<std::uint32_t>(a.values.size()));
    for (std::size_t i = 0; i < (a.wide ? 4U : 2U); ++i) {
      data.push_back(static_cast<char>((word >> (8 * i)) & 0xff));
    }
    PackExtension(packer, a.wide ? kExtBoolArray32 : kExtBoolArray16, data);
  }
  void operator()(const Timestamp& t) {
    // A value below 1e9 fits in 30 bits, which is what the 8-byte form has left above its 34 bits
    // of seconds.
    if (t.nanoseconds >= 1000000000U) throw std::invalid_argument("timestamp nanoseconds >= 1e9");
    std::vector<char> data;
    // Picks the shortest of three bodies. One second exactly is 00 00 00 01; one second and 5
    // nanoseconds is (5 << 34) | 1, or 00 00 00 14 00 00 00 01. Negative seconds, or seconds of
    // 2^34 and more, take the 12-byte body.
    if (t.seconds >= 0 && (static_cast<std::uint64_t>(t.seconds) >> 34) == 0) {
      if (t.nanoseconds == 0 && (static_cast<std::uint64_t>(t.seconds) >> 32) == 0) {
        PutBigEndian(data, static_cast<std::uint64_t>(t.seconds), 4);
      } else {
        PutBigEndian(data,
                     (static_cast<std::uint64_t>(t.nanoseconds) << 34) |
                         static_cast<std::uint64_t>(t.seconds),
                     8);
      }
    } else {
      PutBigEndian(data, t.nanoseconds, 4);
      PutBigEndian(data, static_cast<std::uint64_t>(t.seconds), 8);
    }
    PackExtension(packer, kExtTimestamp, data);
  }
  // The type is written as given. If it equals one of the types that visit_ext interprets, the
  // bytes decode to that richer type or fail its checks, not to an Extension.
  void operator()(const Extension& e) {
    std::vector<char> data(e.data.begin(), e.data.end());
    PackExtension(packer, e.type, data);
  }
};

void PackValue(Packer& packer, const Value& value) {
  std::visit(PackVisitor{packer}, value.storage());
}

// Each byte is widened before its shift, since p[3] << 24 on a plain int could overflow. The
// caller must have checked that four bytes are there.
std::uint32_t ReadLittleEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t ReadBigEndian(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Integers hash by their bits alone, whatever their form. Types without an overload of their own
// share the hash 0, which costs extra comparisons but cannot hide a repeat, because Emit compares
// the keys themselves.
struct KeyHashVisitor {
  std::size_t operator()(const Integer& i) const { return std::hash<std::uint64_t>()(i.bits); }
  std::size_t operator()(const std::string& s) const { return std::hash<std::string>()(s); }
  std::size_t operator()(bool b) const { return b ? 1 : 2; }
  std::size_t operator()(const auto&) const { return 0; }
};

// A cheap hash of a key, for finding repeated map keys without comparing every pair.
std::size_t KeyHash(const Value& key) {
  return std::visit(KeyHashVisitor{}, key.storage()) ^ key.storage().index();
}

// Builds a Value from msgpack-cxx's parse events.
class BuildVisitor : public msgpack::null_visitor {
 public:
  explicit BuildVisitor(const DecodeLimits& limits) : limits_(limits) {}

  bool visit_nil() { return Emit(Value()); }
  bool visit_boolean(bool v) { return Emit(Value(v)); }
  // The parser hands over the number without its width, so 05 and cc 05 both arrive as 5 and
  // encoding the result need not give back the same bytes.
  bool visit_positive_integer(std::uint64_t v) { return Emit(Value(Integer::Unsigned(v))); }
  bool visit_negative_integer(std::int64_t v) { return Emit(Value(Integer::Signed(v))); }
  bool visit_float32(float v) { return Emit(Value(Float32{v})); }
  bool visit_float64(double v) { return Emit(Value(v)); }
  bool visit_str(const char* v, std::uint32_t size) {
    return Emit(Value(std::string(v, v + size)));
  }
  bool visit_bin(const char* v, std::uint32_t size) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(v);
    return Emit(Value(Binary{std::vector<std::uint8_t>(p, p + size)}));
  }
  // The size counts the type byte, so the body starts at v + 1 and is one byte shorter. Each fixed
  // layout checks that length before it reads.
  bool visit_ext(const char* v, std::uint32_t size) {
    if (size == 0) return Fail("extension without a type");
    const auto type = static_cast<std::int8_t>(v[0]);
    const auto* data = reinterpret_cast<const std::uint8_t*>(v + 1);
    const std::size_t length = size - 1;
    switch (type) {
      case kExtInt:
        // This is a lower bound only: bytes after the first four are ignored.
        if (length < 4) return Fail("extension 42 shorter than 4 bytes");
        return Emit(Value(ExtInt{static_cast<std::int32_t>(ReadLittleEndian32(data))}));
      case kExtIntArray: {
        IntArray array;
        // One to three bytes left over at the end are ignored, so a body of 10 bytes gives two
        // numbers.
        for (std::size_t i = 0; i + 4 <= length; i += 4) {
          array.values.push_back(static_cast<std::int32_t>(ReadLittleEndian32(data + i)));
        }
        return Emit(Value(std::move(array)));
      }
      case kExtBoolArray16:
      case kExtBoolArray32: {
        if (length < 6) return Fail("bool-array extension shorter than 6 bytes");
        const auto count = static_cast<std::int32_t>(ReadLittleEndian32(data));
        if (count < 0) return Fail("bool-array extension with a negative count");
        // A body of 6 or 7 bytes is accepted under the wide type too, but its word is then read as
        // 16 bits and holds at most 16 flags. The array still counts as wide and is encoded again
        // with a 4-byte word.
        const bool wide = type == kExtBoolArray32 && length >= 8;
        const std::uint32_t word = wide ? ReadLittleEndian32(data + 4)
                                        : static_cast<std::uint32_t>(data[4] | (data[5] << 8));
        // Keeps the shift below within the word: a count of 17 over a 16-bit word is refused.
        if (count > (wide ? 32 : 16)) return Fail("bool-array extension count above its word");
        BoolArray array;
        array.wide = type == kExtBoolArray32;
        for (std::int32_t i = 0; i < count; ++i) array.values.push_back(((word >> i) & 1U) != 0);
        return Emit(Value(std::move(array)));
      }
      case kExtTimestamp: {
        Timestamp t;
        if (length == 4) {
          t.seconds = static_cast<std::int64_t>(ReadBigEndian(data, 4));
        } else if (length == 8) {
          const std::uint64_t both = ReadBigEndian(data, 8);
          t.nanoseconds = static_cast<std::uint32_t>(both >> 34);
          t.seconds = static_cast<std::int64_t>(both & ((std::uint64_t{1} << 34) - 1));
        } else if (length == 12) {
          t.nanoseconds = static_cast<std::uint32_t>(ReadBigEndian(data, 4));
          t.seconds = static_cast<std::int64_t>(ReadBigEndian(data + 4, 8));
        } else {
          return Fail("timestamp extension of " + std::to_string(length) + " bytes");
        }
        // Needed although the 8-byte form has just 30 bits here, because those reach 1073741823.
        if (t.nanoseconds >= 1000000000U) return Fail("timestamp nanoseconds out of range");
        return Emit(Value(t));
      }
      default:
        return Emit(Value(Extension{type, std::vector<std::uint8_t>(data, data + length)}));
    }
  }

  // The announced element count is not used, so the array grows as elements arrive. The depth is
  // checked before the push: with a limit of 2 a third nested container fails, and a lone scalar
  // needs no depth at all.
  bool start_array(std::uint32_t) {
    if (stack_.size() >= limits_.max_depth) return Fail("nesting deeper than the limit");
    stack_.push_back(Frame{Value(Array{}), {}, {}, false});
    return true;
  }
  bool end_array() { return Close(); }
  bool start_map(std::uint32_t) {
    if (stack_.size() >= limits_.max_depth) return Fail("nesting deeper than the limit");
    stack_.push_back(Frame{Value(Map{}), {}, {}, false});
    return true;
  }
  // The flag belongs to the frame, so a key that is itself an array or map is built in a frame
  // above and still lands as a key once it closes.
  bool start_map_key() {
    stack_.back().expecting_key = true;
    return true;
  }
  bool start_map_value() {
    stack_.back().expecting_key = false;
    return true;
  }
  bool end_map() { return Close(); }

  // The first message wins, so a specific reason given by Fail is not replaced by this general
  // one.
  void parse_error(std::size_t, std::size_t error_offset) {
    if (error_.empty()) error_ = "malformed MessagePack at byte " + std::to_string(error_offset);
  }
  void insufficient_bytes(std::size_t, std::size_t) {
    if (error_.empty()) error_ = "truncated MessagePack (a count or length beyond the bytes)";
  }

  std::optional<Value>& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  // pending_key waits here until its value is complete. key_hashes leads from a key's hash to its
  // position in the map, and allows several entries because different keys can share a hash.
  struct Frame {
    Value container;
    Value pending_key;
    std::unordered_multimap<std::size_t, std::size_t> key_hashes;
    bool expecting_key;
  };

  // Returning false is what tells the parser to stop.
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // The container is moved out before the pop destroys its frame. After the pop the parent is on
  // top, so Emit places the container there.
  bool Close() {
    Value done = std::move(stack_.back().container);
    stack_.pop_back();
    return Emit(std::move(done));
  }

  bool Emit(Value value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Frame& top = stack_.back();
    if (Array* array = top.container.As<Array>()) {
      array->push_back(std::move(value));
      return true;
    }
    if (top.expecting_key) {
      top.pending_key = std::move(value);
      return true;
    }
    // A frame is opened with either an Array or a Map, so what is not an array has to be a map.
    Map& map = *top.container.AsMap();
    const std::size_t hash = KeyHash(top.pending_key);
    const auto [first, last] = top.key_hashes.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      if ((map.begin() + static_cast<std::ptrdiff_t>(it->second))->key == top.pending_key) {
        return Fail("repeated map key " + ToString(top.pending_key));
      }
    }
    // The size is taken before Append and is therefore the index the new entry will get.
    top.key_hashes.emplace(hash, map.size());
    map.Append(std::move(top.pending_key), std::move(value));
    return true;
  }

  DecodeLimits limits_;
  std::vector<Frame> stack_;
  std::optional<Value> root_;
  std::string error_;
};

}  // namespace

std::vector<std::uint8_t> Encode(const Value& value) {
  msgpack::sbuffer buffer;
  Packer packer(buffer);
  PackValue(packer, value);
  const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.data());
  return std::vector<std::uint8_t>(data, data + buffer.size());
}

DecodeResult Decode(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
  DecodeResult result;
  if (bytes.empty()) {
    result.error = "empty input";
    return result;
  }
  BuildVisitor visitor(limits);
  std::size_t offset = 0;
  bool parsed = false;
  try {
    parsed =
        msgpack::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, visitor);
  } catch (const std::exception& e) {
    result.error = std::string("MessagePack error: ") + e.what();
    return result;
  }
  if (!parsed || !visitor.root().has_value()) {
    result.error = visitor.error().empty() ? "malformed MessagePack" : visitor.error();
    return result;
  }
  // The input must hold exactly one value: c0 c0 parses a nil and is then refused for the byte
  // that remains.
  if (offset != bytes.size()) {
    result.error = std::to_string(bytes.size() - offset) + " trailing bytes after the value";
    return result;
  }
  result.value = std::move(visitor.root());
  return result;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ' ';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xf];
  }
  return out;
}

std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  int high = -1;
  for (char c : hex) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // Anything that is not a hex digit is skipped and does not break up a pair, so "a b" gives the
    // single byte ab. A digit left without a partner at the end yields nothing.
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      out.push_back(static_cast<std::uint8_t>((high << 4) | digit));
      high = -1;
    }
  }
  return out;
}

}  // namespace stand_in
