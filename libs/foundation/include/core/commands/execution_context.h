#pragma once
// The screens and popups in which a command may run. Values are stable: they are compared,
// stored and logged, so new contexts are appended at the end of the list.

#include <cstdint>
#include <string>

namespace core {

// X(name, value), in value order.
#define TESSORIA_EXECUTION_CONTEXTS(X) \
  X(None, 0)                           \
  X(Any, 1)                            \
  X(Game, 2)                           \
  X(QuickGamePregame, 3)               \
  X(GameSearch, 4)                     \
  X(GameOver, 5)                       \
  X(Lobby, 6)                          \
  X(Shop, 7)                           \
  X(DailyMissions, 8)                  \
  X(Mail, 9)                           \
  X(PromoVip, 10)                      \
  X(Popup_Profile, 11)                 \
  X(Popup_Rewards, 12)                 \
  X(Popup_InviteFriend, 13)            \
  X(Popup_RateUs, 14)                  \
  X(Popup_Settings, 15)                \
  X(Popup_EditFriendsList, 16)         \
  X(Popup_Rules, 17)                   \
  X(Popup_ChoosePlayerCount, 18)       \
  X(Popup_UnlockPrivateGame, 19)       \
  X(ChestOpening, 20)                  \
  X(PackOpening, 21)                   \
  X(CardsOpening, 22)                  \
  X(Collection, 23)                    \
  X(LoginScreen, 24)                   \
  X(SystemMessage, 25)                 \
  X(Settings, 26)                      \
  X(PostGame, 27)                      \
  X(Friends, 28)                       \
  X(GameInvitation, 29)                \
  X(Inventory, 30)                     \
  X(CollectionBox, 31)                 \
  X(CollectionBoxContent, 32)          \
  X(ShellsMiniGame, 33)                \
  X(TournamentsInfo, 34)               \
  X(TournamentDetails, 35)             \
  X(Popup_TournamentLeaderboard, 36)   \
  X(Popup_TournamentClaimReward, 37)   \
  X(Popup_ChestInfo, 38)

enum class ExecutionContext : std::int32_t {
#define TESSORIA_X(name, value) name = value,
  TESSORIA_EXECUTION_CONTEXTS(TESSORIA_X)
#undef TESSORIA_X
};

// The enumerator's name ("Lobby"); the decimal value for a value outside the list.
std::string ToString(ExecutionContext context);

}  // namespace core
