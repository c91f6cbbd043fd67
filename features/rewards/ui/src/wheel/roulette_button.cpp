/*
 * Drives one wheel button: Show() picks green for Basic, red for Advanced and white for the rest,
 * then sets the caption, but never makes the button visible; that is left to SetActive().
 */
#include "rewards/ui/wheel/roulette_button.h"

#include "kit/ui/widgets/game_button.h"

namespace rewards::ui {

void RouletteButton::SetActive(bool active) {
  button_.setVisible(active);
}

void RouletteButton::Show(views::RouletteButtonState state, const std::string& caption) {
  using views::RouletteButtonState;
  button_.SetKind(state == RouletteButtonState::Basic      ? kit::ui::ButtonKind::Green
                  : state == RouletteButtonState::Advanced ? kit::ui::ButtonKind::Red
                                                           : kit::ui::ButtonKind::White);
  button_.setText(QString::fromStdString(caption));
}

}  // namespace rewards::ui
