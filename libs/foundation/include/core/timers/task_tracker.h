#pragma once
// Named counters of running work, so that code can ask whether anything of a kind (the game
// table's animations, say) is still going and how far it has got. Frame loop.
//
// A task id is running from its first start until as many stops as starts have arrived.
// Stops and progress reports for an id that is not running are ignored, and its progress
// reads as 0.

#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace core {

class ITaskTracker {
 public:
  virtual ~ITaskTracker() = default;
  virtual bool IsTaskRunning(std::string_view task_id) const = 0;
  virtual float GetTaskProgress(std::string_view task_id) const = 0;
  virtual void StartTask(std::string_view task_id) = 0;
  virtual void StopTask(std::string_view task_id) = 0;
  virtual void ReportProgress(std::string_view task_id, float progress) = 0;
};

class TaskTracker final : public ITaskTracker {
 public:
  using Interfaces = std::tuple<ITaskTracker>;

  // One running task id: how many starts are not yet matched by a stop (at least 1 while
  // stored) and the last reported progress.
  struct Task {
    int instance_count = 1;
    float progress = 0.0f;

    static constexpr Task New() { return {1, 0.0f}; }
    constexpr Task IncreaseCount() const { return {instance_count + 1, progress}; }
    constexpr Task DecreaseCount() const { return {instance_count - 1, progress}; }
    constexpr Task WithProgress(float value) const { return {instance_count, value}; }
  };

  bool IsTaskRunning(std::string_view task_id) const override;
  float GetTaskProgress(std::string_view task_id) const override;
  void StartTask(std::string_view task_id) override;
  void StopTask(std::string_view task_id) override;
  void ReportProgress(std::string_view task_id, float progress) override;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, Task, Hash, std::equal_to<>> active_tasks_;
};

}  // namespace core
