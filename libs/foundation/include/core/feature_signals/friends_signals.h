#pragma once
// Owner: accounts (friends, invitations, shared links). Held in the foundation although the owner
// is built: the project-wide installer declares them. Signals of friends, invitations to play and
// shared links. Frame loop only.
//
// GotUserFriendsSignal is declared by the social-management installer, the two invitation
// signals by the shared invitation installer, SendSavedDynamicLinksSignal by the links
// installer; the others by the project-wide installer.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records/reward.h"

namespace core {

struct ImportFriendsSignal {};

struct GotUserFriendsSignal {
  std::vector<std::string> friends;
};

struct RemoveFriendConfigurationSignal {
  std::string username;
};

struct RemoveFriendSignal {};

// Opens the invite-a-friend popup without the friends already in the game.
struct ShowInviteFriendPopupSignal {
  std::vector<int> exclude_ids;
};

struct InviteFriendSignal {
  int player_id = 0;
  std::string avatar;
  std::string username;
  int level = 0;
};

// A challenge is an invitation with the same four fields.
struct ChallengeFriendSignal : InviteFriendSignal {};

struct CancelChallengeFriendSignal {};
struct ShareInvitationLinkSignal {};

// An invitation to a friend's room, from a push message or a room-code link.
struct InvitationToPlayReceivedSignal {
  enum class Source : std::int32_t { OneSignal = 0, DynamicLink = 1 };

  InvitationToPlayReceivedSignal(std::string room_name, std::string sender_username,
                                 std::string sender_avatar, int bet, std::string game_mode,
                                 int final_score, RewardType bet_currency, int recipient_id,
                                 bool clicked_native_push, Source invitation_source,
                                 int actor_number)
      : room_name(std::move(room_name)),
        sender_username(std::move(sender_username)),
        sender_avatar(std::move(sender_avatar)),
        bet(bet),
        game_mode(std::move(game_mode)),
        final_score(final_score),
        bet_currency(bet_currency),
        recipient_id(recipient_id),
        clicked_native_push(clicked_native_push),
        invitation_source(invitation_source),
        actor_number(actor_number) {}

  std::string room_name;
  std::string sender_username;
  std::string sender_avatar;
  int bet;
  std::string game_mode;
  int final_score;
  RewardType bet_currency;
  int recipient_id;
  bool clicked_native_push;
  Source invitation_source;
  int actor_number;
};

struct HandleDelayedInvitationSignal {};
struct SendSavedDynamicLinksSignal {};

}  // namespace core
