#pragma once
// The two states of a button that starts a request: clickable with its text, or not clickable
// with a spinner in place of the text. Plain data.

#include <cstdint>

namespace matchmaking::views {

enum class RequestButtonState : std::int32_t { Idle = 0, Requesting = 1 };

}  // namespace matchmaking::views
