/*
 * Builds, compares, hashes and prints Value, a variant over scalars, text, arrays, tables and
 * packed lists. Equality and hashing have to agree, because equal values must hash alike, so a
 * change to one usually needs its match in the other. Comparing, hashing and printing each visit
 * the same storage and carry a depth that starts at 0 and is checked against kMaxNesting, which
 * ends the walk even for a table that holds itself. Arrays keep a header and their elements in one
 * block, taken from the heap or from a message arena, and the header records which, so that Free
 * can give it back correctly.
 */
#include "ostrin/value.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>

#include "ostrin/hashtable.h"
#include "ostrin/value_writer.h"

namespace ostrin {

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point time) {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  // Division truncates toward zero, so a time before the epoch leaves a negative remainder. The
  // step below borrows one second to keep nanoseconds in 0 to 999,999,999: -1.5 s splits into -1
  // and -500,000,000, then becomes -2 and 500,000,000.
  std::int64_t seconds = ns / 1'000'000'000;
  std::int64_t rest = ns % 1'000'000'000;
  if (rest < 0) {
    rest += 1'000'000'000;
    --seconds;
  }
  return {seconds, static_cast<std::uint32_t>(rest)};
}

std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
  using Clock = std::chrono::system_clock;
  // A system clock coarser than a nanosecond loses the extra digits in this cast.
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds)));
}

std::string_view ToString(ValueKind kind) {
  switch (kind) {
    case ValueKind::Null:
      return "null";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Char:
      return "char";
    case ValueKind::SByte:
      return "sbyte";
    case ValueKind::Byte:
      return "byte";
    case ValueKind::Short:
      return "short";
    case ValueKind::UShort:
      return "ushort";
    case ValueKind::Int:
      return "int";
    case ValueKind::UInt:
      return "uint";
    case ValueKind::Long:
      return "long";
    case ValueKind::ULong:
      return "ulong";
    case ValueKind::Float:
      return "float";
    case ValueKind::Double:
      return "double";
    case ValueKind::DateTime:
      return "datetime";
    case ValueKind::String:
      return "string";
    case ValueKind::ByteArray:
      return "bytes";
    case ValueKind::ObjectArray:
      return "array";
    case ValueKind::Hashtable:
      return "table";
    case ValueKind::IntArray:
      return "int[]";
    case ValueKind::BoolArray:
      return "bool[]";
  }
  // Reached only by a number outside the enum.
  return "?";
}

// Moves the items into a single heap block behind the header. An empty list leaves rep_ unset and
// allocates nothing.
ValueArray::ValueArray(ObjectArray items) {
  if (items.empty()) return;
  // The header keeps the count in 32 bits, so a larger one would be cut short by the cast below.
  if (items.size() > UINT32_MAX) throw std::length_error("array longer than 2^32 elements");
  void* memory = ::operator new(sizeof(Rep) + items.size() * sizeof(Value));
  rep_ = new (memory) Rep{nullptr, {1}, static_cast<std::uint32_t>(items.size())};
  Value* out = Items(rep_);
  // The slots are raw memory, so each element is constructed there, not assigned.
  for (Value& item : items) std::construct_at(out++, std::move(item));
}

ValueArray ValueArray::InArena(MessageArena* arena, std::size_t size) {
  // The reader's counts come from an array32 at most: they fit the header's 32 bits.
  void* memory = arena->Allocate(sizeof(Rep) + size * sizeof(Value));
  ValueArray array;
  array.rep_ = new (memory) Rep{arena, {1}, static_cast<std::uint32_t>(size)};
  Value* out = Items(array.rep_);
  // Every slot starts as Null. The reader builds values over these slots, and if it stops halfway
  // Free can still walk the whole array.
  for (std::size_t i = 0; i < size; ++i) std::construct_at(out + i);
  return array;
}

ValueArray::operator ObjectArray() const {
  return ToVector();
}

ObjectArray ValueArray::ToVector() const {
  return ObjectArray(begin(), end());
}

