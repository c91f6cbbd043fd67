#pragma once
// The system-message popup in the kit's look: a window-wide root with a dimming layer and a
// centred card holding the close button, the title, the large icon, the rich-text message, the
// reward line and up to three buttons (red, white, green, the green one with its currency
// mark). It implements the popup's passive view; presses go to the view's delegate. Main
// thread.

#include <QWidget>
#include <functional>

#include "kit/system_message/system_message_view.h"

class QHBoxLayout;
class QVBoxLayout;

namespace kit::ui {

class Card;
class CloseButton;
class GameButton;
class IconView;
class Panel;
class TextLabel;

// The SVG resource of an icon; empty for None.
QString SystemMessageIconPath(core::system_message::SystemMessageIcon icon);

class SystemMessagePopupWidget final : public QWidget,
                                       public core::system_message::ISystemMessageView {
 public:
  using Icon = core::system_message::SystemMessageIcon;
  using Button = core::system_message::SystemMessageButton;

  explicit SystemMessagePopupWidget(QWidget* parent = nullptr);

  // The card (the popup's scale target) and the dimming layer behind it.
  Card& CardWidget() const { return *card_; }
  QWidget& Dim() const { return *dim_; }
  GameButton& ButtonWidget(Button button) const;
  CloseButton& CloseWidget() const { return *close_; }
  // Where the card rests is handed to `placer` (a scale animation moves the card about it);
  // without one the card is placed there directly.
  void SetCardPlacer(std::function<void(QRect)> placer);

  void SetDelegate(core::system_message::ISystemMessageViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void SetTitle(const std::string& text) override;
  void SetMessage(const std::string& text) override;
  void SetIcon(Icon icon) override;
  void SetIconVisible(bool visible) override;
  void SetCurrencyMark(Icon icon) override;
  void SetButtonVisible(Button button, bool visible) override;
  void SetButtonText(Button button, const std::string& text) override;
  void SetCloseButtonVisible(bool visible) override;
  void SetRewardVisible(bool visible) override;
  void SetRewardIcon(Icon icon) override;
  void SetRewardText(const std::string& text) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();

  core::system_message::ISystemMessageViewDelegate* delegate_ = nullptr;
  std::function<void(QRect)> placer_;
  QWidget* dim_;
  Card* card_;
  QVBoxLayout* layout_;
  CloseButton* close_;
  TextLabel* title_;
  IconView* icon_;
  TextLabel* message_;
  Panel* reward_;
  QHBoxLayout* reward_row_;
  IconView* reward_icon_;
  TextLabel* reward_text_;
  QHBoxLayout* buttons_;
  GameButton* red_;
  GameButton* white_;
  GameButton* green_;
};

}  // namespace kit::ui
