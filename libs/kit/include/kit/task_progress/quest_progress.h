#pragma once
// The server's report of progress on one of the player's daily missions (QuestProgress, inside
// game event 10, so only the server's own event reaches it) and the mission's display text.
// Wire-facing: the presenters and views never include this header. Frame loop only.
//
// Payload (byte keys): 0 the mission key (text), 1 the mission's arguments (a table: 0 its
// target, also the first format argument; optional 1 a game mode, 2 a bet), 2 the icon's
// address (text), 3 the current progress, 4 the previous one. A missing key or a value of the
// wrong type throws, so the handling base logs it and nothing is shown.

#include <memory>
#include <string>

#include "engine/container.h"
#include "engine/signal_bus.h"
#include "wire/messaging/handle_response_command.h"

namespace core::task_progress {

// The game modes a mission's argument 1 names, in their wire order (draw 0, block 1, fives 2,
// kozel 3; the decimal text for any other number); their names are also the localisation terms
// of the modes. The stand-in's quest progress and mission list send these numbers.
std::string MissionModeName(int mode);

// The mission's localised description: the format "missions/" + key filled with the arguments
// present in `args` (0 and 2 as decimal numbers, 1 as the mode's translated name). A missing or
// empty translation gives the empty text; a value of an unexpected type throws.
std::string GetMissionInfo(const std::string& mission_key, const ostrin::OstrinHashtable& args);

class HandleGameQuestProgressCommand final : public HandleResponseCommand {
 public:
  using Inject = engine::Inject<IResponseCache, engine::SignalBus>;
  HandleGameQuestProgressCommand(std::shared_ptr<IResponseCache> responses,
                                 std::shared_ptr<engine::SignalBus> bus)
      : HandleResponseCommand(std::move(responses), ResponseKey::QuestProgress()),
        bus_(std::move(bus)) {}
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
};

// Project-wide, after TaskProgressWatcherInstaller: the handler and its runner on every
// arrival of QuestProgress (needs the messaging bindings).
struct QuestProgressInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::task_progress
