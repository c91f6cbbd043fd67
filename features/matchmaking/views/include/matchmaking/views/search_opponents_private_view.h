#pragma once
// The private search "Search Opponents Private": the public search's screen with one slot per
// opponent seat, each empty (with an invite button), invited (a seat the server holds for a
// friend: a loader turns) or joined. Frame loop only.

#include <cstdint>
#include <string>

#include "matchmaking/views/search_opponents_view.h"

namespace matchmaking::views {

enum class PrivateSlotStatus : std::int32_t { Empty = 0, Invited = 1, Joined = 2 };

class IPrivateOpponentView {
 public:
  virtual ~IPrivateOpponentView() = default;
  virtual void SetStatus(PrivateSlotStatus status) = 0;
  // An empty address is the built-in square avatar.
  virtual void SetAvatar(const std::string& address) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetLevel(const std::string& level) = 0;
  virtual void SetAvatarFrame(const std::string& frame) = 0;
};

class ISearchOpponentsPrivateViewDelegate : public ISearchOpponentsViewDelegate {
 public:
  // The invite button of slot `index` (0 to 2).
  virtual void OnInvite(int index) = 0;
};

class ISearchOpponentsPrivateView {
 public:
  virtual ~ISearchOpponentsPrivateView() = default;
  virtual void SetDelegate(ISearchOpponentsPrivateViewDelegate* delegate) = 0;
  virtual ILocalPlayerSeatView& LocalPlayer() = 0;
  virtual IPrivateOpponentView& Opponent(int index) = 0;
  virtual void SetBackButtonVisible(bool visible) = 0;
  virtual void SetCurrency(core::RewardType currency) = 0;
  virtual void SetupBet(std::int64_t bet, std::int64_t pool) = 0;
  virtual void SetupTwoPlayersSearching() = 0;
  virtual void SetupFourPlayersSearching() = 0;
  virtual void StartInitialAnimation() = 0;
  virtual void StartFinalAnimation() = 0;
};

}  // namespace matchmaking::views
