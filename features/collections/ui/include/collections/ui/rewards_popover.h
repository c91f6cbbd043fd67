#pragma once
// The small card next to a chest that lists what it can give: one line per reward, its icon
// and its amount. Passive; takes no presses. Main thread (the frame loop's).

#include <QWidget>
#include <vector>

#include "collections/views/inventory/inventory_view.h"

namespace collections::ui {

class RewardsPopover final : public QWidget {
 public:
  explicit RewardsPopover(QWidget* parent = nullptr);
  void SetRewards(const std::vector<views::RewardLineViewData>& rewards);
  const std::vector<views::RewardLineViewData>& Rewards() const { return rewards_; }
  // Its size for the rewards, in pixels.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<views::RewardLineViewData> rewards_;
};

}  // namespace collections::ui