// Ends the elements first, then the header, then the storage. The null arena set by the public
// constructor selects the heap path.
void ValueArray::Free(Rep* rep) noexcept {
  Value* items = Items(rep);
  // Copied out before the header is destroyed. Release has to come last, since the block holding
  // these items may go with it.
  MessageArena* arena = rep->arena;
  if (arena != nullptr) {
    // The scalar kinds (all before String) own nothing: their storage goes with the block.
    for (std::uint32_t i = 0; i < rep->size; ++i) DestroyHeldValue(items[i]);
    rep->~Rep();
    arena->Release();
  } else {
    std::destroy_n(items, rep->size);
    rep->~Rep();
    ::operator delete(static_cast<void*>(rep));
  }
}

Value::Value(std::string v) : data_(ostrin::Text(v)) {}
Value::Value(std::string_view v) : data_(ostrin::Text(v)) {}
// A null pointer leaves the value Null, while "" gives an empty String.
Value::Value(const char* v) {
  if (v != nullptr) data_ = ostrin::Text(v);
}
Value::Value(OstrinHashtable table) : data_(std::make_shared<OstrinHashtable>(std::move(table))) {}
// A null pointer gives Null, not an empty table, so the comparing, hashing and printing code can
// dereference a held table without a check.
Value::Value(std::shared_ptr<OstrinHashtable> table) {
  if (table) data_ = std::move(table);
}

// The bytes are held through a pointer to const, so they cannot be edited through the value.
Value Value::Bytes(ByteArray v) {
  Value r;
  r.data_ = std::make_shared<const ByteArray>(std::move(v));
  return r;
}
Value Value::Array(ObjectArray v) {
  return Value(ValueArray(std::move(v)));
}
Value Value::Table(OstrinHashtable v) {
  return Value(std::move(v));
}
Value Value::Ints(IntArray v) {
  Value r;
  r.data_ = std::make_shared<const IntArray>(std::move(v));
  return r;
}
Value Value::Bools(BoolArray v) {
  Value r;
  r.data_ = std::make_shared<const BoolArray>(std::move(v));
  return r;
}

// Bool and Char do not count as integers here, although C++ treats their storage types as
// integral.
bool Value::IsInteger() const {
  switch (Kind()) {
    case ValueKind::SByte:
    case ValueKind::Byte:
    case ValueKind::Short:
    case ValueKind::UShort:
    case ValueKind::Int:
    case ValueKind::UInt:
    case ValueKind::Long:
    case ValueKind::ULong:
      return true;
    default:
      return false;
  }
}

// Shares ownership of the table, so changes made through the result show in this value too. Other
// kinds give null.
std::shared_ptr<OstrinHashtable> Value::TableRef() const {
  if (const auto* p = std::get_if<std::shared_ptr<OstrinHashtable>>(&data_)) return *p;
  return nullptr;
}

