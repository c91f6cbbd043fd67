/*
 * Reads the server's game events, tables with small numeric keys, into typed messages. Apart from
 * PassMessage, which has nothing to read, the Read methods pass a lambda to Reading, which refuses
 * a null payload and turns a ProtocolError into an error result. The lambdas pick the keys and
 * leave type and range checks to the wire readers, so the bone ids and slots in a returned message
 * are within range. Nothing is kept between calls.
 */
#include "table/protocol/server_messages.h"

#include <exception>

#include "table/model/game_extensions.h"
#include "table/protocol/property_reader.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire_values.h"

namespace game::protocol {

namespace {

// Slots count from 0, so the last one is one below the number of bones. The same limit serves a
// taken slot and the filled slots of a sync.
constexpr int kMaxSlot = kBoneCount - 1;

// Runs a reader that throws ProtocolError, and turns the throw into an error result.
template <class T, class F>
ReadResult<T> Reading(Payload payload, F&& read) {
  // Tested before the payload is dereferenced for the reader, so an event without data fails in
  // the same way as a malformed one.
  if (payload == nullptr) return ReadResult<T>::Error("no data table");
  try {
    return read(*payload);
  } catch (const ProtocolError& e) {
    return ReadResult<T>::Error(e.what());
  }
}

}  // namespace

// The move comes by reference, so the null test in Reading can't fire here; the call goes through
// it for the conversion of the throw.
ReadResult<Move> ParseMove(const ostrin::OstrinHashtable& move) {
  return Reading<Move>(
      &move, [](const ostrin::OstrinHashtable& data) { return wire::ToMove(data, "move"); });
}

ReadResult<StartGameMessage> StartGameMessage::Read(Payload payload) {
  return Reading<StartGameMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    return StartGameMessage{wire::ToBoneList(wire::Required(data, 0), "hand")};
  });
}

ReadResult<StartTurnMessage> StartTurnMessage::Read(Payload payload) {
  return Reading<StartTurnMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    StartTurnMessage message;
    message.actor = wire::ToInt(wire::Required(data, 0), "actor");
    message.seconds = wire::ToInt(wire::Required(data, 1), "turn time");
    // Key 2 is optional, unlike 0 and 1: absent or nil leaves the branches empty, while any other
    // value must be a list.
    const ostrin::Value* branches = data.Find(core::HashtableKeys::Byte2);
    if (branches != nullptr && !branches->IsNull()) {
      for (const ostrin::Value& entry : wire::ToList(*branches, "branches")) {
        const ostrin::OstrinHashtable& branch = wire::ToTable(entry, "branch");
        const int bone = wire::ToBoneId(wire::Required(branch, 0), "branch bone");
        // An end counts at most both halves of a double six.
        const int score = wire::ToIntIn(wire::Required(branch, 1), 0, 12, "branch score");
        // A double's score counts both of its halves, so one half is worth score / 2: 12 on the
        // double six gives 6. On another bone the score is already that of the single open half,
        // so 5 stays 5. The division drops a remainder, and the full score is stored beside the
        // result.
        message.branches.emplace_back(bone, IsDouble(BoneOnHand(bone)) ? score / 2 : score, score);
      }
    }
    return message;
  });
}

ReadResult<AvailableMovesMessage> AvailableMovesMessage::Read(Payload payload) {
  return Reading<AvailableMovesMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    return AvailableMovesMessage{wire::ToMoveList(wire::Required(data, 0), "legal move")};
  });
}

ReadResult<MoveMessage> MoveMessage::Read(Payload payload) {
  return Reading<MoveMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    return MoveMessage{wire::ToMove(data, "move")};
  });
}

// The payload is ignored, so a null one is accepted here, although the other messages refuse it.
ReadResult<PassMessage> PassMessage::Read(Payload) {
  return PassMessage{};
}

ReadResult<OpenBoneyardMessage> OpenBoneyardMessage::Read(Payload payload) {
  return Reading<OpenBoneyardMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    return OpenBoneyardMessage{wire::ToBoneList(wire::Required(data, 0), "bones to take")};
  });
}

ReadResult<TakeMessage> TakeMessage::Read(Payload payload) {
  return Reading<TakeMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    return TakeMessage{wire::ToIntIn(wire::Required(data, 0), 0, kMaxSlot, "slot")};
  });
}

ReadResult<EndRoundMessage> EndRoundMessage::Read(Payload payload) {
  return Reading<EndRoundMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    EndRoundMessage message;
    // Each element is a list of bone ids for one hand. The order is kept, and an empty list stays
    // as an empty hand, so positions in `hands` match those the server sent.
    for (const ostrin::Value& hand : wire::ToList(wire::Required(data, 4), "hands")) {
      message.hands.push_back(wire::ToBoneList(hand, "hand"));
    }
    return message;
  });
}

ReadResult<PlayerPropsChangedMessage> PlayerPropsChangedMessage::Read(Payload payload) {
  return Reading<PlayerPropsChangedMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    PlayerPropsChangedMessage message;
    message.actor = wire::ToInt(wire::Required(data, 0), "actor");
    // A value under key 1 that is not a table is no error: the message then carries the actor with
    // its properties as constructed.
    if (const ostrin::OstrinHashtable* table = data.Get(core::HashtableKeys::Byte1).AsTable()) {
      auto properties = ReadPlayerProperties(*table);
      // ReadPlayerProperties reports by result and does not throw, so its text is thrown again
      // here for the outer Reading to catch. A property that can't be read thus rejects the
      // message, actor included.
      if (!properties) throw ProtocolError(properties.ErrorText());
      message.properties = std::move(properties.Value());
    }
    return message;
  });
}

ReadResult<SyncMessage> SyncMessage::Read(Payload payload) {
  return Reading<SyncMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    SyncMessage message;
    // Key 0 must be there, but its value is not used; the call is made only for its throw.
    wire::Required(data, 0);
    message.hand = wire::ToBoneList(wire::Required(data, 1), "hand");
    for (const ostrin::Value& size : wire::ToList(wire::Required(data, 2), "hand sizes")) {
      // A size is a count, so kBoneCount itself is allowed, whereas a slot below is an index and
      // ends one lower.
      message.hand_sizes.push_back(wire::ToIntIn(size, 0, kBoneCount, "hand size"));
    }
    message.desk = wire::ToMoveList(wire::Required(data, 3), "desk move");
    for (const ostrin::Value& slot : wire::ToList(wire::Required(data, 4), "filled slots")) {
      message.filled_slots.push_back(wire::ToIntIn(slot, 0, kMaxSlot, "slot"));
    }
    message.state = static_cast<GameState>(wire::ToInt(wire::Required(data, 10), "game state"));
    return message;
  });
}

ReadResult<KickReasonMessage> KickReasonMessage::Read(Payload payload) {
  return Reading<KickReasonMessage>(payload, [](const ostrin::OstrinHashtable& data) {
    // The reason is kept as the plain number and not matched against a list, so a reason this
    // client has no name for still reads.
    return KickReasonMessage{wire::ToInt(wire::Required(data, 0), "reason")};
  });
}

}  // namespace game::protocol
