#pragma once
// The free-rewards popup's view: the popup's own coin and ticket balances, the ladder's rungs
// (added at the end, all parked again at once; the view keeps the rung objects for reuse), the
// reset timer or the call to action, and the two daily-bonus rows. Every look arrives decided;
// the presses go out. Frame loop only.

#include <string>

#include "engine/tween/tween_values.h"

namespace rewards::views {

// How a rung shows its state.
struct RungLook {
  bool collected_mark = false;
  bool button_shown = false;
  bool button_ready = false;  // interactable, with the ready picture
  bool vip = false;           // the VIP position badge in place of the common one
  bool more_info = false;
  bool grey = false;
  friend bool operator==(const RungLook&, const RungLook&) = default;
};

class IRungDelegate {
 public:
  virtual ~IRungDelegate() = default;
  virtual void OnCollect() = 0;
  virtual void OnMoreInfo() = 0;
};

class IRungView {
 public:
  virtual ~IRungView() = default;
  // The presses go to `delegate` until it is replaced (null: nowhere).
  virtual void SetDelegate(IRungDelegate* delegate) = 0;
  virtual void SetPosition(const std::string& text) = 0;
  virtual void SetValue(const std::string& text) = 0;
  // The picture at `address`, or the one at `fallback` when it has none.
  virtual void SetPreviewImage(const std::string& address, const std::string& fallback) = 0;
  virtual void SetLook(const RungLook& look) = 0;
  // The rung's reward icon, where its reward starts its flight (stage units).
  virtual engine::Vec3 IconPosition() const = 0;
};

class IBonusRowDelegate {
 public:
  virtual ~IBonusRowDelegate() = default;
  virtual void OnCollect() = 0;
  virtual void OnVipInfo() = 0;
};

// One daily-bonus row: the collect button while it can be taken, else the countdown.
class IBonusRowView {
 public:
  virtual ~IBonusRowView() = default;
  virtual void SetDelegate(IBonusRowDelegate* delegate) = 0;
  virtual void SetReady(bool ready) = 0;
  // A waiting button shows its spinner and takes no presses.
  virtual void SetRequesting(bool waiting) = 0;
  virtual void SetVipLook(bool vip) = 0;
  virtual void SetPreviewImage(const std::string& address) = 0;
  virtual void SetValue(const std::string& text) = 0;
  virtual void SetTimerText(const std::string& text) = 0;
  virtual void SetVipInfoShown(bool shown) = 0;
  virtual engine::Vec3 PreviewPosition() const = 0;
};

enum class PopupBalance { Coins, Tickets };

struct FreeRewardsTexts {
  std::string title;
  std::string call_to_action;
  std::string next_in;  // the bottom timer's line, {0} the time left
  std::string collect;
  std::string collected;
  std::string more_info;
  std::string bonus_title;
  std::string vip_bonus_title;
  std::string bonus_next_in;  // {0} the time left
};

class IFreeRewardsPopupViewDelegate {
 public:
  virtual ~IFreeRewardsPopupViewDelegate() = default;
  // The close button or the area around the popup.
  virtual void OnClose() = 0;
};

class IFreeRewardsPopupView {
 public:
  virtual ~IFreeRewardsPopupView() = default;
  virtual void SetDelegate(IFreeRewardsPopupViewDelegate* delegate) = 0;
  virtual void SetTexts(const FreeRewardsTexts& texts) = 0;
  virtual void SetBalance(PopupBalance balance, int value, bool animate) = 0;
  virtual engine::Vec3 BalanceIconPosition(PopupBalance balance) const = 0;
  // The bottom timer while the countdown runs, else the call to action.
  virtual void SetTimerActivity(bool running) = 0;
  virtual void ShowTimer(const std::string& text) = 0;
  // A rung after the last one, reused when one was parked before; its former delegate is
  // cleared.
  virtual IRungView& AddRung() = 0;
  virtual void ParkRungs() = 0;
  virtual int RungCount() const = 0;
  // 0 the normal row, 1 the VIP row.
  virtual IBonusRowView& BonusRow(int index) = 0;
};

}  // namespace rewards::views
