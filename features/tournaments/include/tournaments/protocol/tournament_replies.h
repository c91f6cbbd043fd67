#pragma once
// Readers of the tournaments replies: custom operation 61 (the lists and the points progress),
// 63 (one tournament's leaderboard), 64 (an ended tournament's result) and 68 (the claim).
// Frame loop only (the tables are not synchronised).
//
// Integers read by general conversion (any width), texts by conversion to text, flags as
// booleans, the multiplier as a float from any number; a scalar present with a null value reads
// as 0, "" or false. A missing key, an array or table that is missing or null, or a value of
// another kind throws std::runtime_error naming the place, so the handling base logs it and
// keeps what was filled before. A reward entry that does not read is skipped with a log line.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/cards/card_from_pack.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "tournaments/model/tournament_records.h"
#include "wire/messaging/response_cache.h"

namespace tournaments::protocol {

// The array under the key of the reply or entry.
const ostrin::ValueArray& ReadArray(const ostrin::OstrinHashtable& table, int key);

std::shared_ptr<EndedTournament> ReadEndedTournament(const ostrin::Value& entry);
std::shared_ptr<OngoingTournament> ReadOngoingTournament(const ostrin::Value& entry);
std::shared_ptr<UpcomingTournament> ReadUpcomingTournament(const ostrin::Value& entry);

struct PointsProgress {
  int timer_seconds = 0;
  int points = 0;
  std::vector<TournamentRewardCheckpoint> checkpoints;
};
// Key 3 of reply 61.
PointsProgress ReadPointsProgress(const ostrin::OstrinHashtable& reply);

// Rows of reply 63 (key 0) or of the winners of reply 64 (key 1); never marked local.
LeaderboardItems ReadLeaderboardRows(const ostrin::ValueArray& rows);

// Key 0 of replies 64 and 68.
bool ReadOk(const ostrin::OstrinHashtable& reply);

struct ClaimResult {
  LeaderboardItems winners;
  Rewards player_rewards;
};
// Keys 1 and 2 of reply 64 (read only when it is ok).
ClaimResult ReadClaimResult(const ostrin::OstrinHashtable& reply);

// The reward cards under key 1 of reply 68, in display order. A card's reward that does not
// read leaves that reward empty; a missing number reads as 0 (rarity: unspecified); an entry
// that is not a table is skipped with a log line.
std::vector<std::shared_ptr<core::cards::CardFromPack>> ReadRewardCards(
    const ostrin::OstrinHashtable& reply);

// The cards of the cached reply 68; nothing without a cached reply whose key 0 is true.
std::optional<std::vector<std::shared_ptr<core::cards::CardFromPack>>> CachedRewardCards(
    const core::IResponseCache& responses);

// A reward array: one reward per readable entry, in order.
Rewards ReadRewards(const ostrin::Value& array, const char* where);

}  // namespace tournaments::protocol
