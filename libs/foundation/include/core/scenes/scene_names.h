/*
 * Gives scenes their text keys and maps an execution context to one of those keys. The scene
 * manager keeps loaded names in an ordered set, and the transition controller keys its pending
 * actions and transitions by name, so the text itself ties a load, its signals and a later hide
 * together. Case, spaces and underscores all count in these lookups. The context lookup returns an
 * optional, so a caller has to test the result before using it as a name.
 */
#pragma once
// The names of every scene the client loads (names with spaces are exact), and the scene that
// stands for an execution context. Any thread (constant data).

#include <optional>
#include <string_view>

#include "core/commands/execution_context.h"

namespace core {

// Holds no instance data. The views point at string literals, so they stay valid for the whole run
// and may be stored. SceneManager's LoadAdditiveAsync and UnloadScene take a std::string, to which
// a view does not convert implicitly: write std::string(SceneNames::Game) there, while
// DidLoadScene accepts the view as it is.
struct SceneNames {
  static constexpr std::string_view Root = "Root";
  // Also the start of "Game_Tutorial" and "GameOver", so compare whole names; a prefix test would
  // match all three.
  static constexpr std::string_view Game = "Game";
  static constexpr std::string_view Game_Tutorial = "Game_Tutorial";
  static constexpr std::string_view QuickGamePregame = "QuickGame";
  static constexpr std::string_view GameOver = "GameOver";
  static constexpr std::string_view Debugs = "Debugs";
  static constexpr std::string_view Shop_Main = "Shop";
  static constexpr std::string_view Collection = "Collection";
  static constexpr std::string_view CollectionBox = "Collection Box";
  static constexpr std::string_view CollectionBoxContent = "Collection Main";
  static constexpr std::string_view Friends = "Friends";
  static constexpr std::string_view DailyMissions = "DailyMissions";
  static constexpr std::string_view Mail = "Mail";
  static constexpr std::string_view PromoVip = "PromoVip";
  static constexpr std::string_view Inventory = "Inventory";
  static constexpr std::string_view ShellGame = "Mini Game";
  // Easy to mix up with the next constant: this one holds "Tournaments", while the text
  // "Tournaments Info" belongs to TournamentDetails.
  static constexpr std::string_view TournamentsInfo = "Tournaments";
  static constexpr std::string_view TournamentDetails = "Tournaments Info";
  static constexpr std::string_view FindOpponent = "Search Opponents";
  static constexpr std::string_view PrivateFindOpponent = "Search Opponents Private";
  static constexpr std::string_view Lobby_Main = "Lobby_Main";
  static constexpr std::string_view Lobby_Bars = "Lobby_Bars";
  static constexpr std::string_view Lobby_Background = "Lobby_Background";
  static constexpr std::string_view LoginScreen = "Login";
  static constexpr std::string_view SystemMessage = "SystemMessage_Popup";
  static constexpr std::string_view RoundFinished = "Round Finished";
  static constexpr std::string_view PointerHelper = "PointerHelper";
  static constexpr std::string_view Popup_Profile = "Profile_Popup";
  static constexpr std::string_view Popup_FreeRewards = "FreeRewards_Popup";
  static constexpr std::string_view Popup_RateUs = "RateUs_Popup";
  static constexpr std::string_view Popup_InviteFriend = "InviteFriend_Popup";
  static constexpr std::string_view Popup_Settings = "Settings_Popup";
  static constexpr std::string_view Popup_EditFriendsList = "EditFriendsList_Popup";
  static constexpr std::string_view Popup_Rules = "Rules_Popup";
  static constexpr std::string_view Popup_GameInvitation = "GameInvitation";
  static constexpr std::string_view TaskProgress_Popup = "TaskProgress_Popup";
  static constexpr std::string_view Popup_TournamentLeaderboard = "Tournament Leaderboard Popup";
  static constexpr std::string_view Popup_TournamentClaimReward = "Tournament End Popup";
  static constexpr std::string_view ChoosePlayerCount_Popup = "ChoosePlayerCount_Popup";
  // The text lacks the "Pass" that the identifier has, so a name typed from the identifier would
  // not match.
  static constexpr std::string_view PrivateGamePassPurchase_Popup = "PrivateGamePurchase_Popup";
  static constexpr std::string_view Popup_ChestInfo = "ChestInfo_Popup";
  static constexpr std::string_view PopupCashback = "Cashback Popup";
  static constexpr std::string_view PopupRoulette = "Roulette Popup";
  static constexpr std::string_view PopupRewards = "Rewards Popup";
  static constexpr std::string_view PopupDailyChest = "Daily Chest Popup";
  static constexpr std::string_view PopupWebShop = "WebShop Popup";
  static constexpr std::string_view PopupChangeMission = "Change Mission Popup";
  static constexpr std::string_view AuthSocial = "AuthSocial";
  static constexpr std::string_view ChestOpening = "Chest_Opening";
  static constexpr std::string_view PackOpening = "Pack_Opening";
  // Shares no first word with its text, "Empty_Opening"; searching logs for the identifier will
  // not find this scene.
  static constexpr std::string_view CardsOpening = "Empty_Opening";
  static constexpr std::string_view AdsToolKit = "AdsToolKit";
  static constexpr std::string_view RewardOverlayAnimation = "RewardOverlayAnimation";
  static constexpr std::string_view Loader = "Loader";

  // The scene of a screen or popup context; nothing for a context without a scene of its own
  // (GameSearch, Mail and the others without a row).
  static std::optional<std::string_view> GetNameByContext(ExecutionContext context);
};

}  // namespace core
