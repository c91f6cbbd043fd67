#pragma once
// The web-shop dialog's view: its texts in, the player's confirm or close out. Frame loop only.

#include <string>

namespace store::views {

struct WebShopDialogTexts {
  std::string title;
  std::string message;
  std::string confirm;
  std::string close;
};

class IWebShopDialogViewDelegate {
 public:
  virtual ~IWebShopDialogViewDelegate() = default;
  virtual void OnConfirm() = 0;
  virtual void OnClose() = 0;
};

class IWebShopDialogView {
 public:
  virtual ~IWebShopDialogView() = default;
  virtual void SetDelegate(IWebShopDialogViewDelegate* delegate) = 0;
  virtual void SetTexts(const WebShopDialogTexts& texts) = 0;
};

}  // namespace store::views
