/*
 * Links the system message model and its view in both directions. Initialize subscribes to the
 * model's reactive values, which flow to the view, and then registers the presenter as the view's
 * delegate. Presses return through that delegate and leave on the bus as signals carrying the
 * current message type. Dispose detaches the delegate before it drops the subscriptions.
 */
#include "kit/system_message/system_message_presenter.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "kit/system_message/system_message_signals.h"

namespace core::system_message {

// Several types share one icon. There is no default case, so a compiler can warn when a new type
// is not listed; such a type would get None, as SkipMissionConfirmation does.
SystemMessageIcon IconForType(MessageType type) {
  using I = SystemMessageIcon;
  switch (type) {
    case MessageType::LeaveMatch:
      return I::LeaveMatch;
    case MessageType::InstantBuyCoins:
    case MessageType::FreeRewardCoins:
      return I::StackOfCoins;
    case MessageType::InstantBuyTickets:
    case MessageType::FreeRewardTickets:
      return I::StackOfTickets;
    case MessageType::Warning:
    case MessageType::ChallengeNotAccepted:
    case MessageType::TournamentHasEnded:
    case MessageType::VipCancelConfirmation:
    case MessageType::AccountDeletion:
    case MessageType::WebShop:
      return I::Warning;
    case MessageType::ForceUpdate:
      return I::ForceUpdate;
    case MessageType::NoInternetConnection:
      return I::NoInternetConnection;
    case MessageType::Congratulations:
    case MessageType::PurchasesAvailableAgain:
    case MessageType::AuthCode:
      return I::Congratulations;
    case MessageType::RemoveFriend:
      return I::RemoveFriend;
    case MessageType::ComingSoon:
      return I::ComingSoon;
    case MessageType::SkipMissionConfirmation:
      break;
  }
  return I::None;
}

SystemMessagePresenter::SystemMessagePresenter(
    std::shared_ptr<IReactiveSystemMessage> reactive_model, std::shared_ptr<ISystemMessage> model,
    std::shared_ptr<ISystemMessageView> view, std::shared_ptr<engine::SignalBus> signal_bus)
    : DisposablePresenter(std::move(signal_bus)),
      reactive_model_(std::move(reactive_model)),
      model_(std::move(model)),
      view_(std::move(view)) {
  // Checks the members, since the parameters were moved from in the initialiser list.
  if (!reactive_model_ || !model_ || !view_ || !signal_bus_) {
    throw std::invalid_argument("SystemMessagePresenter needs its model, view and bus");
  }
}

void SystemMessagePresenter::Initialize() {
  // The subscriptions capture this raw pointer without owning the view. It stays valid because
  // view_ holds the view for the presenter's lifetime, so the subscriptions must not outlast the
  // presenter.
  ISystemMessageView* view = view_.get();
  const IReactiveSystemMessage& m = *reactive_model_;
  // Ties one button's visibility and text to the view. The inner lambdas copy view and which,
  // because they run long after this helper has returned.
  auto button = [this, view](const IReactiveSystemMessage::Value<bool>& active,
                             const IReactiveSystemMessage::Value<std::string>& text,
                             SystemMessageButton which) {
    disposables_.Add(active.Value().Subscribe(
        [view, which](bool value) { view->SetButtonVisible(which, value); }));
    disposables_.Add(text.Value().Subscribe(
        [view, which](const std::string& value) { view->SetButtonText(which, value); }));
  };
  // One type drives two images: InstantBuyCoins shows the stack of coins and a coin mark, while
  // FreeRewardCoins shows the same stack without a mark.
  disposables_.Add(m.SystemMessageTypeValue().Value().Subscribe([view](MessageType type) {
    view->SetIcon(IconForType(type));
    view->SetCurrencyMark(type == MessageType::InstantBuyCoins     ? SystemMessageIcon::Coin
                          : type == MessageType::InstantBuyTickets ? SystemMessageIcon::Ticket
                                                                   : SystemMessageIcon::None);
  }));
  disposables_.Add(
      m.IsIconActiveValue().Value().Subscribe([view](bool on) { view->SetIconVisible(on); }));
  disposables_.Add(m.TitleTextValue().Value().Subscribe(
      [view](const std::string& text) { view->SetTitle(text); }));
  disposables_.Add(m.MessageTextValue().Value().Subscribe(
      [view](const std::string& text) { view->SetMessage(text); }));
  button(m.IsGreenButtonActiveValue(), m.GreenButtonTextValue(), SystemMessageButton::Green);
  button(m.IsRedButtonActiveValue(), m.RedButtonTextValue(), SystemMessageButton::Red);
  button(m.IsWhiteButtonActiveValue(), m.WhiteButtonTextValue(), SystemMessageButton::White);
  // The model's back button is the view's close button. It has no text, so it does not go through
  // the helper.
  disposables_.Add(m.IsBackButtonActiveValue().Value().Subscribe(
      [view](bool on) { view->SetCloseButtonVisible(on); }));
  disposables_.Add(
      m.RewardValueType().Value().Subscribe([view](const std::optional<RewardType>& type) {
        view->SetRewardVisible(type.has_value());
        // Without a reward the icon is left as it was, since it is hidden. Every type other than
        // Tickets shows the coin.
        if (type) {
          view->SetRewardIcon(*type == RewardType::Tickets ? SystemMessageIcon::Ticket
                                                           : SystemMessageIcon::Coin);
        }
      }));
  // The amount is set whether or not a reward is visible: 50 becomes "+50", and a message without
  // a reward holds a hidden "+0".
  disposables_.Add(m.RewardValueAmount().Value().Subscribe(
      [view](int value) { view->SetRewardText("+" + std::to_string(value)); }));
  // Registered last, so that presses are accepted only once the subscriptions are in place.
  view_->SetDelegate(this);
}

void SystemMessagePresenter::Dispose() {
  // Detached first, so that the view cannot call a presenter whose subscriptions are already gone.
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

void SystemMessagePresenter::OnCloseButtonPressed() {
  signal_bus_->Fire(PressBackButtonSignal{model_->SystemMessageType()});
}

void SystemMessagePresenter::OnButtonPressed(SystemMessageButton button) {
  // Read at the moment of the press, so the signal keeps this type even if a listener changes the
  // model.
  const MessageType type = model_->SystemMessageType();
  switch (button) {
    case SystemMessageButton::Green:
      signal_bus_->Fire(PressGreenButtonSignal{type});
      break;
    case SystemMessageButton::Red:
      signal_bus_->Fire(PressRedButtonSignal{type});
      break;
    case SystemMessageButton::White:
      signal_bus_->Fire(PressWhiteButtonSignal{type});
      break;
  }
}

}  // namespace core::system_message
