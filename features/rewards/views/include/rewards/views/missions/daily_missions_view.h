#pragma once
// The missions screen's view: a list of mission rows (placed and taken away by index; the view
// keeps the row objects for reuse), the reset timer, the back button. A row shows one mission
// in one of three looks and reports its three buttons. Frame loop only.

#include <memory>
#include <string>

#include "engine/tween/tween_values.h"

namespace rewards::views {

// A row's look: in progress (change button), completed (check mark and collect button) or
// locked for VIP players (ribbon, lock and more-info button, no progress).
enum class MissionRowStatus { Active, Completed, Locked };
enum class MissionRewardIcon { Coins, Tickets };

class IMissionRowDelegate {
 public:
  virtual ~IMissionRowDelegate() = default;
  virtual void OnCollect() = 0;
  virtual void OnChange() = 0;
  virtual void OnMoreInfo() = 0;
};

class IMissionRowView {
 public:
  virtual ~IMissionRowView() = default;
  // The presses go to `delegate` until it is replaced (null: nowhere).
  virtual void SetDelegate(IMissionRowDelegate* delegate) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  // The icon's address; the row shows its default icon until it is loaded.
  virtual void SetPreviewImage(const std::string& address) = 0;
  virtual void SetStatus(MissionRowStatus status) = 0;
  // "{current}/{required}" and the bar at `fraction` (0 to 1), without animation.
  virtual void SetProgress(const std::string& text, float fraction) = 0;
  // On the reward and on the collect button.
  virtual void SetRewardValue(const std::string& text) = 0;
  virtual void SetRewardIcon(MissionRewardIcon icon) = 0;
  virtual void SetChangeButtonShown(bool shown) = 0;
  // A waiting button shows its spinner and takes no presses.
  virtual void SetCollecting(bool waiting) = 0;
  virtual void SetChanging(bool waiting) = 0;
  // The collect button's reward icon, where a collected reward starts its flight (stage units).
  virtual engine::Vec3 CollectIconPosition() const = 0;
};

struct DailyMissionsTexts {
  std::string title;
  std::string timer_caption;  // the reset timer's line, {0} the time left
  std::string back;
  std::string collect;
  std::string vip_only;
  std::string more_info;
};

class IDailyMissionsViewDelegate {
 public:
  virtual ~IDailyMissionsViewDelegate() = default;
  virtual void OnBack() = 0;
};

class IDailyMissionsView {
 public:
  virtual ~IDailyMissionsView() = default;
  virtual void SetDelegate(IDailyMissionsViewDelegate* delegate) = 0;
  virtual void SetTexts(const DailyMissionsTexts& texts) = 0;
  virtual void SetTimerText(const std::string& text) = 0;
  // A row at `index` (0 to RowCount()), reused when one was taken away before; its former
  // delegate is cleared.
  virtual IMissionRowView& InsertRow(int index) = 0;
  virtual void RemoveRow(int index) = 0;
  virtual int RowCount() const = 0;
  virtual IMissionRowView& Row(int index) = 0;
};

}  // namespace rewards::views
