#pragma once
// Connects a lobby button to one slot of the lobby action gate. Frame loop only.
//
// ExecuteAction does nothing while the gate is closed (the button is not touched). Otherwise it
// makes the button non-interactable, starts the action with the token and returns at once; when
// the action ends the button becomes interactable again (if it still exists). A cancelled action
// is a normal end; any other failure goes to the frame loop's unhandled-error log.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/cancellation.h"
#include "engine/task.h"
#include "lobby/actions/lobby_actions.h"
#include "lobby/views/interactable_view.h"

namespace lobby {

class ButtonLobbyAction {
 public:
  explicit ButtonLobbyAction(std::shared_ptr<ILobbyActions> gate) : gate_(std::move(gate)) {}

  template <class T>
  void ExecuteAction(const std::shared_ptr<views::IInteractableView>& button,
                     std::function<engine::Task<T>(engine::CancellationToken)> action,
                     engine::CancellationToken token = {}) {
    if (!gate_->Awaiting()) return;
    if (button) button->SetInteractable(false);
    engine::FireAndForget(Await<T>(button, std::move(action), std::move(token)), "Lobby action");
  }

 private:
  template <class T>
  static engine::Task<void> Await(std::weak_ptr<views::IInteractableView> button,
                                  std::function<engine::Task<T>(engine::CancellationToken)> action,
                                  engine::CancellationToken token) {
    struct Restore {
      std::weak_ptr<views::IInteractableView> button;
      ~Restore() {
        if (auto view = button.lock()) view->SetInteractable(true);
      }
    } restore{std::move(button)};
    try {
      co_await action(std::move(token));
    } catch (const engine::TaskCancelled&) {
      // The action was refused by the gate or cancelled: a normal end.
    }
  }

  std::shared_ptr<ILobbyActions> gate_;
};

}  // namespace lobby
