#pragma once
// The opponent-search screen "Search Opponents" as passive views: the local player's seat, the
// three opponent seats (entry i shows opponent seat i, clockwise from the local seat) and the
// screen's face-off animations. The presenter drives them; the back button and the end of the
// final animation come back through the delegate. Frame loop only.
//
// Avatars are given by address: an empty address is the built-in square avatar. Levels arrive
// as decimal digits. Frames are given by asset name; an empty name hides the frame.

#include <cstdint>
#include <string>

#include "core/records/reward.h"

namespace matchmaking::views {

// An opponent seat: still looking for a player (its carousel rolls), or filled.
enum class OpponentStatus : std::int32_t { Searching = 0, Found = 1 };

class ILocalPlayerSeatView {
 public:
  virtual ~ILocalPlayerSeatView() = default;
  virtual void SetAvatar(const std::string& address) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetLevel(const std::string& level) = 0;
  virtual void SetAvatarFrame(const std::string& frame) = 0;
};

class IOpponentSeatView {
 public:
  virtual ~IOpponentSeatView() = default;
  // Searching starts the avatar carousel; Found stops it with its final spin.
  virtual void SetStatus(OpponentStatus status) = 0;
  // The carousel comes to rest on this avatar.
  virtual void SetAvatar(const std::string& address) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetLevel(const std::string& level) = 0;
  virtual void SetLevelVisible(bool visible) = 0;
  virtual void SetAvatarFrame(const std::string& frame) = 0;
  // Stops the carousel at once (no final spin) and puts its strip back.
  virtual void FastResetCarousel() = 0;
};

class ISearchOpponentsViewDelegate {
 public:
  virtual ~ISearchOpponentsViewDelegate() = default;
  virtual void OnBackPressed() = 0;
  // The end sequence started by StartFinalAnimation has finished: the screen may be left.
  virtual void OnFinalAnimationComplete() = 0;
};

class ISearchOpponentsView {
 public:
  virtual ~ISearchOpponentsView() = default;
  virtual void SetDelegate(ISearchOpponentsViewDelegate* delegate) = 0;
  virtual ILocalPlayerSeatView& LocalPlayer() = 0;
  // index 0 to 2.
  virtual IOpponentSeatView& Opponent(int index) = 0;
  virtual void SetBackButtonVisible(bool visible) = 0;
  // The ticket artwork for Tickets, coins for any other type; the centre picture only for
  // Coins or Tickets.
  virtual void SetCurrency(core::RewardType currency) = 0;
  // The stake on every seat and the pot; every four-player seat throws min(bet, 10) coins.
  virtual void SetupBet(std::int64_t bet, std::int64_t pool) = 0;
  virtual void SetupTwoPlayersSearching() = 0;
  virtual void SetupFourPlayersSearching() = 0;
  // The face-off intro of the current layout.
  virtual void StartInitialAnimation() = 0;
  // The stakes fly to the pot, then the seats close; OnFinalAnimationComplete follows.
  virtual void StartFinalAnimation() = 0;
  // Kills the intro, puts the seats back, stops the roll loop and resets every carousel.
  virtual void ResetView() = 0;
};

}  // namespace matchmaking::views
