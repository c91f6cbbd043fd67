#pragma once
// Owner: accounts (friends, invitations, shared links). Held in the foundation although the owner
// is built: the project-wide installer declares them. Signals of friends, invitations to play and
// shared links. Frame loop only.
//
// GotUserFriendsSignal is declared by the social-management installer, the delayed-invitation
// signal by the shared invitation installer, SendSavedDynamicLinksSignal by the links installer;
// the others by the project-wide installer. The invitation to play is accounts/api's.

#include <string>
#include <vector>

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

struct HandleDelayedInvitationSignal {};
struct SendSavedDynamicLinksSignal {};

}  // namespace core
