#pragma once
// The codes of every game-level message between the client and the game server. Constant
// data; any thread.
//
// Each table is one X-macro list from which the enum and its names for logs come; a test pins
// every value. The tables are append-only: a value on the wire never changes, new codes go at
// the end. Several names share one value where the protocol gives one code two meanings; a
// name lookup by value gives the first name listed.
//
// Game operation codes stay outside 0 to 19 and 99 to 102: responses with those codes are the
// real-time library's own and never reach the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Custom-operation codes: X(name, code).
#define TESSORIA_MASTER_CODES(X)   \
  X(Info, 130)                     \
  X(Settings, 145)                 \
  X(Banners, 146)                  \
  X(Shop, 147)                     \
  X(ChatSetup, 58)                 \
  X(ShopBundles, 146)              \
  X(CollectionItemsConfig, 148)    \
  X(CollectDailyBonus, 39)         \
  X(ImportFriends, 41)             \
  X(ResponseFriendRequest, 42)     \
  X(RemoveFriend, 43)              \
  X(CollectDailyMission, 46)       \
  X(ChangeDailyMission, 47)        \
  X(GetDailyMissions, 48)          \
  X(GetCollections, 49)            \
  X(EnableInventoryItem, 50)       \
  X(ProcessRateUsResponse, 51)     \
  X(GetInventory, 52)              \
  X(OpenPack, 53)                  \
  X(MarkAsSeenCollectionItem, 65)  \
  X(ClaimBoneSet, 54)              \
  X(ShellGameData, 55)             \
  X(ClaimShell, 56)                \
  X(GetExtraCard, 57)              \
  X(BuyPack, 59)                   \
  X(TournamentsInfo, 61)           \
  X(TournamentLeaderboard, 63)     \
  X(ClaimTournamentReward, 64)     \
  X(TrueClaimTournamentReward, 68) \
  X(OpenChest, 60)                 \
  X(PlayForAd, 65)                 \
  X(CollectionItemsInfo, 66)       \
  X(EnableCollectionItem, 50)      \
  X(SendFriendRequest, 135)        \
  X(DeclineInvitationToGame, 138)  \
  X(OpenFreeChest, 152)            \
  X(FreeVip, 176)                  \
  X(ActivateChest, 180)            \
  X(TutorialCompletion, 166)       \
  X(ClaimMailReward, 150)          \
  X(RouletteConfig, 139)           \
  X(RouletteInfo, 75)              \
  X(SpinRouletteWheel, 69)         \
  X(CollectRouletteReward, 71)     \
  X(DailyChestInfo, 72)            \
  X(ClaimDailyChestReward, 73)     \
  X(ShowDailyChestPopup, 74)       \
  X(RequestExternalAuth, 67)

// Room-event codes: X(name, code).
#define TESSORIA_GAME_EVENTS(X)           \
  X(EventCode, 10)                        \
  X(AddFriendCode, 13)                    \
  X(InviteFriendToGame, 137)              \
  X(FriendToGameInvitationCancelled, 138) \
  X(SendChatMessage, 15)

// Game action codes (inside room event 10, and the events routed with them): X(name, code).
#define TESSORIA_GAME_ACTIONS(X) \
  X(Ready, 9)                    \
  X(Move, 11)                    \
  X(Sync, 12)                    \
  X(Pass, 13)                    \
  X(Take, 14)                    \
  X(EndRound, 35)                \
  X(OpenBoneyard, 15)            \
  X(StartTurn, 16)               \
  X(AvailableMoves, 17)          \
  X(QuestProgress, 19)           \
  X(StartGame, 30)               \
  X(PlayerPropsChanged, 45)      \
  X(GameOver, 50)                \
  X(KickReason, 139)

enum class MasterCode : std::uint8_t {
#define TESSORIA_X(name, value) name = value,
  TESSORIA_MASTER_CODES(TESSORIA_X)
#undef TESSORIA_X
};

