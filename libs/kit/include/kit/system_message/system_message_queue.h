#pragma once
// One request on screen at a time: a request that arrives while the popup shows another waits
// in line and is shown once the popup has finished hiding. Frame loop only.
//
// Showing a request: SetBlurForSceneSignal {the popup, the request's blur}, then the
// configuration command copies it into the model and shows the popup. The first press on the
// shown request answers its waiter (if any); later presses and the close that follows do not.
// A request equal to the one on screen or to one in line, fired without a waiter, is dropped:
// it is shown already or will be.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/signals/system_message_signal.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/system_message/system_message_commands.h"

namespace core::system_message {

// Whether two requests show the same thing (the insertion compared when it is a string or
// absent on both).
bool SameRequest(const SystemMessageConfigurationSignal& a,
                 const SystemMessageConfigurationSignal& b);

class SystemMessageQueue final : public engine::IInitializable, public engine::IDisposable {
 public:
  using AnswerFunction = std::function<void(SystemMsgButtonType)>;
  using Ticket = std::uint64_t;

  using Inject = engine::Inject<engine::SignalBus, SystemMessageConfigurationCommand>;
  SystemMessageQueue(std::shared_ptr<engine::SignalBus> signal_bus,
                     std::shared_ptr<SystemMessageConfigurationCommand> configuration,
                     std::string scene_name);

  void Initialize() override;
  void Dispose() override;

  // Shows the request now when nothing is on screen, else puts it in line. `answer` gets the
  // first button pressed on it.
  Ticket Submit(SystemMessageConfigurationSignal request, AnswerFunction answer = {});
  // Takes a request out of line, or stops answering it when it is on screen (it stays shown).
  void Withdraw(Ticket ticket);

  // A press on the shown request, before its routing runs (the routing may close the popup and
  // bring the next request on screen).
  void Answer(SystemMsgButtonType button);

  bool IsShowing() const { return shown_.has_value(); }
  std::size_t Waiting() const { return line_.size(); }

 private:
  struct Entry {
    Ticket ticket = 0;
    SystemMessageConfigurationSignal request;
    AnswerFunction answer;
  };

  void Show(Entry entry);
  void OnHidden();

  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<SystemMessageConfigurationCommand> configuration_;
  std::string scene_name_;
  std::optional<Entry> shown_;
  std::deque<Entry> line_;
  Ticket next_ticket_ = 1;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace core::system_message
