/*
 * Turns parsed JSON into wire values; types that JSON cannot express are written as one-key
 * objects with a $ tag. ValueFromJson runs a Converter, whose Convert walks the tree recursively,
 * hands tagged objects to Tagged and passes member names through KeyFromText. The first failure
 * ends the walk, and its message stays in the Converter until ValueFromJson copies it out.
 */
#include "stand_in/json_value.h"

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "stand_in/wire_codec.h"

namespace stand_in {
namespace {

// Names that read wholly as a decimal integer become numbers: "12" gives 12 and "-5" gives -5,
// while "12a", a lone "-" and a number too large for 64 bits stay text. The $s: prefix forces
// text, so "$s:12" gives the string "12".
Value KeyFromText(const std::string& text) {
  if (text.rfind("$s:", 0) == 0) return text.substr(3);
  if (!text.empty() &&
      (std::isdigit(static_cast<unsigned char>(text[0])) || (text[0] == '-' && text.size() > 1))) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) return number;
  }
  return text;
}

struct Converter {
  std::string error;

  std::optional<Value> Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return std::nullopt;
  }

  std::optional<Value> Tagged(const std::string& tag, const nlohmann::json& body) {
    if (tag == "$bin" && body.is_string()) return Value(Binary{FromHex(body.get<std::string>())});
    if (tag == "$ext42" && body.is_number_integer()) return Value(ExtInt{body.get<std::int32_t>()});
    if (tag == "$f32" && body.is_number()) return Value(Float32{body.get<float>()});
    if (tag == "$int_array" && body.is_array()) {
      IntArray array;
      for (const auto& element : body) {
        if (!element.is_number_integer()) return Fail("$int_array holds a non-integer");
        array.values.push_back(element.get<std::int32_t>());
      }
      return Value(std::move(array));
    }
    if ((tag == "$bool_array" || tag == "$bool_array32") && body.is_array()) {
      BoolArray array;
      array.wide = tag == "$bool_array32";
      for (const auto& element : body) {
        if (!element.is_boolean()) return Fail(tag + " holds a non-boolean");
        array.values.push_back(element.get<bool>());
      }
      return Value(std::move(array));
    }
    if (tag == "$timestamp" && body.is_array() && body.size() == 2) {
      return Value(Timestamp{body[0].get<std::int64_t>(), body[1].get<std::uint32_t>()});
    }
    return Fail("unknown or ill-formed tag " + tag);
  }

  std::optional<Value> Convert(const nlohmann::json& json) {
    switch (json.type()) {
      case nlohmann::json::value_t::null:
        return Value();
      case nlohmann::json::value_t::boolean:
        return Value(json.get<bool>());
      case nlohmann::json::value_t::number_integer:
        return Value(json.get<std::int64_t>());
      // The parser stores a non-negative integer as unsigned, so 5 takes this case and -5 the one
      // above.
      case nlohmann::json::value_t::number_unsigned:
        return Value(json.get<std::uint64_t>());
      case nlohmann::json::value_t::number_float:
        return Value(json.get<double>());
      case nlohmann::json::value_t::string:
        return Value(json.get<std::string>());
      case nlohmann::json::value_t::array: {
        Array array;
        for (const auto& element : json) {
          std::optional<Value> value = Convert(element);
          // The failing inner call has stored its message already.
          if (!value) return std::nullopt;
          array.push_back(std::move(*value));
        }
        return Value(std::move(array));
      }
      case nlohmann::json::value_t::object: {
        // A single member whose name starts with $ is a tag; {"$s:$bin": 1} escapes that and
        // becomes a map with the key "$bin". With two or more members, $ names are plain keys.
        if (json.size() == 1 && json.begin().key().rfind('$', 0) == 0 &&
            json.begin().key().rfind("$s:", 0) != 0) {
          return Tagged(json.begin().key(), json.begin().value());
        }
        Map map;
        for (auto it = json.begin(); it != json.end(); ++it) {
          std::optional<Value> value = Convert(it.value());
          if (!value) return std::nullopt;
          map.Set(KeyFromText(it.key()), std::move(*value));
        }
        return Value(std::move(map));
      }
      // Reached for binary and discarded values, so the result of a failed non-throwing parse is
      // refused here.
      default:
        return Fail("JSON value without a wire form");
    }
  }
};

}  // namespace

std::optional<Value> ValueFromJson(const nlohmann::json& json, std::string* error) {
  Converter converter;
  std::optional<Value> value = converter.Convert(json);
  if (!value && error != nullptr) *error = converter.error;
  return value;
}

}  // namespace stand_in
