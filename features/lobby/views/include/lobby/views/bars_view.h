#pragma once
// The views of the scene "Lobby_Bars": the top bar (the main balances panel, the reduced
// balances-only panel, the collection screen's four category tabs) and the bottom bar (the
// main navigation, the tournament strip, the room-code strip). Passive: the presenters set
// them; the player's taps go out through one delegate each. Frame loop only.

#include <array>
#include <memory>
#include <string>

#include "core/feature_signals/bar_signals.h"
#include "engine/tween/tween_values.h"
#include "lobby/views/interactable_view.h"

namespace lobby::views {

enum class Currency { Coins, Tickets };
enum class BalancePanel { Main, BalancesOnly };

class ITopBarDelegate {
 public:
  virtual ~ITopBarDelegate() = default;
  // A top-up button (either panel, either currency).
  virtual void OnTopUpPressed() = 0;
  // Collection tab 1 to 4.
  virtual void OnCollectionTabPressed(int tab) = 0;
};

// The bars' fixed texts, in the player's language.
struct BarTexts {
  std::string more_coins;    // the coins' top-up button, for accessibility
  std::string more_tickets;  // the tickets' top-up button
  std::array<std::string, 4> collection_tabs;
  std::array<std::string, 4> navigation;  // Home, Shop, Collection, Inventory
  std::string tournament;
  std::string share;
};

class ITopBarView {
 public:
  virtual ~ITopBarView() = default;
  virtual void SetDelegate(ITopBarDelegate* delegate) = 0;
  // Both bars' fixed texts (one widget draws both).
  virtual void SetTexts(const BarTexts& texts) = 0;
  // Shows the balances-only panel exactly for BalancesOnly and the collection tabs exactly for
  // Collection; the main panel is shown unless the bar is hidden.
  virtual void SetBarType(core::BarType type) = 0;
  virtual void SetBalance(BalancePanel panel, Currency currency, int value, bool animate) = 0;
  // Where a panel's currency icon is, in the stage's world units (the fly-to-balance target).
  virtual engine::Vec3 IconPosition(BalancePanel panel, Currency currency) const = 0;
  virtual void SetCollectionTabShown(int tab, bool shown) = 0;
  virtual void SetCollectionTabInteractable(int tab, bool interactable) = 0;
};

enum class BottomButton { Home, Shop, Collection, Inventory };

class IBottomBarDelegate {
 public:
  virtual ~IBottomBarDelegate() = default;
  virtual void OnBottomButtonPressed(BottomButton button) = 0;
  // The share button of the room-code strip, with the code it shows.
  virtual void OnShareRoomCodePressed(const std::string& shown_code) = 0;
};

class IBottomBarView {
 public:
  virtual ~IBottomBarView() = default;
  virtual void SetDelegate(IBottomBarDelegate* delegate) = 0;
  // Main shows the navigation, Tournament the tournament strip, RoomCode the room-code strip;
  // any other type hides all three.
  virtual void SetBarType(core::BarType type) = 0;
  // Highlights one of the four buttons (Hidden: none); `animate` plays the switch.
  virtual void SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button,
                               bool animate) = 0;
  // The collection badge: shown with its counter above 0, hidden otherwise.
  virtual void SetCollectionBadge(int count) = 0;
  virtual void SetRoomCode(const std::string& code) = 0;
  // The button the gate disables while its action runs.
  virtual std::shared_ptr<IInteractableView> Button(BottomButton button) = 0;
};

}  // namespace lobby::views
