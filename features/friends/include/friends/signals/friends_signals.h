#pragma once
// The signals of the friends screens: what a row's buttons and the screen's edit button ask
// for. Declared by the friends scene's installer (the close of the invite popup by the popup's).
// Frame loop only.

namespace friends {

struct AcceptRequestSignal {
  int player_id = 0;
  bool agree = false;  // true accepts, false declines
};

struct ChallengeSignal {
  int player_id = 0;
};

struct PrepareRemoveFriendSignal {
  int player_id = 0;
};

struct PrepareInviteFriendSignal {
  int player_id = 0;
};

struct ShowEditFriendsListPopupSignal {};
struct CloseInviteFriendPopupSignal {};

}  // namespace friends
