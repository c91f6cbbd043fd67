#pragma once
// Builders of the payloads the client sends. Every payload is a table whose fields sit under the
// byte keys 0, 1, 2 ... in field order; each value keeps its own kind (an int stays an int, the
// action code of a game action is a 16-bit short), since the wire coding keeps the kind. Any
// thread (no shared state: every call makes new tables).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace core {

struct NetworkRequestBuilder {
  // {0: p1, 1: p2, ...} for one to four values, added in that order.
  template <class... Ts>
  requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 4) static ostrin::OstrinHashtable
      ByteKeyed(Ts&&... values) {
    ostrin::OstrinHashtable table(sizeof...(Ts));
    std::uint8_t index = 0;
    (table.Add(HashtableKeys::Key(index++), ToValue(std::forward<Ts>(values))), ...);
    return table;
  }

  // A string array travels as an array of strings.
  static ostrin::Value ToValue(const std::vector<std::string>& strings);
  template <class T>
  static ostrin::Value ToValue(T&& value) {
    return ostrin::Value(std::forward<T>(value));
  }
};

struct NetworkRequestFactory {
  // The payload of every request without fields: a new empty table each time, so no caller can
  // change what another sends.
  static ostrin::OstrinHashtable Empty() { return {}; }

  // Game actions, raised as room event 10: {0: action code (short), 1: action data}.
  static ostrin::OstrinHashtable GetMoveRequest(int bone_id, int parent_id);
  static ostrin::OstrinHashtable GetMoveRequestData(int bone_id, int parent_id);
  static ostrin::OstrinHashtable GetTakeRequest(int slot_index);
  static ostrin::OstrinHashtable GetTakeRequestData(int slot_index);
  static ostrin::OstrinHashtable GetReadyRequest();

  // Room events 137 and 13, and custom operations.
  static ostrin::OstrinHashtable InviteFriendToGameData(int player_id, int slot);
  static ostrin::OstrinHashtable AddFriendData(int player_id);
  static ostrin::OstrinHashtable RemoveFriendData(int player_id);
  static ostrin::OstrinHashtable ResponseFriendRequestData(int player_id, bool agree);
  static ostrin::OstrinHashtable ImportFriendsData(int account_type,
                                                   const std::vector<std::string>& imported);
  static ostrin::OstrinHashtable DeclineInvitationToGame(const std::string& room_id);
  static ostrin::OstrinHashtable ChangeDailyMissionRequestData(int change_mission_id);
  static ostrin::OstrinHashtable CollectDailyMissionRewardRequestData(int mission_id);
  static ostrin::OstrinHashtable GetDailyMissionRequestData(int change_mission_id,
                                                            int collect_mission_reward_id);
  // Also the payload of OpenPack, BuyPack and OpenChest.
  static ostrin::OstrinHashtable EnableInventoryItemData(int enable_item_id);
  static ostrin::OstrinHashtable ClaimBoneSetRequestData(int id);
  static ostrin::OstrinHashtable ProcessRateUsResponseData(int rate);
  static ostrin::OstrinHashtable RequestTournamentsData() { return Empty(); }
  static ostrin::OstrinHashtable RequestTournamentLeaderboardData(const std::string& key);
  static ostrin::OstrinHashtable ClaimTournamentRewardData(int id,
                                                           const std::string& tournament_name);
  static ostrin::OstrinHashtable CollectDailyBonus(int index);
  static ostrin::OstrinHashtable ClaimDailyChestReward(int index);
  // {byte 244: code (short), byte 245: content}.
  static ostrin::OstrinHashtable GetOpCustomContent(std::int16_t code,
                                                    ostrin::OstrinHashtable content);
  static ostrin::OstrinHashtable GetEmptyOpCustomContent(std::int16_t code);
};

}  // namespace core
