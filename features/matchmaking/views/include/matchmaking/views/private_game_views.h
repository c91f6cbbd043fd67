#pragma once
// The two popups of a private game: the player count with the join-by-code field, and the
// four-player unlock. View data in, one delegate out. Frame loop only.

#include <string>

#include "matchmaking/views/request_button_state.h"

namespace matchmaking::views {

struct ChoosePlayerCountTexts {
  std::string title;
  std::string two_players;
  std::string four_players;
  std::string join_title;
  std::string code_hint;
  std::string join;
};

class IChoosePlayerCountViewDelegate {
 public:
  virtual ~IChoosePlayerCountViewDelegate() = default;
  virtual void OnClose() = 0;
  // 2 or 4.
  virtual void OnChoosePlayers(int count) = 0;
  virtual void OnJoinPressed() = 0;
  // Every change of the code field's text, typed or pasted.
  virtual void OnCodeTextChanged(const std::string& text) = 0;
};

class IChoosePlayerCountView {
 public:
  virtual ~IChoosePlayerCountView() = default;
  virtual void SetDelegate(IChoosePlayerCountViewDelegate* delegate) = 0;
  virtual void SetTexts(const ChoosePlayerCountTexts& texts) = 0;
  // The lock over the four-player button.
  virtual void SetFourPlayersButtonLocked(bool locked) = 0;
  virtual void SetJoinButtonState(RequestButtonState state) = 0;
  virtual void ClearCode() = 0;
  virtual void SetCodeFocused(bool focused) = 0;
  // A line under the field; empty hides it.
  virtual void SetCodeMessage(const std::string& text) = 0;
};

struct UnlockPrivateGameTexts {
  std::string title;
  std::string message;
  std::string unlock;
  std::string vip;
};

class IUnlockPrivateGameViewDelegate {
 public:
  virtual ~IUnlockPrivateGameViewDelegate() = default;
  virtual void OnClose() = 0;
  virtual void OnUnlock() = 0;
  virtual void OnVip() = 0;
};

class IUnlockPrivateGameView {
 public:
  virtual ~IUnlockPrivateGameView() = default;
  virtual void SetDelegate(IUnlockPrivateGameViewDelegate* delegate) = 0;
  virtual void SetTexts(const UnlockPrivateGameTexts& texts) = 0;
  // Requesting while an unlock waits for the server's permission.
  virtual void SetUnlockWaitingState(bool waiting) = 0;
};

}  // namespace matchmaking::views

namespace matchmaking::views {

struct GameInvitationTexts {
  std::string title;
  std::string accept;
  std::string decline;
};

class IGameInvitationViewDelegate {
 public:
  virtual ~IGameInvitationViewDelegate() = default;
  virtual void OnAccept() = 0;
  virtual void OnDecline() = 0;
};

// The invitation popup: the inviter, the game line, accept and decline, and a life bar that
// drains over the popup's life.
class IGameInvitationView {
 public:
  virtual ~IGameInvitationView() = default;
  virtual void SetDelegate(IGameInvitationViewDelegate* delegate) = 0;
  virtual void SetTexts(const GameInvitationTexts& texts) = 0;
  // An empty or failing address shows the square built-in avatar.
  virtual void SetAvatar(const std::string& url) = 0;
  virtual void SetUsername(const std::string& name) = 0;
  // The mode and the final score.
  virtual void SetBet(const std::string& text) = 0;
  // Decline off, accept spinning.
  virtual void SetAcceptingState() = 0;
  // Decline on, accept idle.
  virtual void SetDefaultState() = 0;
  // The bar from full to empty over `seconds`, restarted from full.
  virtual void AnimateReversedProgress(double seconds) = 0;
  // The bar stopped and full again.
  virtual void StopAnimation() = 0;
};

}  // namespace matchmaking::views