namespace {

template <class F>
bool FloatEqual(F a, F b) {
  // NaN equals NaN here, unlike in plain C++, so that a key holding NaN can be found again. HashOf
  // matches this by giving every NaN of a kind one hash.
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool Equal(const Value& a, const Value& b, int depth);

// Ignores entry order. With equal sizes and unique keys, finding each entry of a in b is enough,
// and no second pass from b to a is needed.
bool TablesEqual(const OstrinHashtable& a, const OstrinHashtable& b, int depth) {
  if (&a == &b) return true;
  if (a.Size() != b.Size()) return false;
  for (const auto& [key, value] : a) {
    const Value* other = b.Find(key);
    if (other == nullptr || !Equal(value, *other, depth + 1)) return false;
  }
  return true;
}

bool Equal(const Value& a, const Value& b, int depth) {
  // Kinds must match exactly, so byte 1 and int 1 differ. This also makes the std::get below valid
  // for b.
  if (a.Kind() != b.Kind()) return false;
  // Beyond any depth the coder accepts (a table holding itself): identity only.
  const bool deep = depth <= kMaxNesting;
  return std::visit(
      [&](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b.Data());
        if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else if constexpr (std::is_floating_point_v<T>) {
          return FloatEqual(x, y);
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          // Arrays sharing one block are equal without a walk, at any depth.
          if (x.data() == y.data()) return true;
          // Past the depth limit, separate blocks count as different, even if their contents
          // match.
          if (!deep || x.size() != y.size()) return false;
          for (std::size_t i = 0; i < x.size(); ++i) {
            if (!Equal(x[i], y[i], depth + 1)) return false;
          }
          return true;
        } else if constexpr (std::is_same_v<T, ostrin::Text>) {
          return x == y;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<OstrinHashtable>>) {
          if (x == y) return true;
          return deep && TablesEqual(*x, *y, depth);
        } else if constexpr (requires { *x == *y; }) {
          // Takes the byte, int and bool lists: the same pointer is enough, otherwise their
          // contents are compared.
          return x == y || *x == *y;
        } else {
          return x == y;
        }
      },
      a.Data());
}

// Folds one more value into the seed. The result depends on order, so [1, 2] and [2, 1] normally
// hash apart.
std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Keeps the rule that values equal under Equal get the same hash; the reverse need not hold.
std::size_t HashOf(const Value& v, int depth) {
  // The kind is part of the seed, so byte 1 and int 1 start apart.
  std::size_t seed = static_cast<std::size_t>(v.Kind()) * 0x100000001b3ULL;
  return std::visit(
      [&](const auto& x) -> std::size_t {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return seed;
        } else if constexpr (std::is_floating_point_v<T>) {
          // NaN has many bit patterns, and hashing them directly would separate values that
          // compare equal.
          if (std::isnan(x)) return Mix(seed, 0x7ff8);
          if (x == 0) return Mix(seed, 0);  // +0 and -0 are equal
          return Mix(seed, std::hash<T>{}(x));
        } else if constexpr (std::is_same_v<T, DateTime>) {
          return Mix(Mix(seed, std::hash<std::int64_t>{}(x.seconds)), x.nanoseconds);
        } else if constexpr (std::is_same_v<T, ostrin::Text>) {
          return Mix(seed, std::hash<std::string_view>{}(x.View()));
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const ByteArray>>) {
          return Mix(seed, std::hash<std::string_view>{}(std::string_view(
                               reinterpret_cast<const char*>(x->data()), x->size())));
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          seed = Mix(seed, x.size());
          // Deeper elements are left out and only their array's size counts, which weakens the
          // hash but keeps equal arrays alike.
          if (depth < kMaxNesting) {
            for (const Value& e : x) seed = Mix(seed, HashOf(e, depth + 1));
          }
          return seed;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<OstrinHashtable>>) {
          // Entries are never visited, so a table that contains itself cannot recurse here.
          // Different tables of the same size collide and are told apart by equality.
          return Mix(seed, x->Size());  // order-insensitive, like equality
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const IntArray>>) {
          seed = Mix(seed, x->size());
          for (std::int32_t e : *x) seed = Mix(seed, static_cast<std::uint32_t>(e));
          return seed;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const BoolArray>>) {
          return Mix(seed, std::hash<BoolArray>{}(*x));
        } else {
          return Mix(seed, std::hash<T>{}(x));
        }
      },
      v.Data());
}

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
    // escaped as control characters. A newline becomes \x0a, and UTF-8 passes through unchanged.
    if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Stops adding elements once out holds limit characters, so that a bounded form of a large
