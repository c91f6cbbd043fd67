/*
 * Keeps the running tasks by id, with a count of overlapping starts and the last reported
 * progress. Another StartTask on a running id raises the count, and the entry goes when StopTask
 * brings it to zero.
 */
#include "core/timers/task_tracker.h"

namespace core {

bool TaskTracker::IsTaskRunning(std::string_view task_id) const {
  return active_tasks_.find(task_id) != active_tasks_.end();
}

float TaskTracker::GetTaskProgress(std::string_view task_id) const {
  const auto it = active_tasks_.find(task_id);
  // An id that is not running also gives 0; IsTaskRunning tells the cases apart.
  return it == active_tasks_.end() ? 0.0f : it->second.progress;
}

void TaskTracker::StartTask(std::string_view task_id) {
  const auto it = active_tasks_.find(task_id);
  if (it == active_tasks_.end()) {
    active_tasks_.emplace(std::string(task_id), Task::New());
  } else {
    it->second = it->second.IncreaseCount();
  }
}

void TaskTracker::StopTask(std::string_view task_id) {
  const auto it = active_tasks_.find(task_id);
  if (it == active_tasks_.end()) return;
  const Task decreased = it->second.DecreaseCount();
  if (decreased.instance_count <= 0) {
    // The progress goes with the entry, so the next start begins afresh.
    active_tasks_.erase(it);
  } else {
    it->second = decreased;
  }
}

void TaskTracker::ReportProgress(std::string_view task_id, float progress) {
  const auto it = active_tasks_.find(task_id);
  if (it != active_tasks_.end()) it->second = it->second.WithProgress(progress);
}

}  // namespace core
