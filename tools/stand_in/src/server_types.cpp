/*
 * Supplies the behaviour behind the plain types that tests and the server exchange. A selector
 * picks sessions by whichever fields are set, a journal entry reads parameters and return code out
 * of a recorded message, and a fixed push wraps one ready answer. MalformedFrame builds bytes that
 * break one rule of the protocol at a time.
 */
#include "stand_in/server_types.h"

#include "stand_in/frame.h"
#include "stand_in/wire_codec.h"

namespace stand_in {

// Unset fields are skipped and set ones must all agree, so a selector with nothing set matches
// every session.
bool SessionSelector::Matches(const SessionInfo& session) const {
  if (id && *id != session.id) return false;
  if (role && *role != session.role) return false;
  if (user_id && *user_id != session.user_id) return false;
  if (room && *room != session.room) return false;
  if (actor_nr && *actor_nr != session.actor_nr) return false;
  return true;
}

const Value& JournalEntry::Params() const {
  // The static nil gives a message without key 1 something to refer to after the call returns.
  static const Value kNil;
  const Value* params = message.Get(1);
  return params == nullptr ? kNil : *params;
}

std::optional<std::int64_t> JournalEntry::ReturnCode() const {
  const Value* code = message.Get(3);
  return code == nullptr ? std::nullopt : code->AsInt();
}

Push Push::Fixed(PushTrigger trigger, std::uint8_t code, OperationAnswer answer) {
  Push push;
  push.trigger = trigger;
  push.code = code;
  // The closure owns the answer and hands out a copy per call, so one push can fire repeatedly;
  // the session is ignored.
  push.make = [answer = std::move(answer)](const SessionInfo&) {
    return std::optional<OperationAnswer>(answer);
  };
  return push;
}

const char* MalformedKindName(MalformedKind kind) {
  switch (kind) {
    case MalformedKind::kNotMessagePack:
      return "not MessagePack";
    case MalformedKind::kNotAMap:
      return "not a map";
    case MalformedKind::kTruncated:
      return "truncated map";
    case MalformedKind::kShortExtInt:
      return "short extension 42";
    case MalformedKind::kCodeNotAByte:
      return "code not a byte";
    case MalformedKind::kPongAsShort:
      return "pong as a short";
    case MalformedKind::kTopLevelNil:
      return "top-level nil";
    case MalformedKind::kNegativeLength:
      return "negative length";
  }
  return "?";
}

std::vector<std::uint8_t> MalformedFrame(MalformedKind kind) {
  std::vector<std::uint8_t> payload;
  switch (kind) {
    case MalformedKind::kNotMessagePack:
      payload = {0xc1};
      break;
    case MalformedKind::kNotAMap:
      payload = {0x93, 0x01, 0x02, 0x03};
      break;
    case MalformedKind::kTruncated:
      // The map header announces two pairs but only one follows.
      payload = {0x82, 0x00, 0x01};
      break;
    case MalformedKind::kShortExtInt:
      payload = Encode(Map{{0, 1}, {1, Map{{0, Extension{kExtInt, {1, 2, 3}}}}}});
      break;
    case MalformedKind::kCodeNotAByte:
      payload = {0x81, 0x00, 0xa1, 'x'};
      break;
    case MalformedKind::kPongAsShort:
      payload = {0x81, 0x00, 0xd1, 0x00, 0x65};
      break;
    case MalformedKind::kTopLevelNil:
      payload = {0xc0};
      break;
    case MalformedKind::kNegativeLength:
      // Returns directly because this case is a bare length field, with no payload for MakeFrame
      // to wrap.
      return LengthField(-1);
  }
  return MakeFrame(payload);
}

}  // namespace stand_in
