#pragma once
// A lobby button as the interaction gate sees it. Main thread (the frame loop's).

#include <memory>

#include "lobby/views/interactable_view.h"

class QAbstractButton;

namespace lobby::ui {

// Enables or disables the button; does nothing once the button is gone.
std::shared_ptr<views::IInteractableView> InteractableOf(QAbstractButton* button);

}  // namespace lobby::ui
