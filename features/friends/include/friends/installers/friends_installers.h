#pragma once
// The bindings and signal routes of the friends feature. Frame loop (installers run before
// their container starts).
//
// FriendsModelsInstaller, project-wide: the one FriendsData, kept across every scene change.
//
// FriendsInstaller, scene "Friends" (loaded hidden with the lobby, never unloaded): the
// excluded list, the three operations, the fetch, the merge of every reply of operation 41, the
// answers and the challenge. Activation hides the bottom bar's button, shows the balances only
// and starts a fetch; ImportFriendsSignal starts one too. ShowEditFriendsListPopupSignal and
// ShowInviteFriendPopupSignal open the two popups (the second then sets the excluded ids).
//
// The popups' containers are siblings of the friends scene's, so each popup declares the
// signals its rows fire. FriendsEditPopupInstaller: the removal (choice, confirmation, removal)
// and the back key, which closes the popup only while its context is active.
// InviteFriendPopupInstaller: the invitation, and the close of the popup.

#include "engine/container.h"
#include "friends/commands/challenge_command.h"

namespace friends {

class FriendsModelsInstaller {
 public:
  void InstallBindings(engine::Container& container) const;
};

class FriendsInstaller {
 public:
  explicit FriendsInstaller(FriendsTimings timings = {}) : timings_(timings) {}
  void InstallBindings(engine::Container& container) const;

 private:
  FriendsTimings timings_;
};

class FriendsEditPopupInstaller {
 public:
  void InstallBindings(engine::Container& container) const;
};

class InviteFriendPopupInstaller {
 public:
  void InstallBindings(engine::Container& container) const;
};

}  // namespace friends
