/*
 * Turns the property tables of a room or a player into typed structs. A field is set only when its
 * key is in the table, so a small update and a full set go through the same code and the caller
 * can tell "not sent" from a value. The converters below throw ProtocolError with the key in its
 * text, and Reading catches it at the two entry points. One bad value therefore rejects the whole
 * set, never just its own field.
 */
#include "table/protocol/property_reader.h"

#include <charconv>
#include <string_view>

#include "table/room/room_commands.h"
#include "wire/messaging/network_codes.h"
#include "wire/values/ostrin_converter.h"
#include "wire_values.h"

namespace game::protocol {

namespace {

using Names = core::RoomCustomPropertyNames;
using PlayerNames = core::PlayerCustomPropertyNames;

// Null means the key is absent. A key that is present with a nil value gives a non-null pointer,
// so callers that treat nil as absent must test IsNull as well.
const ostrin::Value* Find(const ostrin::OstrinHashtable& table, std::string_view key) {
  return table.Find(ostrin::Value(key));
}

// Strict, unlike AnyText: a number is refused here and not converted to its digits.
std::string Text(const ostrin::Value& value, std::string_view key) {
  if (const ostrin::Text* text = value.AsString()) return *text;
  throw ProtocolError(std::string(key) + ": not a text");
}

// Nil reads as empty; numbers and booleans as their text, as any text value is converted.
std::string AnyText(const ostrin::Value& value, std::string_view key) {
  if (value.AsTable() || value.AsArray() || value.AsBytes()) {
    throw ProtocolError(std::string(key) + ": not a text");
  }
  return core::OstrinConverter::ToText(value);
}

bool Bool(const ostrin::Value& value, std::string_view key) {
  if (auto flag = value.AsBool()) return *flag;
  throw ProtocolError(std::string(key) + ": not a bool");
}

int Int(const ostrin::Value& value, std::string_view key) {
  return wire::ToInt(value, std::string(key));
}

// All five keys must be present. The throw for a missing one passes through ReadRoomProperties, so
// a single incomplete entry fails the whole room set and not only its seat.
ReservedPlayer ReadReservedPlayer(const ostrin::Value& entry) {
  const ostrin::OstrinHashtable& table = wire::ToTable(entry, "slots entry");
  auto required = [&](std::string_view key) -> const ostrin::Value& {
    if (const ostrin::Value* value = Find(table, key)) return *value;
    throw ProtocolError("slots entry: missing \"" + std::string(key) + "\"");
  };
  ReservedPlayer player;
  player.name = AnyText(required("name"), "name");
  player.avatar_url = AnyText(required("ava"), "ava");
  player.frame = AnyText(required("frame"), "frame");
  player.level = Int(required("level"), "level");
  player.global_id = Int(required("id"), "id");
  return player;
}

// The round index after a score prefix: decimal digits only, 0..kMaxRoundIndex.
int RoundIndex(std::string_view key, std::size_t prefix_length) {
  const std::string_view digits = key.substr(prefix_length);
  int index = -1;
  // from_chars stops at the first character it can't use and reports no error if it has read a
  // number by then: "3a" gives 3 with `end` at the "a", which is why `end` is compared too. It
  // also takes a minus sign, so "-1" parses and is refused by the test for a negative index.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0 ||
      index > kMaxRoundIndex) {
    throw ProtocolError(std::string(key) + ": not a round index 0.." +
                        std::to_string(kMaxRoundIndex));
  }
  return index;
}

// T has to be named by the caller, since it can't be deduced from the reader. Only ProtocolError
// becomes an error result; another exception passes through to the caller. The half-filled struct
// is a local of the reader and is lost with the throw.
template <class T, class F>
ReadResult<T> Reading(F&& read) {
  try {
    return read();
  } catch (const ProtocolError& e) {
    return ReadResult<T>::Error(e.what());
  }
}

}  // namespace

