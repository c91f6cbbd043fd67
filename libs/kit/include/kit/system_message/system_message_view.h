#pragma once
// What the system-message presenter asks of its view, and what the view tells back. Passive:
// the view shows what it is given and reports presses to its delegate. Frame loop only.

#include <string>

namespace core::system_message {

// The pictures the popup can show: the large icon of a message type, and the coin or ticket
// of the reward line and of the green button's price.
enum class SystemMessageIcon {
  None,
  ForceUpdate,
  LeaveMatch,
  Warning,
  NoInternetConnection,
  StackOfCoins,
  StackOfTickets,
  Congratulations,
  RemoveFriend,
  ComingSoon,
  Coin,
  Ticket,
};

enum class SystemMessageButton { Red, Green, White };

class ISystemMessageViewDelegate {
 public:
  virtual ~ISystemMessageViewDelegate() = default;
  virtual void OnCloseButtonPressed() = 0;
  virtual void OnButtonPressed(SystemMessageButton button) = 0;
};

class ISystemMessageView {
 public:
  virtual ~ISystemMessageView() = default;
  // Null stops the reports.
  virtual void SetDelegate(ISystemMessageViewDelegate* delegate) = 0;
  virtual void SetTitle(const std::string& text) = 0;
  // The body, in the rich-text form of the kit (size, colour, bold tags).
  virtual void SetMessage(const std::string& text) = 0;
  // None shows an empty image where the icon would be.
  virtual void SetIcon(SystemMessageIcon icon) = 0;
  virtual void SetIconVisible(bool visible) = 0;
  // The currency mark on the green button; None hides it.
  virtual void SetCurrencyMark(SystemMessageIcon icon) = 0;
  virtual void SetButtonVisible(SystemMessageButton button, bool visible) = 0;
  virtual void SetButtonText(SystemMessageButton button, const std::string& text) = 0;
  virtual void SetCloseButtonVisible(bool visible) = 0;
  // The reward line: its visibility, its icon (Coin or Ticket) and its text ("+50").
  virtual void SetRewardVisible(bool visible) = 0;
  virtual void SetRewardIcon(SystemMessageIcon icon) = 0;
  virtual void SetRewardText(const std::string& text) = 0;
};

}  // namespace core::system_message
