#pragma once
// Values of the real-time wire as the stand-in server sees them.
//
// A Value is one MessagePack value: nil, bool, integer, float, string, binary, array, map, or
// one of the server's extensions (int 42, int array 43, bool arrays 44 and 45) and the
// MessagePack timestamp. Integers remember the form they are to be written in: the shortest
// form by default, as a real server writes them, or a fixed width when a test needs one.
// Decoded integers always carry the shortest form (the width read is not kept; tests that care
// about exact widths compare payload bytes).
//
// Comparison is by kind and value: integers compare by number whatever their form, maps
// compare as sets of entries (order does not matter), arrays element by element. A map keeps
// its insertion order for writing. Not thread-safe; a Value is a plain value type.

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace stand_in {

class Value;
struct MapEntry;

// How an integer is written. kShortest picks the smallest MessagePack form for the number.
enum class IntForm : std::uint8_t { kShortest, kU8, kU16, kU32, kU64, kI8, kI16, kI32, kI64 };

struct Integer {
  bool negative = false;   // the number is below zero
  std::uint64_t bits = 0;  // the number itself, or its two's complement when negative
  IntForm form = IntForm::kShortest;

  static Integer Signed(std::int64_t v, IntForm form = IntForm::kShortest);
  static Integer Unsigned(std::uint64_t v, IntForm form = IntForm::kShortest);
  // The number when it fits the type.
  std::optional<std::int64_t> AsInt64() const;
  std::optional<std::uint64_t> AsUint64() const;
  bool operator==(const Integer& other) const;  // by number, the form is ignored
};

struct Nil {
  bool operator==(const Nil&) const = default;
};
struct Float32 {
  float value = 0.0F;
  bool operator==(const Float32&) const = default;
};
struct Binary {
  std::vector<std::uint8_t> bytes;
  bool operator==(const Binary&) const = default;
};
// Extension 42: one little-endian 32-bit integer.
struct ExtInt {
  std::int32_t value = 0;
  bool operator==(const ExtInt&) const = default;
};
// Extension 43: little-endian 32-bit integers.
struct IntArray {
  std::vector<std::int32_t> values;
  bool operator==(const IntArray&) const = default;
};
// Extension 44 (up to 16 flags in a 16-bit word) or 45 (up to 32 flags in a 32-bit word), both
// after a little-endian 32-bit count.
struct BoolArray {
  std::vector<bool> values;
  bool wide = false;  // written as extension 45
  bool operator==(const BoolArray&) const = default;
};
// The MessagePack timestamp (extension -1), UTC.
struct Timestamp {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  bool operator==(const Timestamp&) const = default;
};
// Any other extension, kept as read.
struct Extension {
  std::int8_t type = 0;
  std::vector<std::uint8_t> data;
  bool operator==(const Extension&) const = default;
};

using Array = std::vector<Value>;

// An ordered map. Keys are unique by value; Set replaces the value of an equal key in place.
// Its members are defined out of line, where MapEntry is complete.
class Map {
 public:
  Map();
  Map(std::initializer_list<std::pair<Value, Value>> entries);
  Map(const Map& other);
  Map(Map&& other) noexcept;
  Map& operator=(const Map& other);
  Map& operator=(Map&& other) noexcept;
  ~Map();

  std::size_t size() const;
  bool empty() const;
  std::vector<MapEntry>::const_iterator begin() const;
  std::vector<MapEntry>::const_iterator end() const;

  const Value* Find(const Value& key) const;
  Value* Find(const Value& key);
  bool Contains(const Value& key) const { return Find(key) != nullptr; }
  // Replaces the value of an equal key or appends a new entry.
  void Set(Value key, Value value);
  // Appends without looking for an equal key (the decoder checks for repeats itself).
  void Append(Value key, Value value);
  bool Erase(const Value& key);

  bool operator==(const Map& other) const;  // the same entries, in any order

 private:
  std::vector<MapEntry> entries_;
};

class Value {
 public:
  using Storage = std::variant<Nil, bool, Integer, Float32, double, std::string, Binary, Array, Map,
                               ExtInt, IntArray, BoolArray, Timestamp, Extension>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : storage_(v) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char>,
                                         int> = 0>
  Value(T v)
      : storage_(std::is_signed_v<T> ? Integer::Signed(static_cast<std::int64_t>(v))
                                     : Integer::Unsigned(static_cast<std::uint64_t>(v))) {}
  Value(Integer v) : storage_(v) {}
  Value(double v) : storage_(v) {}
  Value(Float32 v) : storage_(v) {}
  Value(const char* v) : storage_(std::string(v)) {}
  Value(std::string v) : storage_(std::move(v)) {}
  Value(std::string_view v) : storage_(std::string(v)) {}
  Value(Binary v) : storage_(std::move(v)) {}
  Value(Array v) : storage_(std::move(v)) {}
  Value(Map v) : storage_(std::move(v)) {}
  Value(ExtInt v) : storage_(v) {}
  Value(IntArray v) : storage_(std::move(v)) {}
  Value(BoolArray v) : storage_(std::move(v)) {}
  Value(Timestamp v) : storage_(v) {}
  Value(Extension v) : storage_(std::move(v)) {}

  // Integers written at a fixed width, as the client writes its own values.
  static Value U8(std::uint8_t v) { return Integer::Unsigned(v, IntForm::kU8); }
  static Value U16(std::uint16_t v) { return Integer::Unsigned(v, IntForm::kU16); }
  static Value U32(std::uint32_t v) { return Integer::Unsigned(v, IntForm::kU32); }
  static Value U64(std::uint64_t v) { return Integer::Unsigned(v, IntForm::kU64); }
  static Value I8(std::int8_t v) { return Integer::Signed(v, IntForm::kI8); }
  static Value I16(std::int16_t v) { return Integer::Signed(v, IntForm::kI16); }
  static Value I32(std::int32_t v) { return Integer::Signed(v, IntForm::kI32); }
  static Value I64(std::int64_t v) { return Integer::Signed(v, IntForm::kI64); }

  const Storage& storage() const { return storage_; }

  bool IsNil() const { return std::holds_alternative<Nil>(storage_); }
  bool IsInteger() const { return std::holds_alternative<Integer>(storage_); }
  bool IsString() const { return std::holds_alternative<std::string>(storage_); }
  bool IsMap() const { return std::holds_alternative<Map>(storage_); }
  bool IsArray() const { return std::holds_alternative<Array>(storage_); }

  template <typename T>
  const T* As() const {
    return std::get_if<T>(&storage_);
  }
  template <typename T>
  T* As() {
    return std::get_if<T>(&storage_);
  }
  const Map* AsMap() const { return As<Map>(); }
  Map* AsMap() { return As<Map>(); }
  const std::string* AsString() const { return As<std::string>(); }
  const Array* AsArray() const { return As<Array>(); }
  std::optional<bool> AsBool() const;
  // The number of an integer value (any form) when it fits.
  std::optional<std::int64_t> AsInt() const;

  // Map lookup; nullptr when this is not a map or has no such key.
  const Value* Get(const Value& key) const;

  bool operator==(const Value& other) const;

 private:
  Storage storage_;
};

struct MapEntry {
  Value key;
  Value value;
};

// A compact text form for logs and test messages: {0: 2, "uid": "a"}, [1, 2], ext42(5) ...
std::string ToString(const Value& value);

// The actor numbers, codes and other small integers read from a client's message.
std::optional<std::int64_t> IntegerAt(const Map& map, const Value& key);

}  // namespace stand_in
