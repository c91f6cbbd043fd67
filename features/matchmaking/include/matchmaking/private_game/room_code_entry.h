#pragma once
// What the text of the join-by-code field amounts to. Pure.
//
// A room code is exactly six digits. Fewer digits are a code still being typed; anything else
// (a letter, a seventh character, a pasted longer text) is refused.

#include <string_view>

namespace matchmaking {

enum class RoomCodeEntry { Typing, Complete, Refused };

RoomCodeEntry ClassifyRoomCode(std::string_view text);

}  // namespace matchmaking
