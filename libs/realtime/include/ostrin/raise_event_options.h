#pragma once
// A room event to raise: code, content and receivers. A plain value.

#include <cstdint>
#include <optional>
#include <vector>

#include "ostrin/hashtable.h"

namespace ostrin {

struct RaiseEventOptions {
  std::uint8_t event_code = 0;
  std::optional<OstrinHashtable> event_data;
  // Actor numbers; the facade sends {-1} when the caller names none.
  std::optional<std::vector<std::int16_t>> event_receivers;

  // Keys under which the three values travel.
  static constexpr std::uint8_t kEventCodeKey = 0;
  static constexpr std::uint8_t kEventDataKey = 1;
  static constexpr std::uint8_t kEventReceiversKey = 2;

  // {0: code (byte), 1: content or nil, 2: receivers as an array of shorts, or nil}.
  OstrinHashtable ToHashtable() const;
};

}  // namespace ostrin
