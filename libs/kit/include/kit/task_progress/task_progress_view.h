#pragma once
// What the task-progress presenter asks of its view. Passive. Frame loop only.

#include <string>

namespace core::task_progress {

// The bar's fill for value of total: clamped to [0, 1]; 0 when total is 0 or less.
double ProgressFraction(double value, double total);

class ITaskProgressViewDelegate {
 public:
  virtual ~ITaskProgressViewDelegate() = default;
  virtual void OnClosePressed() = 0;
};

class ITaskProgressView {
 public:
  virtual ~ITaskProgressView() = default;
  virtual void SetDelegate(ITaskProgressViewDelegate* delegate) = 0;
  virtual void SetHeader(const std::string& text) = 0;
  virtual void SetIconUrl(const std::string& url) = 0;
  // The bar at current/total and the counter "current/total", at once.
  virtual void SetProgress(int current, int total) = 0;
  // The counter shows from/total at once, then bar and counter move to `to` over the
  // designer's duration.
  virtual void AnimateProgress(int from, int to, int total) = 0;
  virtual void EnableCheckmarkObject(bool on) = 0;
};

}  // namespace core::task_progress
