#pragma once
// The signals the lobby scene's container declares: the lobby's own buttons and the gate's
// actions fire them, the lobby's signal map answers them. Frame loop only.

namespace lobby {

struct Play1On1Signal {};
struct Play4PlayersSignal {};
struct PlayTournamentSignal {};
struct ShowDailyMissionsSignal {};
struct FriendsSignal {};
struct ShowFreeRewardsSignal {};
struct ShowProfileSignal {};
struct SettingsSignal {};
struct MailSignal {};

}  // namespace lobby
