#pragma once
// The lobby's wheel button as the wheel's button view: hidden while the wheel is locked; the
// free spin in green, the paid offer in red, the countdown in white, each with its caption.
// The button stays the lobby's (its press is the lobby's action). Main thread.

#include "rewards/views/wheel/roulette_button_view.h"

namespace kit::ui {
class GameButton;
}  // namespace kit::ui

namespace rewards::ui {

class RouletteButton final : public views::IRouletteButtonView {
 public:
  // The button outlives this view.
  explicit RouletteButton(kit::ui::GameButton& button) : button_(button) {}
  void SetActive(bool active) override;
  void Show(views::RouletteButtonState state, const std::string& caption) override;

 private:
  kit::ui::GameButton& button_;
};

}  // namespace rewards::ui
