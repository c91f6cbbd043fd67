#pragma once
// Names of the shared key-value preferences. Feature keys stay with their features.
//
// Flags are integers that read 0 when missing and become 1 once the thing has happened.
// OneSignal_UserId and SendTutorialCompletion are the same text on purpose: the push user id
// has always been stored under "SendTutorialCompletion", and existing installs keep it there.

#include <string>
#include <string_view>

namespace core {

struct PersistentStorageKeys {
  // string: the last game room joined; missing = none.
  static constexpr std::string_view LastGameRoom = "LastGameRoom";
  // integers 1 on, 0 off, missing = 1.
  static constexpr std::string_view Settings_Sound = "Settings_SoundOn";
  static constexpr std::string_view Settings_Music = "Settings_MusicOn";
  static constexpr std::string_view Settings_Chat = "Settings_ChatOn";
  // string: the signed-in account record as JSON.
  static constexpr std::string_view User_Info = "User_Info";
  // string: the whole invitation link, kept until the web service has accepted it.
  static constexpr std::string_view DynamicLink_InvitedBy = "DynamicLink_InvitedBy";
  static constexpr std::string_view SkipTutorialSuggestion = "SkipTutorialSuggestion";
  static constexpr std::string_view SendTutorialCompletion = "SendTutorialCompletion";
  // string: the push service's user id; missing = empty.
  static constexpr std::string_view OneSignal_UserId = "SendTutorialCompletion";
  static constexpr std::string_view ShareWithFriends_TournamentReward =
      "ShareWithFriends_TournamentReward";
  // flags
  static constexpr std::string_view TournamentLobby_DidShowRules = "TournamentLobby_DidShowRules";
  static constexpr std::string_view CollectionBox_DidShowInfo = "CollectionBox_DidShowInfo";
  static constexpr std::string_view CollectionBox_DidShowPointerHelper =
      "CollectionBox_DidShowPointerHelper";
  static constexpr std::string_view Info_PurchasesAvailableAgainShown =
      "Info_PurchasesAvailableAgainShown";
  // integer: the last chosen number of players, missing = 2.
  static constexpr std::string_view QuickGame_Players = "QuickGame_Players";
  // format: {0} is the number of players; string: JSON of the last game record for that size.
  static constexpr std::string_view QuickGame_Settings = "QuickGame_{0}_Players";
  // integer: hash of the last quick-game settings received from the server.
  static constexpr std::string_view QuickGame_ServerDataHash = "QuickGame_ServerDataHash";
  // string: the country code of the server's info event.
  static constexpr std::string_view ISOCountryCode = "ISOCountryCode";

  // The key of the quick-game record for `players` seats ("QuickGame_2_Players").
  static std::string QuickGameSettings(int players) {
    return "QuickGame_" + std::to_string(players) + "_Players";
  }
};

}  // namespace core
