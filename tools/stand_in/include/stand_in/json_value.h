#pragma once
// Wire values written in JSON, for data files.
//
// Objects become maps whose keys are integers when they are decimal numbers ("0", "12", "-1")
// and strings otherwise ("$s:12" for a string of digits); numbers become integers in the
// shortest form (or doubles when they have a fraction); arrays stay arrays. A one-member
// object whose member starts with "$" is a tagged value:
//   {"$bin": "00 ff"}          binary
//   {"$ext42": 5}              extension 42
//   {"$int_array": [1, 2]}     extension 43
//   {"$bool_array": [true]}    extension 44 ("$bool_array32" for 45)
//   {"$timestamp": [s, ns]}    timestamp
//   {"$f32": 1.5}              32-bit float
// Any thread; no state.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "stand_in/value.h"

namespace stand_in {

// Empty, with *error set, for JSON that has no wire form.
std::optional<Value> ValueFromJson(const nlohmann::json& json, std::string* error = nullptr);

}  // namespace stand_in
