#pragma once
// Reading and writing the fields of the shared JSON records. Any thread.
//
// A reader fills an existing object: a field that is missing or null keeps the value the
// object already has, so a record read from an older or partial reply keeps its defaults.
// A field of the wrong type throws nlohmann::json::type_error (integers also refuse numbers
// with a fraction or out of range); TryReadJson turns every such failure into "nothing".

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace core::json_fields {

namespace detail {

[[noreturn]] void ThrowType(std::string_view name, std::string_view wanted,
                            const nlohmann::json& value);

template <class T>
void ReadValue(std::string_view name, const nlohmann::json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) ThrowType(name, "boolean", value);
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadValue(name, value, raw);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_integer()) {
      if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (!std::in_range<T>(v)) ThrowType(name, "integer in range", value);
        out = static_cast<T>(v);
      } else {
        const auto v = value.get<std::int64_t>();
        if (!std::in_range<T>(v)) ThrowType(name, "integer in range", value);
        out = static_cast<T>(v);
      }
    } else if (value.is_number_float()) {
      // A whole number written as 5.0 is still an integer.
      const double v = value.get<double>();
      if (!std::isfinite(v) || std::trunc(v) != v ||
          v < static_cast<double>(std::numeric_limits<T>::min()) ||
          v > static_cast<double>(std::numeric_limits<T>::max())) {
        ThrowType(name, "integer", value);
      }
      out = static_cast<T>(v);
    } else {
      ThrowType(name, "integer", value);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) ThrowType(name, "number", value);
    out = value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) ThrowType(name, "string", value);
    out = value.get<std::string>();
  } else {
    out = value.get<T>();  // records with their own from_json, arrays and objects of them
  }
}

template <class T>
void ReadValue(std::string_view name, const nlohmann::json& value, std::vector<T>& out) {
  if (!value.is_array()) ThrowType(name, "array", value);
  std::vector<T> items;
  items.reserve(value.size());
  for (const auto& element : value) {
    T item{};
    if (!element.is_null()) ReadValue(name, element, item);
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

template <class T>
void ReadValue(std::string_view name, const nlohmann::json& value, std::map<std::string, T>& out) {
  if (!value.is_object()) ThrowType(name, "object", value);
  std::map<std::string, T> items;
  for (const auto& [key, element] : value.items()) {
    T item{};
    if (!element.is_null()) ReadValue(name, element, item);
    items.emplace(key, std::move(item));
  }
  out = std::move(items);
}

}  // namespace detail

// Reads `name` of the object `j` into `out`; missing or null leaves `out` as it is.
template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  if (!j.is_object()) detail::ThrowType("record", "object", j);
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  detail::ReadValue(name, *it, out);
}

// Parses `text` and fills a default T from it; nothing when the text is not valid JSON or a
// field has the wrong type.
template <class T>
std::optional<T> TryReadJson(std::string_view text) {
  try {
    const auto j = nlohmann::json::parse(text);
    T value{};
    from_json(j, value);
    return value;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// The record as compact JSON text.
template <class T>
std::string WriteJson(const T& value) {
  nlohmann::json j;
  to_json(j, value);
  return j.dump();
}

}  // namespace core::json_fields
