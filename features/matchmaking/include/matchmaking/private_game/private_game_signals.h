#pragma once
// The signals of private games: the popups' choices, the room code to join and the answers to
// an invitation. Frame loop only.
//
// ChoosePlayerCountSignal and UnlockSignal are declared by their popups' containers;
// JoinByCodeSignal and DeclineInvitationSignal by the shared invitation installer (project-wide);
// AcceptInvitationSignal by the invitation popup's container.

#include <string>

namespace matchmaking {

// 2 or 4.
struct ChoosePlayerCountSignal {
  int count = 2;
};

// A six-digit room code to join.
struct JoinByCodeSignal {
  std::string code;
};

struct UnlockSignal {};
struct AcceptInvitationSignal {};
struct DeclineInvitationSignal {};

}  // namespace matchmaking