ReadResult<RoomProperties> ReadRoomProperties(const ostrin::OstrinHashtable& properties) {
  return Reading<RoomProperties>([&] {
    RoomProperties room;
    if (auto* v = Find(properties, Names::Bet)) room.bet = Int(*v, Names::Bet);
    if (auto* v = Find(properties, Names::VsFriend)) room.vs_friends = Bool(*v, Names::VsFriend);
    if (auto* v = Find(properties, Names::MaxPlayers)) room.players = Int(*v, Names::MaxPlayers);
    if (auto* v = Find(properties, Names::GameMode)) room.mode = Text(*v, Names::GameMode);
    if (auto* v = Find(properties, Names::FinalScore)) {
      room.final_score = Int(*v, Names::FinalScore);
    }
    if (auto* v = Find(properties, Names::TournamentKey)) {
      room.tournament_key = Text(*v, Names::TournamentKey);
    }
    if (auto* v = Find(properties, Names::Currency)) room.currency = Int(*v, Names::Currency);
    // Three cases are kept apart: no key leaves `slots` unset, a nil entry is an open seat, and a
    // table is a reserved one.
    if (auto* v = Find(properties, Names::RoomSlots)) {
      std::vector<SlotEntry> slots;
      for (const ostrin::Value& entry : wire::ToList(*v, "slots")) {
        if (entry.IsNull()) {
          // Nil entries must keep their place, because the position tells whose seat it is. A list
          // of nil and one table gives two entries, and the second is still the seat of actor 3
          // when the reservations are filled.
          slots.emplace_back(std::nullopt);
        } else {
          slots.emplace_back(ReadReservedPlayer(entry));
        }
      }
      room.slots = std::move(slots);
    }
    return room;
  });
}

// Fixed names are looked up one by one, while the scores need a walk over the whole table because
// their keys end in a round number.
ReadResult<PlayerProperties> ReadPlayerProperties(const ostrin::OstrinHashtable& properties) {
  return Reading<PlayerProperties>([&] {
    PlayerProperties player;
    if (auto* v = Find(properties, PlayerNames::Ready)) player.ready = Bool(*v, PlayerNames::Ready);
    for (const auto& [key, value] : properties) {
      const ostrin::Text* name = key.AsString();
      // A table may hold keys that are not texts; they can't carry a score prefix and are passed
      // over.
      if (name == nullptr) continue;
      const std::string_view text = *name;
      // A key made of this prefix and "2" with the value 15 adds the pair (2, 15). A key that has
      // the prefix but no valid round number throws and fails the set; it is not skipped like an
      // unrelated key. Pairs come in the table's own order, so users must go by the index in the
      // pair.
      if (text.starts_with(PlayerNames::Game_RoundScorePrefix)) {
        player.round_scores.emplace_back(
            RoundIndex(text, PlayerNames::Game_RoundScorePrefix.size()), Int(value, text));
      } else if (text.starts_with(PlayerNames::Game_RoundMemoryPrefix)) {
        player.memory_scores.emplace_back(
            RoundIndex(text, PlayerNames::Game_RoundMemoryPrefix.size()), Int(value, text));
      }
    }
    // Text would throw on nil, so nil is filtered out here and leaves the avatar unset, as if it
    // had not been sent. The frame below follows the same rule, while the name goes through
    // AnyText, where nil becomes an empty name.
    if (auto* v = Find(properties, PlayerNames::Avatar); v && !v->IsNull()) {
      player.avatar = Text(*v, PlayerNames::Avatar);
    }
    if (auto* v = Find(properties, PlayerNames::Frame); v && !v->IsNull()) {
      player.frame = Text(*v, PlayerNames::Frame);
    }
    if (auto* v = Find(properties, PlayerNames::Name)) {
      player.username = AnyText(*v, PlayerNames::Name);
    }
    if (auto* v = Find(properties, PlayerNames::PlayerId)) {
      player.id = Int(*v, PlayerNames::PlayerId);
    }
    if (auto* v = Find(properties, PlayerNames::Level)) player.level = Int(*v, PlayerNames::Level);
    if (auto* v = Find(properties, PlayerNames::Relations)) {
      player.relations = wire::ToIntList(*v, std::string(PlayerNames::Relations));
    }
    // This key comes from the room's names but is looked up in the player's table: the bet belongs
    // to one player.
    if (auto* v = Find(properties, Names::TournamentBet)) {
      player.tournament_bet = Int(*v, Names::TournamentBet);
    }
    return player;
  });
}

}  // namespace game::protocol
