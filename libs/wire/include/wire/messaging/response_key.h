/*
 * Turns a message's codes into a key that hashed containers can look up. Each row of the list
 * becomes a static factory for a fixed key, while ForOpCustom and ForEvent build keys from codes
 * known only at run time. Both routes end in the same constructor, so a key made by name equals
 * one made from received codes. Equality and the std::hash specialisation read the same three
 * fields, so a field added to one must be considered in the other.
 */
#pragma once
// The key of one kind of incoming message in the response cache: kind, group code and action
// code. A small value type compared by value; any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace core {

// Named keys: X(name, kind, group, action). Append only; a test pins every row.
#define TESSORIA_RESPONSE_KEYS(X)                \
  X(GameStart, Event, 10, 30)                    \
  X(TurnStart, Event, 10, 16)                    \
  X(AvailableMoves, Event, 10, 17)               \
  X(Move, Event, 10, 11)                         \
  X(Pass, Event, 10, 13)                         \
  X(OpenBoneyard, Event, 10, 15)                 \
  X(Take, Event, 10, 14)                         \
  X(Sync, Event, 10, 12)                         \
  X(EndRound, Event, 10, 35)                     \
  X(PlayerPropsChanged, Event, 10, 45)           \
  X(GameOver, Event, 10, 50)                     \
  X(KickReason, Event, 10, 139)                  \
  X(InvitationCancelled, Event, 10, 138)         \
  X(QuestProgress, Event, 10, 19)                \
  X(ChatMessage, Event, 0, 15)                   \
  X(Info, OpCustom, 0, 130)                      \
  X(Settings, OpCustom, 0, 145)                  \
  X(Shop, OpCustom, 0, 147)                      \
  X(ChatSetup, OpCustom, 0, 58)                  \
  X(ShopBundles, OpCustom, 0, 146)               \
  X(GetDailyMissions, OpCustom, 0, 48)           \
  X(ChangeDailyMission, OpCustom, 0, 47)         \
  X(CollectDailyMission, OpCustom, 0, 46)        \
  X(Collections, OpCustom, 0, 49)                \
  X(Inventory, OpCustom, 0, 52)                  \
  X(EnableInventoryItem, OpCustom, 0, 50)        \
  X(OpenPack, OpCustom, 0, 53)                   \
  X(DailyBonus, OpCustom, 0, 39)                 \
  X(ImportFriends, OpCustom, 0, 41)              \
  X(ClaimBoneSet, OpCustom, 0, 54)               \
  X(ShellGameData, OpCustom, 0, 55)              \
  X(ClaimShell, OpCustom, 0, 56)                 \
  X(GetExtraCard, OpCustom, 0, 57)               \
  X(TournamentsInfo, OpCustom, 0, 61)            \
  X(TournamentLeaderboard, OpCustom, 0, 63)      \
  X(ClaimTournamentRewards, OpCustom, 0, 64)     \
  X(TrueClaimTournamentRewards, OpCustom, 0, 68) \
  X(OpenChest, OpCustom, 0, 60)                  \
  X(PlayForAd, OpCustom, 0, 65)                  \
  X(CollectionsConfig, OpCustom, 0, 148)         \
  X(CollectionsInfo, OpCustom, 0, 66)            \
  X(SelectCollectionItem, OpCustom, 0, 50)       \
  X(RouletteConfig, OpCustom, 0, 139)            \
  X(RouletteInfo, OpCustom, 0, 75)               \
  X(SpinRouletteWheel, OpCustom, 0, 69)          \
  X(CollectRouletteReward, OpCustom, 0, 71)      \
  X(DailyChestInfo, OpCustom, 0, 72)             \
  X(ClaimDailyChestReward, OpCustom, 0, 73)      \
  X(ShowDailyChestPopup, OpCustom, 0, 74)

class ResponseKey {
 public:
  // The numeric value goes into the hash, and the kind keeps equal codes apart: KickReason and
  // RouletteConfig both have action 139, but one is an Event and the other an OpCustom.
  enum class Kind : std::uint8_t {
    Event = 0,     // a room event, or a game action inside room event 10
    OpCustom = 1,  // the response to a custom operation, or one the server sends by itself
    Ping = 2,      // declared; no message is keyed with it
  };

  constexpr ResponseKey(Kind kind, std::int32_t group_code, std::int32_t action_code)
      : kind_(kind), group_code_(group_code), action_code_(action_code) {}

  // The group is fixed at 0, as in the OpCustom rows of the list, so ForOpCustom(145) equals
  // Settings().
  static constexpr ResponseKey ForOpCustom(std::int32_t action_code) {
    return {Kind::OpCustom, 0, action_code};
  }
  // The group matters as much as the action: ForEvent(10, 15) equals OpenBoneyard(), while
  // ForEvent(0, 15) equals ChatMessage().
  static constexpr ResponseKey ForEvent(std::int32_t group_code, std::int32_t action_code) {
    return {Kind::Event, group_code, action_code};
  }

// Expands one row into a constexpr factory, so Move() returns {Kind::Event, 10, 11}. The helper
// macro is undefined right after use, but the list macro stays defined for files that include this
// header.
#define TESSORIA_X(name, kind, group, action) \
  static constexpr ResponseKey name() {       \
    return {Kind::kind, group, action};       \
  }
  TESSORIA_RESPONSE_KEYS(TESSORIA_X)
#undef TESSORIA_X

  constexpr Kind GetKind() const {
    return kind_;
  }
  constexpr std::int32_t GroupCode() const {
    return group_code_;
  }
  constexpr std::int32_t ActionCode() const {
    return action_code_;
  }

  // "Kind = OpCustom, GroupCode = 0, ActionCode = 145".
  std::string ToString() const;

  // Compares kind, group and action. The names play no part: EnableInventoryItem() and
  // SelectCollectionItem() both hold OpCustom, 0, 50 and are therefore equal.
  friend constexpr bool operator==(const ResponseKey&, const ResponseKey&) = default;

 private:
  Kind kind_;
  std::int32_t group_code_;
  std::int32_t action_code_;
};

std::string ToString(ResponseKey::Kind kind);
std::ostream& operator<<(std::ostream& out, const ResponseKey& key);

}  // namespace core

template <>
struct std::hash<core::ResponseKey> {
  std::size_t operator()(const core::ResponseKey& key) const noexcept {
    std::size_t h = static_cast<std::size_t>(key.GetKind());
    // Multiplication binds tighter than ^, so the running value is scaled before the next field is
    // mixed in, which makes the order of the fields count. Where std::hash returns an integer
    // unchanged, TurnStart() goes from 0 to 10, then to 10000030 ^ 16 = 10000014.
    h = h * 1000003u ^ std::hash<std::int32_t>{}(key.GroupCode());
    h = h * 1000003u ^ std::hash<std::int32_t>{}(key.ActionCode());
    return h;
  }
};
