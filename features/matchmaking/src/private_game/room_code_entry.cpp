/*
 * Sorts a typed room code into refused, complete or still being typed, by its characters and
 * length alone.
 */
#include "matchmaking/private_game/room_code_entry.h"

#include <algorithm>

namespace matchmaking {

RoomCodeEntry ClassifyRoomCode(std::string_view text) {
  constexpr std::size_t kLength = 6;
  const bool digits =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Empty text passes the digit test and counts as typing; "12a" and "1234567" are refused.
  if (!digits || text.size() > kLength) return RoomCodeEntry::Refused;
  return text.size() == kLength ? RoomCodeEntry::Complete : RoomCodeEntry::Typing;
}

}  // namespace matchmaking
