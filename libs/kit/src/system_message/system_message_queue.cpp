/*
 * Shows system messages one at a time. Submit shows a request at once if nothing is on screen and
 * otherwise puts it at the end of the waiting line. A message counts as shown until the scene
 * named scene_name_ is deactivated; OnHidden then takes the next one from the front. Answer passes
 * the pressed button to the shown entry's callback but does not advance the line. Initialize has
 * to run first, since the deactivation signal is the only thing that moves the line on.
 */
#include "kit/system_message/system_message_queue.h"

#include <algorithm>
#include <utility>

#include "core/signals/scene_signals.h"

namespace core::system_message {

bool SameRequest(const SystemMessageConfigurationSignal& a,
                 const SystemMessageConfigurationSignal& b) {
  auto insertion = [](const std::any& value) -> std::optional<std::string> {
    // The marker lets two requests without an insertion match, while an absent insertion stays
    // different from an empty string.
    if (!value.has_value()) return std::string("\x01none");
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    return std::nullopt;  // another kind: never taken as equal
  };
  const auto ia = insertion(a.message_insertion);
  const auto ib = insertion(b.message_insertion);
  return ia && ib && *ia == *ib && a.system_message_type == b.system_message_type &&
         a.title_text == b.title_text && a.is_icon_active == b.is_icon_active &&
         a.message_text == b.message_text && a.red_button_text == b.red_button_text &&
         a.is_red_button_active == b.is_red_button_active &&
         a.green_button_text == b.green_button_text &&
         a.is_green_button_active == b.is_green_button_active &&
         a.white_button_text == b.white_button_text &&
         a.is_white_button_active == b.is_white_button_active && a.reward_type == b.reward_type &&
         a.reward_value == b.reward_value && a.is_back_button_active == b.is_back_button_active &&
         a.use_blur == b.use_blur;
}

SystemMessageQueue::SystemMessageQueue(
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<SystemMessageConfigurationCommand> configuration, std::string scene_name)
    : signal_bus_(std::move(signal_bus)),
      configuration_(std::move(configuration)),
      scene_name_(std::move(scene_name)) {}

void SystemMessageQueue::Initialize() {
  signal_bus_->Subscribe<SceneDeactivatedSignal>(subscriptions_,
                                                 [this](SceneDeactivatedSignal& signal) {
                                                   if (signal.SceneName() == scene_name_)
                                                     OnHidden();
                                                 });
}

void SystemMessageQueue::Dispose() {
  subscriptions_.Dispose();
  line_.clear();
  shown_.reset();
}

SystemMessageQueue::Ticket SystemMessageQueue::Submit(SystemMessageConfigurationSignal request,
                                                      AnswerFunction answer) {
  const Ticket ticket = next_ticket_++;
  // Only requests without a callback are dropped as duplicates; one with a callback is waiting for
  // its own answer. The ticket of a dropped request matches no entry, so withdrawing it does
  // nothing.
  if (!answer && shown_) {
    const bool known = SameRequest(shown_->request, request) ||
                       std::any_of(line_.begin(), line_.end(),
                                   [&](const Entry& e) { return SameRequest(e.request, request); });
    if (known) return ticket;
  }
  Entry entry{ticket, std::move(request), std::move(answer)};
  if (shown_) {
    line_.push_back(std::move(entry));
  } else {
    Show(std::move(entry));
  }
  return ticket;
}

void SystemMessageQueue::Withdraw(Ticket ticket) {
  std::erase_if(line_, [ticket](const Entry& e) { return e.ticket == ticket; });
  // The message on screen keeps its place and loses only its callback, so the next one still waits
  // for the scene to close.
  if (shown_ && shown_->ticket == ticket) shown_->answer = nullptr;
}

void SystemMessageQueue::Show(Entry entry) {
  shown_ = std::move(entry);
  SetBlurForSceneSignal blur(scene_name_, shown_->request.use_blur);
  signal_bus_->Fire(blur);
  configuration_->Run(shown_->request);
}

void SystemMessageQueue::Answer(SystemMsgButtonType button) {
  if (!shown_ || !shown_->answer) return;
  // The callback is taken out before the call, so a second press finds none and the callback
  // itself may use the queue.
  auto answer = std::exchange(shown_->answer, nullptr);
  answer(button);
}

void SystemMessageQueue::OnHidden() {
  // With an empty line shown_ stays empty, which makes the next Submit show its request
  // immediately.
  shown_.reset();
  if (line_.empty()) return;
  Entry next = std::move(line_.front());
  line_.pop_front();
  Show(std::move(next));
}

}  // namespace core::system_message
