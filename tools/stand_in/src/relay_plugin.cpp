/*
 * Passes a raised event on with its code, content and sender unchanged; only the list of target
 * actors is worked out here.
 */
#include <algorithm>

#include "stand_in/room_plugin.h"

namespace stand_in {

void RelayPlugin::OnRaiseEvent(IRoomContext& room, const RaisedEvent& event) {
  std::vector<int> targets;
  // A -1 anywhere selects this branch, so {3, -1} still goes to all actors but the sender.
  const bool to_others =
      event.receivers.empty() ||
      std::find(event.receivers.begin(), event.receivers.end(), -1) != event.receivers.end();
  if (to_others) {
    for (const ActorInfo& actor : room.Actors()) {
      if (actor.actor_nr != event.sender) targets.push_back(actor.actor_nr);
    }
    if (echo_to_sender_.count(event.code) > 0) targets.push_back(event.sender);
  } else {
    for (int receiver : event.receivers) {
      // Receivers {2, 2, 0} give the single target 2.
      if (receiver > 0 && std::find(targets.begin(), targets.end(), receiver) == targets.end()) {
        targets.push_back(receiver);
      }
    }
  }
  room.SendEvent(targets, event.code, event.content, event.sender);
}

}  // namespace stand_in
