/*
 * Maps scene names to execution contexts through one fixed table built at compile time. The whole
 * table can be read as a span, or a single name can be resolved by a linear scan. Nothing here
 * changes at run time, so both calls can be made from several threads without a lock. To give a
 * scene a context, add a row; the lookup needs no other change.
 */
#include "core/execution/scene_contexts.h"

#include <array>

namespace core {
namespace {

using C = ExecutionContext;

// The array length is deduced from the rows. Several scenes may share one context, as the two
// search scenes share GameSearch, so a context does not lead back to a single scene. Scene names
// must be unique, because the lookup stops at the first match and a second row with the same name
// would not be reached.
constexpr std::array kTable = {
    SceneContext{"QuickGame", C::QuickGamePregame},
    SceneContext{"Search Opponents", C::GameSearch},
    SceneContext{"Search Opponents Private", C::GameSearch},
    SceneContext{"GameOver", C::GameOver},
    SceneContext{"Lobby_Main", C::Lobby},
    SceneContext{"Shop", C::Shop},
    SceneContext{"DailyMissions", C::DailyMissions},
    SceneContext{"Mail", C::Mail},
    SceneContext{"PromoVip", C::PromoVip},
    SceneContext{"Profile_Popup", C::Popup_Profile},
    SceneContext{"FreeRewards_Popup", C::Popup_Rewards},
    SceneContext{"InviteFriend_Popup", C::Popup_InviteFriend},
    SceneContext{"RateUs_Popup", C::Popup_RateUs},
    SceneContext{"Settings_Popup", C::Popup_Settings},
    SceneContext{"EditFriendsList_Popup", C::Popup_EditFriendsList},
    SceneContext{"Rules_Popup", C::Popup_Rules},
    SceneContext{"ChoosePlayerCount_Popup", C::Popup_ChoosePlayerCount},
    SceneContext{"PrivateGamePurchase_Popup", C::Popup_UnlockPrivateGame},
    SceneContext{"Chest_Opening", C::ChestOpening},
    SceneContext{"Pack_Opening", C::PackOpening},
    SceneContext{"Empty_Opening", C::CardsOpening},
    SceneContext{"Collection", C::Collection},
    SceneContext{"Login", C::LoginScreen},
    SceneContext{"SystemMessage_Popup", C::SystemMessage},
    SceneContext{"Friends", C::Friends},
    SceneContext{"GameInvitation", C::GameInvitation},
    SceneContext{"Inventory", C::Inventory},
    SceneContext{"Collection Box", C::CollectionBox},
    SceneContext{"Collection Main", C::CollectionBoxContent},
    SceneContext{"Mini Game", C::ShellsMiniGame},
    SceneContext{"Tournaments", C::TournamentsInfo},
    SceneContext{"Tournaments Info", C::TournamentDetails},
    SceneContext{"Tournament Leaderboard Popup", C::Popup_TournamentLeaderboard},
    SceneContext{"Tournament End Popup", C::Popup_TournamentClaimReward},
    SceneContext{"ChestInfo_Popup", C::Popup_ChestInfo},
};

}  // namespace

// The span points at static storage and stays valid for the life of the program.
std::span<const SceneContext> SceneContextTable() {
  return kTable;
}

// The comparison is exact, including case and spaces: "Collection Box" and "Collection" are
// different scenes, and "shop" does not find "Shop".
std::optional<ExecutionContext> ContextForScene(std::string_view scene_name) {
  for (const SceneContext& row : kTable) {
    if (row.scene_name == scene_name) return row.context;
  }
  // Having no context is an ordinary result that callers must handle, not an error.
  return std::nullopt;
}

}  // namespace core
