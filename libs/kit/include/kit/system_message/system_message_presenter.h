#pragma once
// Binds the popup's model to its view and turns the view's presses into the press signals of
// the popup's scene. Frame loop only.
//
// Initialize() subscribes to every model value (each applying the current value at once):
// the type picks the large icon (IconForType) and the green button's currency mark (coin for
// InstantBuyCoins, ticket for InstantBuyTickets, none otherwise); the reward type shows the
// reward line with the ticket for Tickets and the coin otherwise; the reward value is shown as
// "+N". A press fires the matching press signal with the type shown. The subscriptions live as
// long as the popup's scene.

#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/system_message/system_message_model.h"
#include "kit/system_message/system_message_view.h"

namespace core::system_message {

// The large icon of a message type; None for SkipMissionConfirmation and unknown values.
SystemMessageIcon IconForType(MessageType type);

class SystemMessagePresenter final : public DisposablePresenter,
                                     public engine::IInitializable,
                                     public ISystemMessageViewDelegate {
 public:
  using Inject =
      engine::Inject<IReactiveSystemMessage, ISystemMessage, ISystemMessageView, engine::SignalBus>;
  SystemMessagePresenter(std::shared_ptr<IReactiveSystemMessage> reactive_model,
                         std::shared_ptr<ISystemMessage> model,
                         std::shared_ptr<ISystemMessageView> view,
                         std::shared_ptr<engine::SignalBus> signal_bus);

  void Initialize() override;
  void Dispose() override;

  void OnCloseButtonPressed() override;
  void OnButtonPressed(SystemMessageButton button) override;

 private:
  std::shared_ptr<IReactiveSystemMessage> reactive_model_;
  std::shared_ptr<ISystemMessage> model_;
  std::shared_ptr<ISystemMessageView> view_;
};

}  // namespace core::system_message
