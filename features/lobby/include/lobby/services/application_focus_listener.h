/*
 * Declares a service that works entirely through its subscription: the interface has nothing to
 * call, so the container's Initialize() and Dispose() calls are what switch it on and off.
 */
#pragma once
// Restarts the enter-lobby sequence when the application regains focus on an idle lobby
// ("Lobby_Main" shown and the gate open). Frame loop only; listens from Initialize() to
// Dispose().

#include <memory>

#include "core/scenes/scene_transition_controller.h"
#include "core/startup/application_focus.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "lobby/actions/lobby_actions.h"

namespace lobby {

// Exists as a type to bind and resolve the service by; the virtual destructor lets it be destroyed
// through this base.
class IApplicationFocusListener {
 public:
  virtual ~IApplicationFocusListener() = default;
};

class ApplicationFocusListener final : public IApplicationFocusListener,
                                       public engine::IInitializable,
                                       public engine::IDisposable {
 public:
  using Interfaces = std::tuple<IApplicationFocusListener>;
  using Inject = engine::Inject<core::IApplicationFocus, core::SceneTransitionController,
                                ILobbyActions, core::EnterToLobbySequence>;
  ApplicationFocusListener(std::shared_ptr<core::IApplicationFocus> focus,
                           std::shared_ptr<core::SceneTransitionController> scenes,
                           std::shared_ptr<ILobbyActions> gate,
                           std::shared_ptr<core::EnterToLobbySequence> enter)
      : focus_(std::move(focus)),
        scenes_(std::move(scenes)),
        gate_(std::move(gate)),
        enter_(std::move(enter)) {}

  void Initialize() override;
  // Ends the subscription and leaves the four shared collaborators held until the object itself is
  // destroyed.
  void Dispose() override { subscription_.Dispose(); }

 private:
  std::shared_ptr<core::IApplicationFocus> focus_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<ILobbyActions> gate_;
  std::shared_ptr<core::EnterToLobbySequence> enter_;
  // Handle of the running subscription. It must be released before the object goes if the
  // subscribed callback uses the members above.
  engine::Disposable subscription_;
};

}  // namespace lobby