// value never builds the whole text first.
void AppendText(std::string& out, const Value& v, int depth, std::size_t limit) {
  if (out.size() >= limit) return;
  // Ends the output for a table that holds itself when there is no length limit to stop it.
  if (depth > kMaxNesting) {
    out += "...";
    return;
  }
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += x ? "true" : "false";
        } else if constexpr (std::is_same_v<T, char16_t>) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "char U+%04X", static_cast<unsigned>(x));
          out += buf;
        } else if constexpr (std::is_integral_v<T>) {
          // bool and char16_t are integral too, so their branches have to come before this one.
          // The kind goes in front, as in "sbyte -1", to tell apart equal numbers of different
          // kinds.
          out += ToString(v.Kind());
          out += ' ';
          out += std::to_string(x);
        } else if constexpr (std::is_floating_point_v<T>) {
          char buf[48];
          // 17 significant digits are enough to read a double back exactly, and a float widens to
          // double without loss.
          std::snprintf(buf, sizeof buf, "%s %.17g", std::is_same_v<T, float> ? "float" : "double",
                        static_cast<double>(x));
          out += buf;
        } else if constexpr (std::is_same_v<T, DateTime>) {
          std::time_t t = static_cast<std::time_t>(x.seconds);
          std::tm tm{};
          char buf[64];
          // Fails when the year does not fit in tm_year; the raw seconds are printed instead.
          if (gmtime_r(&t, &tm) != nullptr) {
            std::snprintf(buf, sizeof buf, "datetime %04d-%02d-%02dT%02d:%02d:%02d.%09uZ",
                          tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec, x.nanoseconds);
          } else {
            std::snprintf(buf, sizeof buf, "datetime %llds", static_cast<long long>(x.seconds));
          }
          out += buf;
        } else if constexpr (std::is_same_v<T, ostrin::Text>) {
          // The subtraction cannot wrap, because the check at the top returned if out had already
          // reached limit. Quotes and escapes may still push out past it.
          AppendQuoted(out, x.View().substr(0, limit - out.size()));
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const ByteArray>>) {
          out += "bytes[" + std::to_string(x->size()) + "]";
          char buf[4];
          for (std::uint8_t b : *x) {
            // The limit is tested between elements, so the last one written may overshoot. The
            // bounded ToString trims the excess.
            if (out.size() >= limit) break;
            std::snprintf(buf, sizeof buf, " %02x", b);
            out += buf;
          }
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          out += '[';
          for (std::size_t i = 0; i < x.size() && out.size() < limit; ++i) {
            if (i) out += ", ";
            AppendText(out, x[i], depth + 1, limit);
          }
          out += ']';
        } else if constexpr (std::is_same_v<T, std::shared_ptr<OstrinHashtable>>) {
          out += '{';
          bool first = true;
          for (const auto& [key, value] : *x) {
            if (out.size() >= limit) break;
            if (!first) out += ", ";
            first = false;
            AppendText(out, key, depth + 1, limit);
            out += ": ";
            AppendText(out, value, depth + 1, limit);
          }
          out += '}';
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const IntArray>>) {
          out += "int[";
          for (std::size_t i = 0; i < x->size() && out.size() < limit; ++i) {
            if (i) out += ", ";
            out += std::to_string((*x)[i]);
          }
          out += ']';
        } else {
          out += "bool[";
          for (std::size_t i = 0; i < x->size() && out.size() < limit; ++i) {
            if (i) out += ", ";
            out += (*x)[i] ? "true" : "false";
          }
          out += ']';
        }
      },
      v.Data());
}

}  // namespace

bool operator==(const Value& a, const Value& b) {
  // Keys are mostly small integers and short strings: compare those without the general visit.
  const Value::Storage& x = a.Data();
  const Value::Storage& y = b.Data();
  // Once the indexes match, each get_if below finds its type in both operands and cannot return
  // null.
  if (x.index() != y.index()) return false;
  switch (a.Kind()) {
    case ValueKind::Null:
      return true;
    case ValueKind::Bool:
      return *std::get_if<bool>(&x) == *std::get_if<bool>(&y);
    case ValueKind::SByte:
      return *std::get_if<std::int8_t>(&x) == *std::get_if<std::int8_t>(&y);
    case ValueKind::Byte:
      return *std::get_if<std::uint8_t>(&x) == *std::get_if<std::uint8_t>(&y);
    case ValueKind::Short:
      return *std::get_if<std::int16_t>(&x) == *std::get_if<std::int16_t>(&y);
    case ValueKind::Int:
      return *std::get_if<std::int32_t>(&x) == *std::get_if<std::int32_t>(&y);
    case ValueKind::String: {
      return *std::get_if<ostrin::Text>(&x) == *std::get_if<ostrin::Text>(&y);
    }
    // Floats come here as well, which keeps NaN equal to NaN.
    default:
      return Equal(a, b, 0);
  }
}

std::size_t Value::Hash() const {
  return HashOf(*this, 0);
}

std::string Value::ToString() const {
  std::string out;
  // npos as the limit means the text is never cut for length.
  AppendText(out, *this, 0, std::string::npos);
  return out;
}

// The mark comes on top of max_length, so a cut result is three characters longer. With 5, the
// string abcdefgh is first written as "abcde" in quotes, 7 characters, then cut to the opening
// quote and abcd, plus the dots. A max_length of 0 gives an empty string without dots.
std::string Value::ToString(std::size_t max_length) const {
  std::string out;
  AppendText(out, *this, 0, max_length);
  if (out.size() > max_length) {
    out.resize(max_length);
    out += "...";
  }
  return out;
}

// Prints the whole value with no length limit, so a large table is built as one string first.
std::ostream& operator<<(std::ostream& out, const Value& value) {
  return out << value.ToString();
}

}  // namespace ostrin
