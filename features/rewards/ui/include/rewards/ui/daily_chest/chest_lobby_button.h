#pragma once
// The lobby's chest button as the daily chest's lobby widget: the chest's logo, the button's
// own title and the bar take the button's face (its icon and label give way), following its
// size and title. The button stays the lobby's (its press is the lobby's action). Main thread.

namespace kit::ui {
class GameButton;
}  // namespace kit::ui

namespace rewards::ui {

class ChestProgressWidget;

// The widget lives as a child of the button.
ChestProgressWidget& AttachChestProgress(kit::ui::GameButton& button);

}  // namespace rewards::ui
