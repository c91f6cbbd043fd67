#pragma once
// The settings popup as its presenter sees it: four on/off switches, the account button (sign
// in or sign out), account deletion, the policy and terms links, the sign-in code button, the
// version and the player id. Two forms: the lobby's (everything) and the table's (the switches
// only, a shorter card). Passive; presses go out through one delegate. Frame loop only.

#include <string>

namespace lobby::views {

enum class SettingsSwitch { Music, Sounds, Chat, DarkTheme };

// 0 and 1 as the popup's two forms are known.
enum class SettingsForm { Lobby = 0, Game = 1 };

struct SettingsTexts {
  std::string title;
  std::string music;
  std::string sounds;
  std::string chat;
  std::string dark_theme;
  std::string on;
  std::string off;
  std::string sign_in;
  std::string sign_out;
  std::string delete_account;
  std::string privacy_policy;
  std::string terms;
  std::string close;
};

class ISettingsViewDelegate {
 public:
  virtual ~ISettingsViewDelegate() = default;
  virtual void OnSwitchTapped(SettingsSwitch which) = 0;
  virtual void OnAccountPressed() = 0;
  virtual void OnDeleteAccountPressed() = 0;
  virtual void OnPrivacyPolicyPressed() = 0;
  virtual void OnTermsPressed() = 0;
  virtual void OnAuthCodePressed() = 0;
  // The close button or a press outside the card.
  virtual void OnClosePressed() = 0;
};

class ISettingsView {
 public:
  virtual ~ISettingsView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(ISettingsViewDelegate* delegate) = 0;
  virtual void SetTexts(const SettingsTexts& texts) = 0;
  // Moves the switch's knob to the state, animated (a tap's change) or at once.
  virtual void SetSwitch(SettingsSwitch which, bool on, bool animate) = 0;
  // A signed-in social account shows the sign-out button, a guest the sign-in button.
  virtual void SetLoggedIn(bool logged_in) = 0;
  // The lobby form shows its lobby-only part on the tall card, the game form hides it.
  virtual void SetForm(SettingsForm form) = 0;
  virtual void SetVersion(const std::string& text) = 0;
  virtual void SetPlayerId(const std::string& text) = 0;
  virtual void SetAuthCodeButton(bool interactable, const std::string& caption) = 0;
};

}  // namespace lobby::views
