/*
 * Implements the dynamic value model: integers that keep sign and width form, an insertion-ordered
 * map, typed accessors and a text rendering. Accessors report a mismatch as nullopt or a null
 * pointer rather than throwing or converting. Map keys are themselves Values and are matched
 * through Value equality, so the comparison rules below also decide which lookups succeed.
 * ToString walks a value recursively through TextVisitor, whose array and map cases call back into
 * AppendText.
 */
#include "stand_in/value.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace stand_in {

// The bits hold the two's complement pattern and negative tells how to read it: -1 is stored as 64
// one bits with negative set, while Unsigned stores the same bits with the flag clear.
Integer Integer::Signed(std::int64_t v, IntForm form) {
  Integer result;
  result.negative = v < 0;
  result.bits = static_cast<std::uint64_t>(v);
  result.form = form;
  return result;
}

Integer Integer::Unsigned(std::uint64_t v, IntForm form) {
  Integer result;
  result.bits = v;
  result.form = form;
  return result;
}

// Non-negative values above the signed maximum, such as 2^63, have no signed equivalent and give
// nullopt instead of wrapping.
std::optional<std::int64_t> Integer::AsInt64() const {
  if (negative) return static_cast<std::int64_t>(bits);
  if (bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(bits);
}

std::optional<std::uint64_t> Integer::AsUint64() const {
  if (negative) return std::nullopt;
  return bits;
}

// The form is ignored, so the same number written in two widths compares equal and finds the same
// map key. The sign flag is needed to tell -1 from 2^64 - 1, whose bits match.
bool Integer::operator==(const Integer& other) const {
  return negative == other.negative && bits == other.bits;
}

Map::Map() = default;
Map::Map(const Map& other) = default;
Map::Map(Map&& other) noexcept = default;
Map& Map::operator=(const Map& other) = default;
Map& Map::operator=(Map&& other) noexcept = default;
Map::~Map() = default;

std::size_t Map::size() const {
  return entries_.size();
}
bool Map::empty() const {
  return entries_.empty();
}

// Goes through Set, so a repeated key in the list keeps its first position and takes the last
// value.
Map::Map(std::initializer_list<std::pair<Value, Value>> entries) {
  for (const auto& [key, value] : entries) Set(key, value);
}

std::vector<MapEntry>::const_iterator Map::begin() const {
  return entries_.begin();
}
std::vector<MapEntry>::const_iterator Map::end() const {
  return entries_.end();
}

// A linear scan in insertion order that returns the first match, or null. The pointer refers into
// the entry vector, so adding or erasing entries can invalidate it.
const Value* Map::Find(const Value& key) const {
  for (const MapEntry& entry : entries_) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

Value* Map::Find(const Value& key) {
  for (MapEntry& entry : entries_) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

// Replacing a value keeps the entry's position and its original key; new keys go to the end.
void Map::Set(Value key, Value value) {
  if (Value* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  entries_.push_back(MapEntry{std::move(key), std::move(value)});
}

// Skips the duplicate check, so the map can hold a key twice, and Find then sees the earlier
// entry.
void Map::Append(Value key, Value value) {
  entries_.push_back(MapEntry{std::move(key), std::move(value)});
}

// Removes the first matching entry and keeps the order of the rest; returns false when the key is
// absent.
bool Map::Erase(const Value& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const MapEntry& entry) { return entry.key == key; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

// Order does not matter: {1: a, 2: b} equals {2: b, 1: a}.
bool Map::operator==(const Map& other) const {
  if (size() != other.size()) return false;
  for (const MapEntry& entry : entries_) {
    const Value* theirs = other.Find(entry.key);
    if (theirs == nullptr || !(*theirs == entry.value)) return false;
  }
  return true;
}

std::optional<bool> Value::AsBool() const {
  if (const bool* b = As<bool>()) return *b;
  return std::nullopt;
}

// Gives nullopt for floating-point and other non-integer values as well as for integers too large
// for a signed 64-bit result.
std::optional<std::int64_t> Value::AsInt() const {
  if (const Integer* i = As<Integer>()) return i->AsInt64();
  return std::nullopt;
}

const Value* Value::Get(const Value& key) const {
  const Map* map = AsMap();
  return map == nullptr ? nullptr : map->Find(key);
}

// Values of different kinds are unequal even when the numbers agree, so an integer 1 does not
// match a double 1.0.
bool Value::operator==(const Value& other) const {
  return storage_ == other.storage_;
}

namespace {

void AppendText(std::string& out, const Value& value);

void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast matters where char is signed: bytes from 0x80 up would be negative and be escaped
      // as control characters. With it, UTF-8 text passes through and a newline becomes \x0a.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendBytes(std::string& out, const std::vector<std::uint8_t>& bytes) {
  // Room for a space, two hex digits and the terminator; bytes 1 and 255 print as "01 ff".
  char buffer[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : " %02x", bytes[i]);
    out += buffer;
  }
}

// Appends to one shared string instead of joining returned pieces. std::visit needs an overload
// that accepts every alternative, so a new kind of value needs a case here too.
struct TextVisitor {
  std::string& out;
  void operator()(const Nil&) { out += "nil"; }
  void operator()(bool b) { out += b ? "true" : "false"; }
  void operator()(const Integer& i) {
    out += i.negative ? std::to_string(static_cast<std::int64_t>(i.bits)) : std::to_string(i.bits);
  }
  // The trailing f tells single precision from double: 0.5 prints as 0.500000f here and as
  // 0.500000 for a double.
  void operator()(const Float32& f) { out += std::to_string(f.value) + "f"; }
  void operator()(double d) { out += std::to_string(d); }
  void operator()(const std::string& s) { AppendQuoted(out, s); }
  void operator()(const Binary& b) {
    out += "bin(";
    AppendBytes(out, b.bytes);
    out += ")";
  }
  void operator()(const Array& a) {
    out += "[";
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i > 0) out += ", ";
      AppendText(out, a[i]);
    }
    out += "]";
  }
  void operator()(const Map& m) {
    out += "{";
    bool first = true;
    for (const MapEntry& entry : m) {
      if (!first) out += ", ";
      first = false;
      AppendText(out, entry.key);
      out += ": ";
      AppendText(out, entry.value);
    }
    out += "}";
  }
  void operator()(const ExtInt& e) { out += "ext42(" + std::to_string(e.value) + ")"; }
  void operator()(const IntArray& a) {
    out += "ext43[";
    for (std::size_t i = 0; i < a.values.size(); ++i) {
      if (i > 0) out += ", ";
      out += std::to_string(a.values[i]);
    }
    out += "]";
  }
  void operator()(const BoolArray& a) {
    out += a.wide ? "ext45[" : "ext44[";
    for (std::size_t i = 0; i < a.values.size(); ++i) {
      if (i > 0) out += ", ";
      out += a.values[i] ? "true" : "false";
    }
    out += "]";
  }
  void operator()(const Timestamp& t) {
    out += "timestamp(" + std::to_string(t.seconds) + "." + std::to_string(t.nanoseconds) + ")";
  }
  void operator()(const Extension& e) {
    out += "ext" + std::to_string(e.type) + "(";
    AppendBytes(out, e.data);
    out += ")";
  }
};

void AppendText(std::string& out, const Value& value) {
  std::visit(TextVisitor{out}, value.storage());
}

}  // namespace

std::string ToString(const Value& value) {
  std::string out;
  AppendText(out, value);
  return out;
}

std::optional<std::int64_t> IntegerAt(const Map& map, const Value& key) {
  const Value* value = map.Find(key);
  return value == nullptr ? std::nullopt : value->AsInt();
}

}  // namespace stand_in
