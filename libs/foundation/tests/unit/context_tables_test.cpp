// The fixed tables in full, written out here independently of the code: the scene-to-context
// table of the context setter, the context-to-scene-name table, and which popups give the lobby
// back when they close. A changed, dropped or swapped row fails here.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/execution/scene_contexts.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/testing/scene_flow_fixture.h"

namespace core {
namespace {

using C = ExecutionContext;

// Contexts are written as plain numbers so that renumbering the enumeration fails here too, and a
// vector is used so that row order counts. Two search scenes share 4, so a context does not always
// lead back to one scene. The numbers 0 to 2, 26 and 27 have no row.
TEST(ContextTables, TheSceneToContextTableInFullAndInOrder) {
  const std::vector<std::pair<std::string, int>> expected = {
      {"QuickGame", 3},
      {"Search Opponents", 4},
      {"Search Opponents Private", 4},
      {"GameOver", 5},
      {"Lobby_Main", 6},
      {"Shop", 7},
      {"DailyMissions", 8},
      {"Mail", 9},
      {"PromoVip", 10},
      {"Profile_Popup", 11},
      {"FreeRewards_Popup", 12},
      {"InviteFriend_Popup", 13},
      {"RateUs_Popup", 14},
      {"Settings_Popup", 15},
      {"EditFriendsList_Popup", 16},
      {"Rules_Popup", 17},
      {"ChoosePlayerCount_Popup", 18},
      {"PrivateGamePurchase_Popup", 19},
      {"Chest_Opening", 20},
      {"Pack_Opening", 21},
      {"Empty_Opening", 22},
      {"Collection", 23},
      {"Login", 24},
      {"SystemMessage_Popup", 25},
      {"Friends", 28},
      {"GameInvitation", 29},
      {"Inventory", 30},
      {"Collection Box", 31},
      {"Collection Main", 32},
      {"Mini Game", 33},
      {"Tournaments", 34},
      {"Tournaments Info", 35},
      {"Tournament Leaderboard Popup", 36},
      {"Tournament End Popup", 37},
      {"ChestInfo_Popup", 38},
  };
  // Rows are copied into the same pair type as the expected list, so one comparison covers names,
  // numbers, order and length.
  std::vector<std::pair<std::string, int>> actual;
  for (const auto& row : SceneContextTable()) {
    actual.emplace_back(std::string(row.scene_name), static_cast<int>(row.context));
  }
  EXPECT_EQ(actual, expected);
  // The lookup function is checked apart from the table, since a correct table does not prove that
  // the search through it is correct.
  for (const auto& [scene, context] : expected) {
    EXPECT_EQ(ContextForScene(scene), static_cast<C>(context)) << scene;
  }
  EXPECT_FALSE(ContextForScene("lobby_main").has_value());  // exact, case-sensitive
  // The two tables are not mirror images: C::Game has the scene name "Game" in the other
  // direction, yet that scene name gives no context.
  EXPECT_FALSE(ContextForScene("Game").has_value());
}

TEST(ContextTables, TheContextToSceneNameTableForEveryContext) {
  const std::vector<std::pair<C, std::string>> named = {
      {C::Game, "Game"},
      {C::QuickGamePregame, "QuickGame"},
      {C::GameOver, "GameOver"},
      {C::Lobby, "Lobby_Main"},
      {C::Shop, "Shop"},
      {C::DailyMissions, "DailyMissions"},
      {C::PromoVip, "PromoVip"},
      {C::Popup_Profile, "Profile_Popup"},
      {C::Popup_Rewards, "FreeRewards_Popup"},
      {C::Popup_RateUs, "RateUs_Popup"},
      {C::Popup_Rules, "Rules_Popup"},
      {C::ChestOpening, "Chest_Opening"},
      {C::PackOpening, "Pack_Opening"},
      {C::CardsOpening, "Empty_Opening"},
      {C::Collection, "Collection"},
      {C::LoginScreen, "Login"},
      {C::SystemMessage, "SystemMessage_Popup"},
      {C::Friends, "Friends"},
      {C::Inventory, "Inventory"},
      {C::Popup_ChestInfo, "ChestInfo_Popup"},
  };
  // Remembers the 20 contexts checked by name, so the loop below can test the remaining 19 of the
  // 39 values for having none.
  std::set<int> with_name;
  for (const auto& [context, name] : named) {
    with_name.insert(static_cast<int>(context));
    const auto actual = SceneNames::GetNameByContext(context);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(actual.has_value()) << ToString(context);
    EXPECT_EQ(*actual, name) << ToString(context);
  }
  // Every other context, all 39 values through: no name.
  for (int value = 0; value <= 38; ++value) {
    if (with_name.count(value) != 0) continue;
    EXPECT_FALSE(SceneNames::GetNameByContext(static_cast<C>(value)).has_value()) << value;
  }
}

class ClosePopupRule : public ::testing::Test, public testing_support::SceneFlowFixture {};

// Each round loads the scene, sets the contexts by hand, closes the popup and then looks at
// whether the lobby context came back.
TEST_F(ClosePopupRule, OnlyTheProfileRewardsRateUsSettingsAndPlayerCountPopupsGiveTheLobbyBack) {
  auto& contexts = *project->Resolve<IContextManger>();
  const std::set<C> gives_lobby = {C::Popup_Profile, C::Popup_Rewards, C::Popup_RateUs,
                                   C::Popup_Settings, C::Popup_ChoosePlayerCount};
  AddScene("Popup");
  for (int value = 0; value <= 38; ++value) {
    const auto context = static_cast<C>(value);
    // Lobby is skipped because activating it as the popup's own context would make the lobby
    // active before the close, and the result would prove nothing.
    if (context == C::Lobby || context == C::Any || context == C::None) continue;
    SCOPED_TRACE(ToString(context));
    Controller().LoadAndActivate("Popup");
    clock.Frames(2);
    // Clears what the last round left behind. After a popup that restores the lobby, such as the
    // profile, the next one would otherwise seem to restore it as well. Game is cleared because a
    // running game keeps the lobby from returning, as the last case shows.
    contexts.DeactivateContext(C::Lobby);
    contexts.DeactivateContext(C::Game);
    contexts.ActivateContext(context);
    // The context and the scene name are passed as extra arguments for the new command. The
    // explicit std::string keeps the second one from being passed as a character array.
    auto close = project->Instantiate<ClosePopupCommand>(context, std::string("Popup"));
    EXPECT_TRUE(close->Execute().IsSuccess());
    EXPECT_EQ(contexts.IsActive(C::Lobby), gives_lobby.count(context) == 1);
    clock.Frames(2);
  }
  // Settings during a game leaves the lobby alone.
  Controller().LoadAndActivate("Popup");
  clock.Frames(2);
  contexts.DeactivateContext(C::Lobby);
  // The popup is one that gives the lobby back in the loop above. The active game is the only
  // difference, so it alone explains the opposite result.
  contexts.ActivateContext(C::Game);
  contexts.ActivateContext(C::Popup_Settings);
  auto close = project->Instantiate<ClosePopupCommand>(C::Popup_Settings, std::string("Popup"));
  EXPECT_TRUE(close->Execute().IsSuccess());
  EXPECT_FALSE(contexts.IsActive(C::Lobby));
}

}  // namespace
}  // namespace core