enum class GameEvent : std::uint8_t {
#define TESSORIA_X(name, value) name = value,
  TESSORIA_GAME_EVENTS(TESSORIA_X)
#undef TESSORIA_X
};

enum class GameAction : std::int16_t {
#define TESSORIA_X(name, value) name = value,
  TESSORIA_GAME_ACTIONS(TESSORIA_X)
#undef TESSORIA_X
};

// The first name listed for a value; the decimal value when none is.
std::string ToString(MasterCode code);
std::string ToString(GameEvent code);
std::string ToString(GameAction code);

// Names for the log of a received code, in any of the three layers.
std::optional<std::string_view> MasterCodeName(int code);
std::optional<std::string_view> GameEventName(int code);
std::optional<std::string_view> GameActionName(int code);

constexpr std::uint8_t Code(MasterCode code) {
  return static_cast<std::uint8_t>(code);
}
constexpr std::uint8_t Code(GameEvent code) {
  return static_cast<std::uint8_t>(code);
}
constexpr std::int16_t Code(GameAction code) {
  return static_cast<std::int16_t>(code);
}

// The tables under the names the protocol documents use: NetworkCodes::Master::Settings,
// NetworkCodes::Game::Event::EventCode, NetworkCodes::Game::Action::Move.
struct NetworkCodes {
  using Master = MasterCode;
  struct Game {
    using Event = GameEvent;
    using Action = GameAction;
  };
  // Room property names used when creating a room.
  struct RoomCreation {
    static constexpr std::string_view Bet = "C0";
    static constexpr std::string_view VsFriend = "C1";
    static constexpr std::string_view UsePowerDice = "C2";
    static constexpr std::string_view Coefficient = "C3";
    static constexpr std::string_view Tournament = "C5";
    static constexpr std::string_view Bank = "bank";
    static constexpr std::string_view Goal = "goal";
    static constexpr std::string_view MaxRounds = "maxRounds";
    static constexpr std::string_view ActionTimeout = "action_timeout";
    static constexpr std::string_view Currency = "currency";
  };
  // Error texts the server's custom operations answer with.
  struct CustomErrors {
    static constexpr std::string_view NOT_ENOUGH_MONEY = "NOT_ENOUGH_MONEY";
    static constexpr std::string_view GAME_NOT_STARTED = "GAME_NOT_STARTED";
  };
};

struct PlayerNumbering {
  // The actor number of the first player in a room.
  static constexpr int FirstPlayerActorNumber = 1;
};

// Keys of a player's custom properties.
struct PlayerCustomPropertyNames {
  static constexpr std::string_view Ready = "ready";
  static constexpr std::string_view Name = "username";
  static constexpr std::string_view Avatar = "avatar";
  static constexpr std::string_view Frame = "frame";
  static constexpr std::string_view ChipsBalance = "balance1";
  static constexpr std::string_view PowerDiceBalance = "balance2";
  static constexpr std::string_view Relations = "relations";
  static constexpr std::string_view PlayerId = "id";
  static constexpr std::string_view TournamentRank = "rank";
  static constexpr std::string_view Level = "level";
  // Followed by a round number.
  static constexpr std::string_view Game_RoundMemoryPrefix = "memory_";
  static constexpr std::string_view Game_RoundScorePrefix = "round_";
};

// Keys of a room's custom properties.
struct RoomCustomPropertyNames {
  static constexpr std::string_view ActorIds = "actors";
  static constexpr std::string_view Bet = "C0";
  static constexpr std::string_view VsFriend = "C1";
  static constexpr std::string_view MaxPlayers = "C2";
  static constexpr std::string_view GameMode = "C3";
  static constexpr std::string_view FinalScore = "C4";
  static constexpr std::string_view TournamentKey = "C5";
  static constexpr std::string_view Currency = "currency";
  static constexpr std::string_view TournamentBet = "tournament_bet";
  static constexpr std::string_view RoomSlots = "slots";
};

}  // namespace core
