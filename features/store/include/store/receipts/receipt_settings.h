#pragma once
// What every kind of receipt shares: the exchange's timings and what a reply does to its
// receipt. Plain data.

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/time_kind.h"

namespace store {

enum class ReceiptVerdict {
  NotOurs,   // not a reply of this kind of receipt: nothing changes
  Accepted,  // removed
  Refused,   // refused for good: removed, with a log line
  Retry,     // kept for the next post
};

struct ReceiptSettings {
  std::chrono::milliseconds post_timeout{3'000};
  engine::Seconds period = engine::Seconds(5.0);
  // Seconds since 1970 now (the system clock unless a test sets it).
  std::function<std::int64_t()> unix_seconds;
};

}  // namespace store
