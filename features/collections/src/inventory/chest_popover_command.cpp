/*
 * Toggles the chest contents pop-over: a second tap at the same point hides it, and any other tap
 * refills it from the record found under the item's preview name and shows it there.
 */
#include "collections/inventory/chest_popover_command.h"

#include <string>
#include <vector>

namespace collections {

void ShowChestInfoPopoverCommand::Run(int id, float x, float y) {
  std::shared_ptr<InventoryItem> item;
  for (const auto& candidate : inventory_->Items()) {
    if (candidate->id != id) continue;
    item = candidate;
    break;
  }
  if (!item) return;
  if (view_->IsShown() && view_->IsSamePoint(x, y)) {
    view_->Hide();
    return;
  }
  // The reset comes before the lookup, so a chest without a record leaves the view reset and not
  // filled.
  view_->ResetView();
  const ChestInfoRecord* record = chests_->Find(item->preview);
  if (record == nullptr) return;
  std::vector<views::RewardLineViewData> lines;
  for (const auto& reward : record->rewards) {
    lines.push_back({static_cast<int>(reward.RewardType()), reward.Name(),
                     "x" + std::to_string(reward.Value())});
  }
  view_->SetAtPosition(x, y);
  view_->SetRewards(lines);
  view_->Show();
}

}  // namespace collections
