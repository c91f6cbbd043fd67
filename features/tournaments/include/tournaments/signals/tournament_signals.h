#pragma once
// The tournaments scenes' own signals, each declared on the container of the scene that uses
// it. Frame loop only.

namespace tournaments {

// The list's cards: an ongoing card's details (index into the ongoing list), an ended card's
// prize (index into the ended list).
struct DetailsClickSignal {
  int index = -1;
};
struct GetRewardClickSignal {
  int index = -1;
};
// The tournament rules: the list's info button, and the first visit on the device.
struct ShowTournamentsInfoSignal {};

// The details screen: a boost of the selected tournament, play, the leaderboard.
struct BoostItemClickedSignal {
  int index = -1;
};
struct PlayClickedSignal {};
struct LeaderboardClickedSignal {};

// The end popup's claim and close buttons.
struct ClaimRewardsPopupSignal {};
struct CloseRewardsPopupSignal {};

}  // namespace tournaments
