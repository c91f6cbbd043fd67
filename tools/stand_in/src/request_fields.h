#pragma once
// Reading fields of a client's request, shared by the master and game roles.

#include <cstdint>
#include <optional>
#include <string>

#include "stand_in/protocol.h"
#include "stand_in/value.h"

namespace stand_in {

inline std::string StringAt(const Map& map, std::uint8_t key) {
  const Value* value = map.Find(key);
  return value != nullptr && value->IsString() ? *value->AsString() : std::string();
}

inline JoinType JoinTypeAt(const Map& map, std::uint8_t key) {
  const std::optional<std::int64_t> value = IntegerAt(map, key);
  if (!value || *value < 0 || *value > 3) return JoinType::kJoinOnly;
  return static_cast<JoinType>(*value);
}

}  // namespace stand_in
