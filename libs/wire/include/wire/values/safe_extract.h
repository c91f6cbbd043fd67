#pragma once
// Reads from server hashtables that never throw: a missing table, a missing key or a value of
// another kind gives the caller's default. Frame loop (tables are not synchronised).
//
// Integers are read at any width that fits the wanted type, since the server writes integers
// in their shortest form: a byte 7 read as int is 7.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace core::utils {

// The general numeric conversion of a stored value to int: integers and characters that fit,
// floating-point numbers rounded to the nearest integer (ties to even), booleans as 1 and 0,
// texts holding a decimal integer (surrounding white space and a sign allowed), null as 0.
// Nothing for anything else or a value out of range.
std::optional<std::int32_t> ConvertToInt32(const ostrin::Value& value);

// defaultValue when the table is missing or has no such key, or the value does not convert.
std::int32_t SafeExtract(const ostrin::OstrinHashtable* d, const ostrin::Value& key,
                         std::int32_t default_value);
inline std::int32_t SafeExtract(const ostrin::OstrinHashtable& d, const ostrin::Value& key,
                                std::int32_t default_value) {
  return SafeExtract(&d, key, default_value);
}

namespace detail {

// The stored value as a T when it is one (any integer width that fits for integer T).
template <class T>
std::optional<T> ValueAs(const ostrin::Value& value) {
  if constexpr (std::is_same_v<T, ostrin::Value>) {
    if (value.IsNull()) return std::nullopt;
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.AsBool();
  } else if constexpr (ostrin::WireInteger<T>) {
    return value.TryGetIntegral<T>();
  } else if constexpr (std::is_enum_v<T>) {
    if (auto raw = value.TryGetIntegral<std::underlying_type_t<T>>()) return static_cast<T>(*raw);
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, float>) {
    return value.AsFloat();
  } else if constexpr (std::is_same_v<T, double>) {
    return value.AsDouble();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* text = value.AsString()) return *text;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::shared_ptr<ostrin::OstrinHashtable>>) {
    if (auto table = value.TableRef()) return table;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, ostrin::ObjectArray>) {
    if (const auto* array = value.AsArray()) return *array;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, ostrin::IntArray>) {
    if (const auto* array = value.AsIntArray()) return *array;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, ostrin::BoolArray>) {
    if (const auto* array = value.AsBoolArray()) return *array;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, ostrin::ByteArray>) {
    if (const auto* bytes = value.AsBytes()) return *bytes;
    return std::nullopt;
  } else {
    static_assert(sizeof(T) == 0, "SafeExtract: no reading for this type");
  }
}

}  // namespace detail

// The stored value when it is a T; defaultValue when the table is missing, the key is absent
// or the value is another kind (a stored null included).
template <class T>
T SafeExtract(const ostrin::OstrinHashtable* d, const ostrin::Value& key, T default_value) {
  if (d == nullptr) return default_value;
  const ostrin::Value* value = d->Find(key);
  if (value == nullptr) return default_value;
  if (auto typed = detail::ValueAs<T>(*value)) return std::move(*typed);
  return default_value;
}

// As above, except that a stored null gives nullValue.
template <class T>
T SafeExtract(const ostrin::OstrinHashtable* d, const ostrin::Value& key, T default_value,
              T null_value) {
  if (d == nullptr) return default_value;
  const ostrin::Value* value = d->Find(key);
  if (value == nullptr) return default_value;
  if (value->IsNull()) return null_value;
  if (auto typed = detail::ValueAs<T>(*value)) return std::move(*typed);
  return default_value;
}

template <class T>
T SafeExtract(const ostrin::OstrinHashtable& d, const ostrin::Value& key, T default_value) {
  return SafeExtract<T>(&d, key, std::move(default_value));
}
template <class T>
T SafeExtract(const ostrin::OstrinHashtable& d, const ostrin::Value& key, T default_value,
              T null_value) {
  return SafeExtract<T>(&d, key, std::move(default_value), std::move(null_value));
}

}  // namespace core::utils
