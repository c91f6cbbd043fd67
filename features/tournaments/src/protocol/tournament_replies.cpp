/*
 * Translates reply tables with small numeric keys into the typed tournament models. Helpers check
 * that a field exists and has the right type, and throw an error naming the record; the readers
 * are composed from them. Two places are lenient: an unreadable reward in a list is logged and
 * skipped, and the reward-card readers at the end use fallbacks instead of throwing. Key numbers
 * follow the wire layout, which often differs from the order of constructor arguments.
 */
#include "tournaments/protocol/tournament_replies.h"

#include <stdexcept>

#include "core/log/debug.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/response_key.h"
#include "wire/values/ostrin_converter.h"
#include "wire/values/safe_extract.h"

namespace tournaments::protocol {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Being marked as never returning lets Float and ReadOk end with this call and no return value. A
// message reads like "reply: key 2 is missing".
[[noreturn]] void Fail(const char* where, int key, const char* what) {
  throw std::runtime_error(std::string(where) + ": key " + std::to_string(key) + " " + what);
}

// An absent key throws, while a key that is present with a null value is returned, so callers
// decide what null means. Keys must fit a byte: 256 would wrap to 0.
const Value& Field(const OstrinHashtable& table, int key, const char* where) {
  const Value* value = table.Find(core::HashtableKeys::Key(static_cast<std::uint8_t>(key)));
  if (value == nullptr) Fail(where, key, "is missing");
  return *value;
}

// Has no null case of its own, unlike Text and Float: whatever the conversion refuses becomes an
// error.
int Int(const OstrinHashtable& table, int key, const char* where) {
  const auto number = core::utils::ConvertToInt32(Field(table, key, where));
  if (!number) Fail(where, key, "is not an integer");
  return *number;
}

// Null gives an empty string, and a value of another type is rendered as text instead of being
// rejected.
std::string Text(const OstrinHashtable& table, int key, const char* where) {
  const Value& value = Field(table, key, where);
  if (value.IsNull()) return {};
  if (const auto* text = value.AsString()) return *text;
  return core::OstrinConverter::ToText(value);
}

// Accepts the number types a sender may choose, so a multiplier sent as the integer 2 is read as
// 2.0. A double is narrowed and may lose precision.
float Float(const OstrinHashtable& table, int key, const char* where) {
  const Value& value = Field(table, key, where);
  if (value.IsNull()) return 0.0F;
  if (const auto f = value.AsFloat()) return *f;
  if (const auto d = value.AsDouble()) return static_cast<float>(*d);
  if (const auto i = core::utils::ConvertToInt32(value)) return static_cast<float>(*i);
  Fail(where, key, "is not a number");
}

// For array entries, which have no key to name in the error; SubTable is the counterpart for keyed
// fields.
const OstrinHashtable& Table(const Value& value, const char* where) {
  const OstrinHashtable* table = value.AsTable();
  if (table == nullptr) throw std::runtime_error(std::string(where) + " is not a table");
  return *table;
}

const OstrinHashtable& SubTable(const OstrinHashtable& table, int key, const char* where) {
  const OstrinHashtable* sub = Field(table, key, where).AsTable();
  if (sub == nullptr) Fail(where, key, "is not a table");
  return *sub;
}

// Returns a reference into the table, so the table must outlive its use.
const ostrin::ValueArray& Array(const OstrinHashtable& table, int key, const char* where) {
  const ostrin::ValueArray* array = Field(table, key, where).AsArray();
  if (array == nullptr) Fail(where, key, "is not an array");
  return *array;
}

RewardsTableRow ReadRewardsRow(const Value& entry) {
  constexpr const char* kWhere = "rewards-table row";
  const auto& row = Table(entry, kWhere);
  const std::string term = Text(row, 0, kWhere);
  // The argument array is required even when the term takes no arguments; without it the row
  // throws.
  const auto& args = Array(row, 1, kWhere);
  RewardsTableRow out;
  // An untranslated term, or one whose text does not fit its arguments, gives an empty place.
  out.Place = core::OstrinConverter::ToLocalizedFormatString(term, args.ToVector()).value_or("");
  out.RowRewards = ReadRewards(Field(row, 2, kWhere), kWhere);
  out.MinScore = Int(row, 3, kWhere);
  return out;
}

}  // namespace

