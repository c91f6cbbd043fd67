#pragma once
// Owner: lobby (screen navigation and popups). Held in the foundation although the owner is built:
// the project-wide installer declares them. Signals that move between the lobby's screens and open
// its popups. Frame loop only.
//
// Presets are shared objects made once: fire them as they are and never change them.

#include <string>

namespace core {

// Starts the lobby's entry sequence. EnterToLobbySequence keeps one and fires it again on
// every entry.
struct EnterToLobbySignal {};

struct HomeSignal {};
struct ShopSignal {};
struct PromoVipSignal {};
struct CollectionSignal {};
struct ShowInventorySignal {};
struct PlayPrivateSignal {};

// How the settings popup opens: with or without the terms and account section.
struct SettingsPopupModeSignal {
  bool tos_and_account_visible = false;

  static SettingsPopupModeSignal& InGame() {
    static SettingsPopupModeSignal preset{false};
    return preset;
  }
  static SettingsPopupModeSignal& OutOfGame() {
    static SettingsPopupModeSignal preset{true};
    return preset;
  }
};

struct LeaveGameOverScreenSignal {};

struct TryShowingTournamentSignal {
  std::string key;
};

struct ShowChestInfoSignal {
  std::string key;
};

struct RoulettePopupSignal {};
struct DailyChestPopupSignal {};
struct CloseChestOpeningSignal {};

struct OpenURLSignal {
  std::string url;
};

}  // namespace core
