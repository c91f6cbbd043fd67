#pragma once
// The change-mission popup's view: the confirm button's caption and currency icon in, the
// player's close or confirm out. Frame loop only.

#include <string>

namespace rewards::views {

// The icon on the confirm button: coins sit before the price, the advert after the text.
enum class ChangeCurrencyIcon { Advert, Coins };

struct ConfirmButtonData {
  std::string caption;
  ChangeCurrencyIcon icon = ChangeCurrencyIcon::Advert;
  bool icon_first = false;
};

// The popup's texts, in the player's language.
struct ChangeMissionTexts {
  std::string title;
  std::string message;
};

class IChangeMissionViewDelegate {
 public:
  virtual ~IChangeMissionViewDelegate() = default;
  // The close button or the area around the popup.
  virtual void OnClose() = 0;
  virtual void OnConfirm() = 0;
};

class IChangeMissionView {
 public:
  virtual ~IChangeMissionView() = default;
  virtual void SetDelegate(IChangeMissionViewDelegate* delegate) = 0;
  virtual void SetTexts(const ChangeMissionTexts& texts) = 0;
  virtual void SetupConfirmButton(const ConfirmButtonData& data) = 0;
};

}  // namespace rewards::views