// Gives the handlers access to Array with a fixed label, as they read from the top level of a
// reply.
const ostrin::ValueArray& ReadArray(const OstrinHashtable& table, int key) {
  return Array(table, key, "reply");
}

// A value that is not an array throws, but a single unreadable entry is dropped with a warning.
// The result can thus be shorter than the input and later rewards move up: readable, unreadable,
// readable gives two rewards, the third now at index 1.
Rewards ReadRewards(const Value& array, const char* where) {
  const ostrin::ValueArray* entries = array.AsArray();
  if (entries == nullptr) throw std::runtime_error(std::string(where) + ": rewards not an array");
  Rewards out;
  out.reserve(entries->size());
  for (std::size_t i = 0; i < entries->size(); ++i) {
    auto reward = core::OstrinConverter::ToReward((*entries)[i]);
    if (reward == nullptr) {
      core::Debug::LogWarning(std::string("Tournaments: skipped an unreadable reward of a ") +
                              where + " at " + std::to_string(i));
      continue;
    }
    out.push_back(std::move(reward));
  }
  return out;
}

std::shared_ptr<EndedTournament> ReadEndedTournament(const Value& entry) {
  constexpr const char* kWhere = "ended tournament";
  const auto& t = Table(entry, kWhere);
  // Arguments follow the constructor's order, not the key order. Several share a type, so swapping
  // two keys would still compile and silently mix up the fields.
  return std::make_shared<EndedTournament>(Int(t, 0, kWhere), Text(t, 4, kWhere),
                                           Text(t, 1, kWhere), Int(t, 3, kWhere), Int(t, 2, kWhere),
                                           Text(t, 5, kWhere));
}

std::shared_ptr<OngoingTournament> ReadOngoingTournament(const Value& entry) {
  constexpr const char* kWhere = "ongoing tournament";
  const auto& t = Table(entry, kWhere);
  std::vector<RewardsTableRow> table;
  // Any malformed row throws out of the whole tournament, so no ongoing tournament is built with
  // part of its table.
  for (const auto& row : Array(t, 6, kWhere)) table.push_back(ReadRewardsRow(row));
  WinBoosts boosts;
  // Boosts keep the reply's order, since a boost is later selected by its index in this list.
  for (const auto& item : Array(t, 5, kWhere)) {
    const auto& boost = Table(item, "boost");
    boosts.push_back(std::make_shared<WinBoost>(Float(boost, 0, "boost"),
                                                ReadRewards(Field(boost, 1, "boost"), "boost")));
  }
  // The standing is mandatory: a tournament without key 9 is rejected, even if the player has no
  // rank yet.
  const auto& position = SubTable(t, 9, kWhere);
  PlayerTournamentPosition standing{Int(position, 0, "position"), Int(position, 1, "position"),
                                    ReadRewards(Field(position, 2, "position"), "position")};
  // Arguments may be evaluated in any order. That is fine here because the field reads use t alone
  // and none of the moved locals.
  return std::make_shared<OngoingTournament>(
      Text(t, 1, kWhere), Text(t, 0, kWhere), Text(t, 10, kWhere), Text(t, 2, kWhere),
      Int(t, 3, kWhere), Int(t, 4, kWhere), std::move(table), std::move(boosts), Int(t, 7, kWhere),
      Int(t, 8, kWhere), std::move(standing));
}

// Key 1 is not read, so its presence or type has no effect.
std::shared_ptr<UpcomingTournament> ReadUpcomingTournament(const Value& entry) {
  constexpr const char* kWhere = "upcoming tournament";
  const auto& t = Table(entry, kWhere);
  return std::make_shared<UpcomingTournament>(
      UpcomingTournament{Text(t, 0, kWhere), Text(t, 2, kWhere), Int(t, 3, kWhere),
                         Int(t, 4, kWhere), Text(t, 5, kWhere)});
}

// Checkpoints travel as ordinary rewards, so an unreadable one is skipped by ReadRewards while the
// rest remain. A reward named "chest" with value 50 becomes a checkpoint at 50 points with the
// icon "chest".
PointsProgress ReadPointsProgress(const OstrinHashtable& reply) {
  constexpr const char* kWhere = "points progress";
  const auto& p = SubTable(reply, 3, "reply");
  PointsProgress out{Int(p, 0, kWhere), Int(p, 1, kWhere), {}};
  for (const auto& reward : ReadRewards(Field(p, 2, kWhere), kWhere)) {
    // The reward's name is the icon, its value the points it needs; its type is not used.
    out.checkpoints.push_back({reward->Value(), reward->Name()});
  }
  return out;
}

