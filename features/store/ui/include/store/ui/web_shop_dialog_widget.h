#pragma once
// The web-shop dialog: a card with its title and message and two buttons, the green confirm
// and the white close, over the dimmed screen. Main thread.

#include <QWidget>

#include "store/views/web_shop_dialog_view.h"

namespace kit::ui {
class Card;
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace store::ui {

inline constexpr char kWebShopConfirmName[] = "web_shop_confirm";
inline constexpr char kWebShopCloseName[] = "web_shop_close";

class WebShopDialogWidget : public QWidget, public views::IWebShopDialogView {
 public:
  explicit WebShopDialogWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IWebShopDialogViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::WebShopDialogTexts& texts) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  views::IWebShopDialogViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* message_;
  kit::ui::GameButton* confirm_;
  kit::ui::GameButton* close_;
};

}  // namespace store::ui
