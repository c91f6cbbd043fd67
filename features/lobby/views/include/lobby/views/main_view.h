#pragma once
// The views of the home tab "Lobby_Main": the main content (the play buttons, the daily chest
// and the wheel), the three countdown buttons (free rewards, daily missions, VIP) and the
// player's profile strip. Passive: the presenters set them; taps go out through the delegate.
// Frame loop only.

#include <memory>
#include <string>

#include "lobby/views/interactable_view.h"

namespace lobby::views {

enum class MainButton {
  Duel,
  Private,
  Tournament,
  DailyChest,
  Roulette,
  FreeRewards,
  DailyMissions,
  Vip,
  Profile,
  Friends,
  Mail,
  Settings,
  MoreCoins,
  MoreTickets,
};

class IMainDelegate {
 public:
  virtual ~IMainDelegate() = default;
  virtual void OnMainButtonPressed(MainButton button) = 0;
};

enum class CountdownItem { FreeRewards, DailyMissions, Vip };

// What the profile strip shows of the player's avatar: a picture once loaded, the initials on
// a colour until then.
struct AvatarData {
  std::string url;
  std::string initials;
  std::string frame_name;
  // The player's name, which the kit's avatar draws its initials and colour from.
  std::string name;
};

// The home tab's fixed texts, in the player's language.
struct MainTexts {
  std::string play;
  std::string play_caption;
  std::string tournament;
  std::string daily_chest;
  std::string wheel;
  std::string friends;
  std::string mail;
  std::string settings;
  std::string free_rewards;
  std::string missions;
  std::string vip;
};

class IMainView {
 public:
  virtual ~IMainView() = default;
  // Several presenters share the view; each sets the delegate of its own buttons.
  virtual void SetDelegate(MainButton button, IMainDelegate* delegate) = 0;
  virtual std::shared_ptr<IInteractableView> Button(MainButton button) = 0;

  // A countdown button's timer: shown while it runs, with its text.
  virtual void SetTimerEnabled(CountdownItem item, bool enabled) = 0;
  virtual void SetTimerText(CountdownItem item, const std::string& text) = 0;

  virtual void SetTexts(const MainTexts& texts) = 0;
  virtual void SetPlayerName(const std::string& name) = 0;
  // The whole level line as shown ("Level 27").
  virtual void SetLevelText(const std::string& text) = 0;
  // The experience bar (0 to 1), refilled from empty when `animate`, and its text.
  virtual void SetProgress(double fraction, bool animate) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetAvatar(const AvatarData& avatar) = 0;
  virtual void SetCoins(int value, bool animate) = 0;
  virtual void SetTickets(int value, bool animate) = 0;
};

}  // namespace lobby::views