// Serves both the leaderboard reply and the winners of a claim. One bad row throws, so callers
// never receive a partial list.
LeaderboardItems ReadLeaderboardRows(const ostrin::ValueArray& rows) {
  constexpr const char* kWhere = "leaderboard row";
  LeaderboardItems out;
  out.reserve(rows.size());
  for (const auto& entry : rows) {
    const auto& row = Table(entry, kWhere);
    out.push_back(std::make_shared<TournamentLeaderboardItem>(
        Int(row, 3, kWhere), Text(row, 1, kWhere), Int(row, 2, kWhere), Text(row, 0, kWhere),
        false));
  }
  return out;
}

// Null counts as a refusal, whereas a missing key or a value that is not a boolean is a malformed
// reply and throws.
bool ReadOk(const OstrinHashtable& reply) {
  const Value& ok = Field(reply, 0, "claim reply");
  if (ok.IsNull()) return false;
  if (const auto flag = ok.AsBool()) return *flag;
  Fail("claim reply", 0, "is not a flag");
}

// Both fields are required and throw when absent, which is why the claim handler checks ReadOk
// first.
ClaimResult ReadClaimResult(const OstrinHashtable& reply) {
  return {ReadLeaderboardRows(Array(reply, 1, "claim result")),
          ReadRewards(Field(reply, 2, "claim result"), "claim result")};
}

// Lenient counterpart of the readers above: a missing or mistyped list gives no cards, and an
// entry that is not a table is logged and skipped.
std::vector<std::shared_ptr<core::cards::CardFromPack>> ReadRewardCards(
    const OstrinHashtable& reply) {
  std::vector<std::shared_ptr<core::cards::CardFromPack>> cards;
  const Value* list = reply.Find(core::HashtableKeys::Byte1);
  const ostrin::ValueArray* entries = list != nullptr ? list->AsArray() : nullptr;
  if (entries == nullptr) return cards;
  // Absent and unconvertible values both end in the fallback, so a damaged number does not cost
  // the card.
  auto number = [](const OstrinHashtable& t, std::uint8_t key, int fallback) {
    const Value* v = t.Find(core::HashtableKeys::Key(key));
    const auto n = v != nullptr ? core::utils::ConvertToInt32(*v) : std::nullopt;
    return n.value_or(fallback);
  };
  for (const Value& entry : *entries) {
    const OstrinHashtable* record = entry.AsTable();
    if (record == nullptr) {
      core::Debug::LogError("A reward card of the claim reply is not a table; skipped");
      continue;
    }
    auto card = std::make_shared<core::cards::CardFromPack>();
    if (const Value* main = record->Find(core::HashtableKeys::Byte0))
      card->SetMainReward(core::OstrinConverter::ToReward(*main));
    card->SetAmountBefore(number(*record, 1, 0));
    card->SetAmountRequired(number(*record, 2, 0));
    // The fallback is -1 because 0 is a value a card can really carry; a missing rarity stays
    // distinguishable.
    card->SetRarity(static_cast<core::cards::CollectionRarity>(number(*record, 3, -1)));
    if (const Value* duplicate = record->Find(core::HashtableKeys::Key(4)))
      card->SetRewardForDuplicate(core::OstrinConverter::ToReward(*duplicate));
    cards.push_back(std::move(card));
  }
  return cards;
}

// Separates two outcomes: nullopt means there is no accepted claim in the cache, while an empty
// vector means the claim was accepted and brought no cards. A success flag of the wrong type
// counts as refused here, where ReadOk would throw.
std::optional<std::vector<std::shared_ptr<core::cards::CardFromPack>>> CachedRewardCards(
    const core::IResponseCache& responses) {
  const auto reply = responses.GetEventResponse(core::ResponseKey::TrueClaimTournamentRewards());
  if (reply == nullptr || !reply->IsSuccessful() || reply->Value() == nullptr) return std::nullopt;
  const Value* ok = reply->Value()->Find(core::HashtableKeys::Byte0);
  if (ok == nullptr || !ok->AsBool().value_or(false)) return std::nullopt;
  return ReadRewardCards(*reply->Value());
}

}  // namespace tournaments::protocol
