#pragma once
// The small card next to a chest that lists what it can give: one line per reward, its icon
// and its amount, and a details button under them. Passive. Main thread (the frame loop's).

#include <QWidget>
#include <functional>
#include <vector>

#include "collections/views/inventory/inventory_view.h"

namespace kit::ui {
class GameButton;
}  // namespace kit::ui

namespace collections::ui {

// The object name of the pop-over's details button.
inline constexpr const char* kChestDetailsButtonName = "ChestInfoDetails";

class RewardsPopover final : public QWidget {
 public:
  // `details` runs on the details button's presses.
  explicit RewardsPopover(std::function<void()> details, QWidget* parent = nullptr);
  kit::ui::GameButton* DetailsButton() const { return details_; }
  void SetRewards(const std::vector<views::RewardLineViewData>& rewards);
  const std::vector<views::RewardLineViewData>& Rewards() const { return rewards_; }
  // Its size for the rewards, in pixels.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  kit::ui::GameButton* details_;
  std::vector<views::RewardLineViewData> rewards_;
};

}  // namespace collections::ui
