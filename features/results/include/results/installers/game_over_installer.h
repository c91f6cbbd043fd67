#pragma once
// The results scene's container: the model, every action, the scene's signals and their
// handlers, and the two network runners (a new game back to the table, a running game found
// by a sync). The presenter and the view are bound by the scene's composition beside this.
// The container or a parent must bind: the response cache and event hub, the sender, the
// connection tasks and network state, the scene controller, the context manager, the enter-
// lobby sequence, the frame loop, the table's players, room data and game room. Frame loop only.

#include "engine/container.h"
#include "results/commands/results_commands.h"

namespace results {

class GameOverInstaller {
 public:
  explicit GameOverInstaller(ResultsTimings timings = {}) : timings_(timings) {}
  void InstallBindings(engine::Container& container) const;

 private:
  ResultsTimings timings_;
};

}  // namespace results
