#pragma once
// Ties one tween to a task id of a task tracker. Frame loop.

#include <string>

#include "core/timers/task_tracker.h"
#include "engine/tween/tween.h"

namespace core {

// Starts the task when the tween starts playing (or at once with start_immediately) and stops
// it exactly once, at whichever of completion or kill comes first; with report_progress every
// update reports the position over the whole duration, loops included. The callbacks are added
// to those the tween already has. A tween that has already ended, or is killed before it ever
// played, leaves the tracker untouched. The tracker must outlive the tween.
void RegisterTween(ITaskTracker& task_tracker, engine::Tween tween, std::string id,
                   bool start_immediately, bool report_progress);

}  // namespace core
