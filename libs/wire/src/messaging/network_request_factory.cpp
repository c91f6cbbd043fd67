/*
 * Builds the tables that are sent as event or command content. Most methods hand their arguments
 * to ByteKeyed, which is given values without explicit keys, so the order of the arguments is part
 * of the message format. Move, Take and Ready wrap a data table together with their action code,
 * and GetOpCustomContent wraps content under two fixed byte keys. Nothing is sent or checked for
 * range here.
 */
#include "wire/messaging/network_request_factory.h"

#include "wire/messaging/network_codes.h"

namespace core {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Keeps the order and any duplicates: {"a", "b", "a"} becomes an array of three string values, and
// an empty list an empty array.
Value NetworkRequestBuilder::ToValue(const std::vector<std::string>& strings) {
  ostrin::ObjectArray array;
  array.reserve(strings.size());
  for (const std::string& s : strings) array.emplace_back(s);
  return Value::Array(std::move(array));
}

OstrinHashtable NetworkRequestFactory::GetMoveRequest(int bone_id, int parent_id) {
  // The action code comes first and the move data is nested as a table of its own, so the ids are
  // not on the same level as the code.
  return NetworkRequestBuilder::ByteKeyed(Code(GameAction::Move),
                                          GetMoveRequestData(bone_id, parent_id));
}

OstrinHashtable NetworkRequestFactory::GetMoveRequestData(int bone_id, int parent_id) {
  return NetworkRequestBuilder::ByteKeyed(bone_id, parent_id);
}

OstrinHashtable NetworkRequestFactory::GetTakeRequest(int slot_index) {
  return NetworkRequestBuilder::ByteKeyed(Code(GameAction::Take), GetTakeRequestData(slot_index));
}

OstrinHashtable NetworkRequestFactory::GetTakeRequestData(int slot_index) {
  return NetworkRequestBuilder::ByteKeyed(slot_index);
}

OstrinHashtable NetworkRequestFactory::GetReadyRequest() {
  // Ready has no data but still passes an empty table, which keeps the same two-part shape as Move
  // and Take.
  return NetworkRequestBuilder::ByteKeyed(Code(GameAction::Ready), Empty());
}

OstrinHashtable NetworkRequestFactory::InviteFriendToGameData(int player_id, int slot) {
  return NetworkRequestBuilder::ByteKeyed(player_id, slot);
}

OstrinHashtable NetworkRequestFactory::AddFriendData(int player_id) {
  return NetworkRequestBuilder::ByteKeyed(player_id);
}

OstrinHashtable NetworkRequestFactory::RemoveFriendData(int player_id) {
  // The table is built just like the one in AddFriendData; only the code it is sent under can tell
  // the two requests apart.
  return NetworkRequestBuilder::ByteKeyed(player_id);
}

OstrinHashtable NetworkRequestFactory::ResponseFriendRequestData(int player_id, bool agree) {
  return NetworkRequestBuilder::ByteKeyed(player_id, agree);
}

OstrinHashtable NetworkRequestFactory::ImportFriendsData(int account_type,
                                                         const std::vector<std::string>& imported) {
  // The list goes in as one value after the account type, not as one entry per string.
  return NetworkRequestBuilder::ByteKeyed(account_type, imported);
}

OstrinHashtable NetworkRequestFactory::DeclineInvitationToGame(const std::string& room_id) {
  return NetworkRequestBuilder::ByteKeyed(room_id);
}

OstrinHashtable NetworkRequestFactory::ChangeDailyMissionRequestData(int change_mission_id) {
  return NetworkRequestBuilder::ByteKeyed(change_mission_id);
}

OstrinHashtable NetworkRequestFactory::CollectDailyMissionRewardRequestData(int mission_id) {
  return NetworkRequestBuilder::ByteKeyed(mission_id);
}

OstrinHashtable NetworkRequestFactory::GetDailyMissionRequestData(int change_mission_id,
                                                                  int collect_mission_reward_id) {
  // Both ids are put in on each call; no value is treated as "not set" here.
  return NetworkRequestBuilder::ByteKeyed(change_mission_id, collect_mission_reward_id);
}

OstrinHashtable NetworkRequestFactory::EnableInventoryItemData(int enable_item_id) {
  return NetworkRequestBuilder::ByteKeyed(enable_item_id);
}

OstrinHashtable NetworkRequestFactory::ClaimBoneSetRequestData(int id) {
  return NetworkRequestBuilder::ByteKeyed(id);
}

OstrinHashtable NetworkRequestFactory::ProcessRateUsResponseData(int rate) {
  return NetworkRequestBuilder::ByteKeyed(rate);
}

OstrinHashtable NetworkRequestFactory::RequestTournamentLeaderboardData(const std::string& key) {
  return NetworkRequestBuilder::ByteKeyed(key);
}

OstrinHashtable NetworkRequestFactory::ClaimTournamentRewardData(
    int id, const std::string& tournament_name) {
  return NetworkRequestBuilder::ByteKeyed(id, tournament_name);
}

OstrinHashtable NetworkRequestFactory::CollectDailyBonus(int index) {
  return NetworkRequestBuilder::ByteKeyed(index);
}

OstrinHashtable NetworkRequestFactory::ClaimDailyChestReward(int index) {
  return NetworkRequestBuilder::ByteKeyed(index);
}

OstrinHashtable NetworkRequestFactory::GetOpCustomContent(std::int16_t code,
                                                          OstrinHashtable content) {
  OstrinHashtable table(2);
  // Key and code are wrapped as Byte and Short so that their wire types are explicit. Code 7 gives
  // {244: short 7, 245: content}.
  table.Add(Value::Byte(244), Value::Short(code));
  table.Add(Value::Byte(245), Value(std::move(content)));
  return table;
}

OstrinHashtable NetworkRequestFactory::GetEmptyOpCustomContent(std::int16_t code) {
  // Key 245 is still present, holding an empty table.
  return GetOpCustomContent(code, Empty());
}

}  // namespace core
