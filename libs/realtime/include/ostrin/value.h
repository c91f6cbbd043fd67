#pragma once
// A dynamically typed value of the real-time wire. A Value holds exactly one kind and keeps the
// kind it was built or read with: a byte 3, a short 3 and an int 3 are three different values
// (the server tells operations and keys apart by integer width).
//
// Copying is cheap: scalars are held inline, strings, byte arrays and arrays are shared and
// immutable, and a table is shared by reference, as the protocol's dictionaries are (writing
// through one copy is seen through every copy). A Value is not synchronised: hand it between
// threads through a locked queue, and do not mutate a shared table from two threads. The parts
// of one decoded message share its arena (message_arena.h): any of them keeps it alive.

#include <atomic>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "ostrin/message_arena.h"
#include "ostrin/text.h"

namespace ostrin {

class OstrinHashtable;
class Value;

// A point in time in UTC: seconds since 1970-01-01T00:00:00Z and nanoseconds in that second.
// Local times are converted by the caller before they are stored; read times are UTC.
struct DateTime {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;  // 0 to 999'999'999

  static DateTime FromSystemClock(std::chrono::system_clock::time_point time);
  std::chrono::system_clock::time_point ToSystemClock() const;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The kinds, in the order of Value's alternatives.
enum class ValueKind : std::uint8_t {
  Null,
  Bool,
  Char,  // 16-bit character; written as the shortest unsigned integer
  SByte,
  Byte,
  Short,
  UShort,
  Int,
  UInt,
  Long,
  ULong,
  Float,
  Double,
  DateTime,
  String,
  ByteArray,
  ObjectArray,  // any kinds mixed
  Hashtable,
  IntArray,   // read from the server's extension 43; written as an array of ints
  BoolArray,  // read from the server's extensions 44 and 45; written as an array of bools
};

// "byte", "int", "string", ... for logs and test messages.
std::string_view ToString(ValueKind kind);

using ByteArray = std::vector<std::uint8_t>;
using ObjectArray = std::vector<Value>;
using IntArray = std::vector<std::int32_t>;
using BoolArray = std::vector<bool>;

// The immutable elements of an object array Value: a decoded array keeps them in its
// message's arena, an array built by code in a heap block; both are counted, one count per
// array. Reads as a span of Values (and copies out as an ObjectArray). Copies may be made and
// dropped on any thread; the elements are not synchronised (a table in one is shared).
class ValueArray {
 public:
  ValueArray() noexcept = default;
  explicit ValueArray(ObjectArray items);
  ValueArray(const ValueArray& other) noexcept : rep_(other.rep_) {
    if (rep_ != nullptr) rep_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  ValueArray(ValueArray&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
  ValueArray& operator=(const ValueArray& other) noexcept {
    ValueArray(other).Swap(*this);
    return *this;
  }
  ValueArray& operator=(ValueArray&& other) noexcept {
    ValueArray(std::move(other)).Swap(*this);
    return *this;
  }
  ~ValueArray() {
    if (rep_ != nullptr && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(rep_);
  }

  std::size_t size() const noexcept { return rep_ == nullptr ? 0 : rep_->size; }
  bool empty() const noexcept { return size() == 0; }
  const Value* data() const noexcept { return rep_ == nullptr ? nullptr : Items(rep_); }
  const Value* begin() const noexcept { return data(); }
  const Value* end() const noexcept;
  const Value& operator[](std::size_t i) const noexcept;
  const Value& front() const noexcept;
  const Value& back() const noexcept;
  // A copy of the elements, for code that keeps or edits them.
  ObjectArray ToVector() const;
  // Defined in value.cpp, where Value is complete (clang instantiates the vector here).
  operator ObjectArray() const;  // NOLINT(google-explicit-constructor)

  void Swap(ValueArray& other) noexcept { std::swap(rep_, other.rep_); }

 private:
  friend class ValueReader;

  // The header of an array's block; the elements follow it.
  struct Rep {
    MessageArena* arena;  // null: a heap block
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
  };
  static_assert(sizeof(Rep) % 8 == 0);

  // The reader's: size Null elements in arena (size > 0), filled in place.
  static ValueArray InArena(MessageArena* arena, std::size_t size);
  static Value* Items(Rep* rep) noexcept { return reinterpret_cast<Value*>(rep + 1); }
  Value* MutableItems() noexcept { return Items(rep_); }
  static void Free(Rep* rep) noexcept;

  Rep* rep_ = nullptr;
};

template <class T>
concept WireInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                      !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

class Value {
 public:
  using Storage =
      std::variant<std::monostate, bool, char16_t, std::int8_t, std::uint8_t, std::int16_t,
                   std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                   double, ostrin::DateTime, Text, std::shared_ptr<const ByteArray>, ValueArray,
                   std::shared_ptr<OstrinHashtable>, std::shared_ptr<const IntArray>,
                   std::shared_ptr<const BoolArray>>;

  // Null. Not defaulted, so that value-initialising a Value (a new table entry, say) does not
  // zero its storage first.
  constexpr Value() noexcept {}
  Value(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  // Integers keep the width and signedness of their C++ type: std::uint8_t is a byte,
  // std::int32_t an int. Plain char is refused (say Byte, SByte or Char).
  template <WireInteger T>
  Value(T v) : data_(Normalise(v)) {}  // NOLINT(google-explicit-constructor)
  template <std::same_as<bool> T>
  Value(T v) : data_(v) {}  // NOLINT(google-explicit-constructor)
  template <std::same_as<char16_t> T>
  Value(T v) : data_(v) {}  // NOLINT(google-explicit-constructor)
  Value(char) = delete;
  Value(float v) : data_(v) {}   // NOLINT(google-explicit-constructor)
  Value(double v) : data_(v) {}  // NOLINT(google-explicit-constructor)
  // An enumeration value is its underlying integer kind.
  template <class E>
  requires std::is_enum_v<E> Value(E v)
      : Value(static_cast<std::underlying_type_t<E>>(v)) {}  // NOLINT
  Value(ostrin::DateTime v) : data_(v) {}                    // NOLINT
  Value(std::string v);                                      // NOLINT
  Value(std::string_view v);                                 // NOLINT
  Value(ostrin::Text v) : data_(std::move(v)) {}             // NOLINT
  Value(ValueArray v) : data_(std::move(v)) {}               // NOLINT
  Value(const char* v);                                      // NOLINT; a null pointer is Null
  Value(OstrinHashtable table);                              // NOLINT
  Value(std::shared_ptr<OstrinHashtable> table);             // NOLINT; a null pointer is Null

  static Value Null() { return {}; }
  static Value Bool(bool v) { return Value(v); }
  static Value Char(char16_t v) { return Value(v); }
  static Value SByte(std::int8_t v) { return Value(v); }
  static Value Byte(std::uint8_t v) { return Value(v); }
  static Value Short(std::int16_t v) { return Value(v); }
  static Value UShort(std::uint16_t v) { return Value(v); }
  static Value Int(std::int32_t v) { return Value(v); }
  static Value UInt(std::uint32_t v) { return Value(v); }
  static Value Long(std::int64_t v) { return Value(v); }
  static Value ULong(std::uint64_t v) { return Value(v); }
  static Value Float(float v) { return Value(v); }
  static Value Double(double v) { return Value(v); }
  static Value Time(ostrin::DateTime v) { return Value(v); }
  static Value String(std::string v) { return Value(std::move(v)); }
  static Value Bytes(ByteArray v);
  static Value Array(ObjectArray v);
  static Value Table(OstrinHashtable v);
  static Value Ints(IntArray v);
  static Value Bools(BoolArray v);

  ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
  bool IsNull() const { return Kind() == ValueKind::Null; }
  // One of the eight integer kinds (not Char, not Bool).
  bool IsInteger() const;

  // Exact kind: empty (or null) unless the value is of that kind.
  std::optional<bool> AsBool() const { return Exact<bool>(); }
  std::optional<char16_t> AsChar() const { return Exact<char16_t>(); }
  std::optional<std::int8_t> AsSByte() const { return Exact<std::int8_t>(); }
  std::optional<std::uint8_t> AsByte() const { return Exact<std::uint8_t>(); }
  std::optional<std::int16_t> AsShort() const { return Exact<std::int16_t>(); }
  std::optional<std::uint16_t> AsUShort() const { return Exact<std::uint16_t>(); }
  std::optional<std::int32_t> AsInt() const { return Exact<std::int32_t>(); }
  std::optional<std::uint32_t> AsUInt() const { return Exact<std::uint32_t>(); }
  std::optional<std::int64_t> AsLong() const { return Exact<std::int64_t>(); }
  std::optional<std::uint64_t> AsULong() const { return Exact<std::uint64_t>(); }
  std::optional<float> AsFloat() const { return Exact<float>(); }
  std::optional<double> AsDouble() const { return Exact<double>(); }
  std::optional<ostrin::DateTime> AsTime() const { return Exact<ostrin::DateTime>(); }
  // Decoded strings and arrays live in their message's arena (see text.h and ValueArray).
  // The pointers point into this Value: valid while it is (copy the Text or ValueArray to
  // keep it, e.g. from a table's Get, which returns a copy).
  const Text* AsString() const { return std::get_if<Text>(&data_); }
  const ByteArray* AsBytes() const { return Shared<const ByteArray>(); }
  const ValueArray* AsArray() const { return std::get_if<ValueArray>(&data_); }
  const IntArray* AsIntArray() const { return Shared<const IntArray>(); }
  const BoolArray* AsBoolArray() const { return Shared<const BoolArray>(); }
  // The shared table (writable: tables are references), or null.
  OstrinHashtable* AsTable() const { return Shared<OstrinHashtable>(); }
  std::shared_ptr<OstrinHashtable> TableRef() const;

  // Any integer kind whose value fits in T: how payloads the server writes are read, since
  // the server writes integers in their shortest form.
  template <WireInteger T>
  std::optional<T> TryGetIntegral() const;
  std::optional<std::int32_t> TryGetInt() const { return TryGetIntegral<std::int32_t>(); }
  std::optional<std::int64_t> TryGetLong() const { return TryGetIntegral<std::int64_t>(); }
  std::optional<std::int16_t> TryGetShort() const { return TryGetIntegral<std::int16_t>(); }
  std::optional<std::uint8_t> TryGetByte() const { return TryGetIntegral<std::uint8_t>(); }

  // Same kind and same value; arrays and tables compare element by element (tables ignore
  // order). NaN equals NaN, so a NaN key can be found again.
  friend bool operator==(const Value& a, const Value& b);
  // Consistent with ==.
  std::size_t Hash() const;

  // A readable form for logs and tests: byte 3, "text", {byte 0: int 2}.
  std::string ToString() const;
  // The same, cut to max_length characters and "..." when longer; never builds more than
  // about max_length characters, however large the value.
  std::string ToString(std::size_t max_length) const;

  const Storage& Data() const { return data_; }

 private:
  friend class ValueReader;  // builds values in place
  friend void DestroyHeldValue(Value& v) noexcept;

  template <class T>
  static auto Normalise(T v) {
    if constexpr (std::is_signed_v<T>) {
      if constexpr (sizeof(T) == 1)
        return static_cast<std::int8_t>(v);
      else if constexpr (sizeof(T) == 2)
        return static_cast<std::int16_t>(v);
      else if constexpr (sizeof(T) == 4)
        return static_cast<std::int32_t>(v);
      else
        return static_cast<std::int64_t>(v);
    } else {
      if constexpr (sizeof(T) == 1)
        return static_cast<std::uint8_t>(v);
      else if constexpr (sizeof(T) == 2)
        return static_cast<std::uint16_t>(v);
      else if constexpr (sizeof(T) == 4)
        return static_cast<std::uint32_t>(v);
      else
        return static_cast<std::uint64_t>(v);
    }
  }
  template <class T>
  std::optional<T> Exact() const {
    if (const T* v = std::get_if<T>(&data_)) return *v;
    return std::nullopt;
  }
  template <class T>
  T* Shared() const {
    if (const auto* p = std::get_if<std::shared_ptr<T>>(&data_)) return p->get();
    return nullptr;
  }

  Storage data_;
};

std::ostream& operator<<(std::ostream& out, const Value& value);

// Ends a Value in a slot of a block that is released as a whole (a table's entries, an array's
// elements): a scalar owns nothing and is left as it is, and the kinds a message holds most
// are destroyed directly instead of through the variant's general dispatch. The slot must not
// be used again.
inline void DestroyHeldValue(Value& v) noexcept {
  const ValueKind kind = v.Kind();
  if (kind < ValueKind::String) return;
  if (kind == ValueKind::String) {
    std::destroy_at(std::get_if<Text>(&v.data_));
  } else if (kind == ValueKind::Hashtable) {
    std::destroy_at(std::get_if<std::shared_ptr<OstrinHashtable>>(&v.data_));
  } else {
    std::destroy_at(&v);
  }
}

inline const Value* ValueArray::end() const noexcept {
  return data() + size();
}
inline const Value& ValueArray::operator[](std::size_t i) const noexcept {
  return data()[i];
}
inline const Value& ValueArray::front() const noexcept {
  return data()[0];
}
inline const Value& ValueArray::back() const noexcept {
  return data()[size() - 1];
}

template <WireInteger T>
std::optional<T> Value::TryGetIntegral() const {
  return std::visit(
      [](const auto& v) -> std::optional<T> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (WireInteger<V>) {
          if (std::in_range<T>(v)) return static_cast<T>(v);
        }
        return std::nullopt;
      },
      data_);
}

struct ValueHash {
  std::size_t operator()(const Value& v) const { return v.Hash(); }
};

}  // namespace ostrin
