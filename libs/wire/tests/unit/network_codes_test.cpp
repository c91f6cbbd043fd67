// Pins every wire value of the code tables and named response keys: a renumbering breaks here.

#include "wire/messaging/network_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "wire/messaging/response_key.h"

namespace core {
namespace {

using K = ResponseKey::Kind;

// A list of pairs and not a map from code to name, because three codes have two names each: 146
// for Banners and ShopBundles, 65 for MarkAsSeenCollectionItem and PlayForAd, 50 for
// EnableInventoryItem and EnableCollectionItem. A new code has to be added here by hand; the test
// cannot notice one that is absent from the list.
TEST(NetworkCodesTest, MasterCodesArePinned) {
  const std::vector<std::pair<MasterCode, int>> pinned = {
      {MasterCode::Info, 130},
      {MasterCode::Settings, 145},
      {MasterCode::Banners, 146},
      {MasterCode::Shop, 147},
      {MasterCode::ChatSetup, 58},
      {MasterCode::ShopBundles, 146},
      {MasterCode::CollectionItemsConfig, 148},
      {MasterCode::CollectDailyBonus, 39},
      {MasterCode::ImportFriends, 41},
      {MasterCode::ResponseFriendRequest, 42},
      {MasterCode::RemoveFriend, 43},
      {MasterCode::CollectDailyMission, 46},
      {MasterCode::ChangeDailyMission, 47},
      {MasterCode::GetDailyMissions, 48},
      {MasterCode::GetCollections, 49},
      {MasterCode::EnableInventoryItem, 50},
      {MasterCode::ProcessRateUsResponse, 51},
      {MasterCode::GetInventory, 52},
      {MasterCode::OpenPack, 53},
      {MasterCode::MarkAsSeenCollectionItem, 65},
      {MasterCode::ClaimBoneSet, 54},
      {MasterCode::ShellGameData, 55},
      {MasterCode::ClaimShell, 56},
      {MasterCode::GetExtraCard, 57},
      {MasterCode::BuyPack, 59},
      {MasterCode::TournamentsInfo, 61},
      {MasterCode::TournamentLeaderboard, 63},
      {MasterCode::ClaimTournamentReward, 64},
      {MasterCode::TrueClaimTournamentReward, 68},
      {MasterCode::OpenChest, 60},
      {MasterCode::PlayForAd, 65},
      {MasterCode::CollectionItemsInfo, 66},
      {MasterCode::EnableCollectionItem, 50},
      {MasterCode::SendFriendRequest, 135},
      {MasterCode::DeclineInvitationToGame, 138},
      {MasterCode::OpenFreeChest, 152},
      {MasterCode::FreeVip, 176},
      {MasterCode::ActivateChest, 180},
      {MasterCode::TutorialCompletion, 166},
      {MasterCode::ClaimMailReward, 150},
      {MasterCode::RouletteConfig, 139},
      {MasterCode::RouletteInfo, 75},
      {MasterCode::SpinRouletteWheel, 69},
      {MasterCode::CollectRouletteReward, 71},
      {MasterCode::DailyChestInfo, 72},
      {MasterCode::ClaimDailyChestReward, 73},
      {MasterCode::ShowDailyChestPopup, 74},
      {MasterCode::RequestExternalAuth, 67},
  };
  // The name is printed on failure. For a shared code it is the first name in the table, so a
  // broken ShopBundles row may be reported as Banners.
  for (auto [code, value] : pinned) EXPECT_EQ(Code(code), value) << ToString(code);
  // No game operation may use a code the real-time library keeps for itself.
  for (auto [code, value] : pinned) {
    // The reserved values are those up to 19 and 99 to 102. The lowest code pinned above, 39, lies
    // clear of the first range, and a new one such as 100 would fail here.
    EXPECT_FALSE(value <= 19 || (value >= 99 && value <= 102)) << ToString(code);
  }
}

// Events and actions are numbered independently, so equal numbers are no clash: 13 is both
// AddFriendCode and Pass, and 15 is both SendChatMessage and OpenBoneyard.
TEST(NetworkCodesTest, GameEventsAndActionsArePinned) {
  const std::vector<std::pair<GameEvent, int>> events = {
      {GameEvent::EventCode, 10},           {GameEvent::AddFriendCode, 13},
      {GameEvent::InviteFriendToGame, 137}, {GameEvent::FriendToGameInvitationCancelled, 138},
      {GameEvent::SendChatMessage, 15},
  };
  for (auto [code, value] : events) EXPECT_EQ(Code(code), value) << ToString(code);
  const std::vector<std::pair<GameAction, int>> actions = {
      {GameAction::Ready, 9},           {GameAction::Move, 11},
      {GameAction::Sync, 12},           {GameAction::Pass, 13},
      {GameAction::Take, 14},           {GameAction::EndRound, 35},
      {GameAction::OpenBoneyard, 15},   {GameAction::StartTurn, 16},
      {GameAction::AvailableMoves, 17}, {GameAction::QuestProgress, 19},
      {GameAction::StartGame, 30},      {GameAction::PlayerPropsChanged, 45},
      {GameAction::GameOver, 50},       {GameAction::KickReason, 139},
  };
  for (auto [code, value] : actions) EXPECT_EQ(Code(code), value) << ToString(code);
  // The underlying types are pinned as well as the values, at compile time: actions are 16-bit
  // signed and master codes are single bytes. The largest master code above, 180, fits a byte's
  // limit of 255.
  static_assert(std::is_same_v<std::underlying_type_t<GameAction>, std::int16_t>);
  static_assert(std::is_same_v<std::underlying_type_t<MasterCode>, std::uint8_t>);
}

// The lookups treat an unknown number differently: ToString falls back to the digits, as 77 gives
// "77", while GameEventName returns an empty optional and leaves the choice to the caller.
TEST(NetworkCodesTest, NamesForLogsComeFromTheTables) {
  EXPECT_EQ(ToString(MasterCode::Settings), "Settings");
  EXPECT_EQ(ToString(MasterCode::ShopBundles), "Banners");  // first name of a shared code
  EXPECT_EQ(ToString(GameAction::StartTurn), "StartTurn");
  EXPECT_EQ(ToString(static_cast<GameAction>(77)), "77");
  EXPECT_EQ(MasterCodeName(74), "ShowDailyChestPopup");
  EXPECT_EQ(GameEventName(11), std::nullopt);
  // The nested NetworkCodes names must give the same values as the plain enums, so code may use
  // either spelling.
  EXPECT_EQ(NetworkCodes::Master::Settings, MasterCode::Settings);
  EXPECT_EQ(NetworkCodes::Game::Action::Move, GameAction::Move);
  // Property names are compared as exact text, since a changed letter or case would make a
  // different key.
  EXPECT_EQ(NetworkCodes::RoomCreation::MaxRounds, "maxRounds");
  EXPECT_EQ(RoomCustomPropertyNames::FinalScore, "C4");
  EXPECT_EQ(PlayerCustomPropertyNames::ChipsBalance, "balance1");
}

// Most in-game events share group 10, which is GameEvent::EventCode, and are told apart by the
// action: GameStart is group 10 with action 30, GameAction::StartGame. Chat is its own event, so
// it has group 0 and its code 15 as the action. Custom operations also use group 0, with the
// master code as the action.
TEST(ResponseKeyTest, NamedKeysArePinned) {
  struct Row {
    // The key comes from the named function and the next three fields are written out by hand, so
    // a wrong constant inside that function cannot hide.
    ResponseKey key;
    K kind;
    int group;
    int action;
  };
  const std::vector<Row> rows = {
      {ResponseKey::GameStart(), K::Event, 10, 30},
      {ResponseKey::TurnStart(), K::Event, 10, 16},
      {ResponseKey::AvailableMoves(), K::Event, 10, 17},
      {ResponseKey::Move(), K::Event, 10, 11},
      {ResponseKey::Pass(), K::Event, 10, 13},
      {ResponseKey::OpenBoneyard(), K::Event, 10, 15},
      {ResponseKey::Take(), K::Event, 10, 14},
      {ResponseKey::Sync(), K::Event, 10, 12},
      {ResponseKey::EndRound(), K::Event, 10, 35},
      {ResponseKey::PlayerPropsChanged(), K::Event, 10, 45},
      {ResponseKey::GameOver(), K::Event, 10, 50},
      {ResponseKey::KickReason(), K::Event, 10, 139},
      {ResponseKey::InvitationCancelled(), K::Event, 10, 138},
      {ResponseKey::QuestProgress(), K::Event, 10, 19},
      {ResponseKey::ChatMessage(), K::Event, 0, 15},
      {ResponseKey::Info(), K::OpCustom, 0, 130},
      {ResponseKey::Settings(), K::OpCustom, 0, 145},
      {ResponseKey::Shop(), K::OpCustom, 0, 147},
      {ResponseKey::ChatSetup(), K::OpCustom, 0, 58},
      {ResponseKey::ShopBundles(), K::OpCustom, 0, 146},
      {ResponseKey::GetDailyMissions(), K::OpCustom, 0, 48},
      {ResponseKey::ChangeDailyMission(), K::OpCustom, 0, 47},
      {ResponseKey::CollectDailyMission(), K::OpCustom, 0, 46},
      {ResponseKey::Collections(), K::OpCustom, 0, 49},
      {ResponseKey::Inventory(), K::OpCustom, 0, 52},
      {ResponseKey::EnableInventoryItem(), K::OpCustom, 0, 50},
      {ResponseKey::OpenPack(), K::OpCustom, 0, 53},
      {ResponseKey::DailyBonus(), K::OpCustom, 0, 39},
      {ResponseKey::ImportFriends(), K::OpCustom, 0, 41},
      {ResponseKey::ClaimBoneSet(), K::OpCustom, 0, 54},
      {ResponseKey::ShellGameData(), K::OpCustom, 0, 55},
      {ResponseKey::ClaimShell(), K::OpCustom, 0, 56},
      {ResponseKey::GetExtraCard(), K::OpCustom, 0, 57},
      {ResponseKey::TournamentsInfo(), K::OpCustom, 0, 61},
      {ResponseKey::TournamentLeaderboard(), K::OpCustom, 0, 63},
      {ResponseKey::ClaimTournamentRewards(), K::OpCustom, 0, 64},
      {ResponseKey::TrueClaimTournamentRewards(), K::OpCustom, 0, 68},
      {ResponseKey::OpenChest(), K::OpCustom, 0, 60},
      {ResponseKey::PlayForAd(), K::OpCustom, 0, 65},
      {ResponseKey::CollectionsConfig(), K::OpCustom, 0, 148},
      {ResponseKey::CollectionsInfo(), K::OpCustom, 0, 66},
      {ResponseKey::SelectCollectionItem(), K::OpCustom, 0, 50},
      {ResponseKey::RouletteConfig(), K::OpCustom, 0, 139},
      {ResponseKey::RouletteInfo(), K::OpCustom, 0, 75},
      {ResponseKey::SpinRouletteWheel(), K::OpCustom, 0, 69},
      {ResponseKey::CollectRouletteReward(), K::OpCustom, 0, 71},
      {ResponseKey::DailyChestInfo(), K::OpCustom, 0, 72},
      {ResponseKey::ClaimDailyChestReward(), K::OpCustom, 0, 73},
      {ResponseKey::ShowDailyChestPopup(), K::OpCustom, 0, 74},
  };
  for (const Row& row : rows) {
    // The expected key is built from the raw numbers, and the named key is printed on failure to
    // show which row broke.
    EXPECT_EQ(row.key, ResponseKey(row.kind, row.group, row.action)) << row.key;
  }
}

// Two names may stand for one key: EnableInventoryItem and SelectCollectionItem are both operation
// 50, so a table keyed by ResponseKey cannot hold separate entries for them.
TEST(ResponseKeyTest, EqualityHashAndTextForm) {
  EXPECT_EQ(ResponseKey::ForEvent(10, 30), ResponseKey::GameStart());
  EXPECT_EQ(ResponseKey::ForOpCustom(50), ResponseKey::EnableInventoryItem());
  EXPECT_EQ(ResponseKey::ForOpCustom(50), ResponseKey::SelectCollectionItem());
  // Keys that differ only in kind are different keys.
  EXPECT_NE(ResponseKey(K::Event, 0, 139), ResponseKey::RouletteConfig());
  // The group counts in the comparison: action 15 is a chat message in group 0 but OpenBoneyard in
  // group 10.
  EXPECT_NE(ResponseKey::ForEvent(0, 15), ResponseKey::ForEvent(10, 15));
  // Three keys go in and two remain, because ForOpCustom(139) equals RouletteConfig. This needs
  // equal keys to have equal hashes, and the event with the same numbers must stay apart by its
  // kind.
  std::unordered_set<ResponseKey> keys = {
      ResponseKey(K::Event, 0, 139), ResponseKey::RouletteConfig(), ResponseKey::ForOpCustom(139)};
  EXPECT_EQ(keys.size(), 2u);
  // The text form is pinned to the letter, including the zero group, which is printed and not left
  // out.
  EXPECT_EQ(ResponseKey::Settings().ToString(), "Kind = OpCustom, GroupCode = 0, ActionCode = 145");
  EXPECT_EQ(ResponseKey::ChatMessage().ToString(), "Kind = Event, GroupCode = 0, ActionCode = 15");
}

}  // namespace
}  // namespace core
