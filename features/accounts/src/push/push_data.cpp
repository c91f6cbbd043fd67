/*
 * Turns the loosely typed key-value data of a push notification into an invitation, an
 * authentication code, another kind or an error. ReadPushData picks the meaning by the kind key
 * and reads the fields through Text and Int32, which convert between value types. Those two report
 * trouble by throwing ReadError, which ReadPushData catches and returns as a PushDataError, so
 * callers check the result instead of catching it.
 */
#include "accounts/push/push_data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace accounts {
namespace {

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const PushValue& Need(const PushData& data, const char* key) {
  const auto it = data.find(key);
  if (it == data.end()) throw ReadError(std::string("the key \"") + key + "\" is missing");
  return it->second;
}

// Converts rather than rejects: 7 becomes "7", true becomes "True", 1.5 becomes "1.500000" and
// null becomes an empty string. A missing key throws.
std::string Text(const PushData& data, const char* key) {
  const PushValue& value = Need(data, key);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
  return "";  // null
}

// Null counts as 0, while a missing key throws. 500, 500.0, "500" and "+500" all give 500; 500.5,
// "500x", an empty string or a boolean throw, and so does 3000000000, which exceeds 2147483647.
int Int32(const PushData& data, const char* key) {
  const PushValue& value = Need(data, key);
  const auto fits = [key](std::int64_t n) {
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max()) {
      throw ReadError(std::string("\"") + key + "\" does not fit 32 bits");
    }
    return static_cast<int>(n);
  };
  if (std::holds_alternative<std::nullptr_t>(value)) return 0;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return fits(*i);
  // NaN fails the trunc comparison and infinity fails the size limit, so neither reaches the cast
  // to an integer.
  if (const auto* d = std::get_if<double>(&value)) {
    // A whole number the decoder gave as floating point (a JSON 500.0).
    if (std::trunc(*d) == *d && std::abs(*d) < 9.0e15) return fits(static_cast<std::int64_t>(*d));
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    std::int64_t n = 0;
    const char* begin = s->data();
    const char* end = begin + s->size();
    // from_chars accepts a minus sign but no plus sign, so a leading '+' is stepped over first.
    if (!s->empty() && *begin == '+') ++begin;
    const auto [at, ec] = std::from_chars(begin, end, n);
    if (ec == std::errc() && at == end && begin != end) return fits(n);
  }
  throw ReadError(std::string("\"") + key + "\" is not a 32-bit integer");
}

}  // namespace

InvitationToPlayReceivedSignal InvitePush::ToSignal(bool clicked_native_push) const {
  return InvitationToPlayReceivedSignal(
      room_name, sender_username, sender_avatar, bet, game_mode, final_score,
      static_cast<core::RewardType>(bet_currency), recipient_id, clicked_native_push,
      InvitationToPlayReceivedSignal::Source::OneSignal, actor_number);
}

PushMeaning ReadPushData(const PushData& data) {
  try {
    const std::string kind = Text(data, kPushKindKey);
    if (kind == kInvitePushKind) {
      // The first missing or unreadable field abandons the whole invitation; a half-filled one is
      // not returned.
      InvitePush invite;
      invite.room_name = Text(data, "r");
      invite.sender_username = Text(data, "a");
      invite.sender_avatar = Text(data, "ava");
      invite.bet = Int32(data, "bet");
      invite.recipient_id = Int32(data, "pl");
      invite.bet_currency = Int32(data, "reward");
      invite.final_score = Int32(data, "points");
      invite.game_mode = Text(data, "mode");
      invite.actor_number = Int32(data, "actor_nr");
      return invite;
    }
    if (kind == kAuthPushKind) return AuthPush{Text(data, "code")};
    return OtherPush{};
  } catch (const ReadError& e) {
    return PushDataError{e.what()};
  }
}

}  // namespace accounts
