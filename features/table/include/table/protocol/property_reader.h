#pragma once
// Readers of the room's and the players' custom properties (string keys). Only the keys the
// table reads are looked at; a wrong kind under one of them refuses the whole set, so the
// table applies a set whole or not at all. Any thread (no state).
//
// Room: "C0" bet, "C2" players, "C4" final score, "currency": integers; "C1": bool; "C3"
// mode, "C5" tournament key: strings; "slots": a list whose entries are nil (a free seat) or a
// table with "name", "ava", "frame" (texts; nil reads as empty) and "level", "id" (integers).
// Player: "ready": bool; "round_"/"memory_" followed by a decimal index 0..1023: integers;
// "avatar", "frame" (nil means not given), "username": texts; "id", "level",
// "tournament_bet": integers; "relations": a list of integers.

#include "ostrin/hashtable.h"
#include "table/protocol/read_result.h"
#include "table/room/room_properties.h"

namespace game::protocol {

ReadResult<RoomProperties> ReadRoomProperties(const ostrin::OstrinHashtable& properties);
ReadResult<PlayerProperties> ReadPlayerProperties(const ostrin::OstrinHashtable& properties);

}  // namespace game::protocol
