#pragma once
// A chest's info button: the pop-over with what the chest can give opens at the button, the
// same button closes it, another chest's moves it there with that chest's rewards. A chest
// without chest info hides a shown pop-over at once and shows nothing. Frame loop only.

#include <memory>

#include "collections/api/inventory.h"
#include "collections/chest_info/chest_info.h"
#include "collections/views/inventory/inventory_view.h"

namespace collections {

class ShowChestInfoPopoverCommand {
 public:
  ShowChestInfoPopoverCommand(std::shared_ptr<IInventory> inventory,
                              std::shared_ptr<ChestInfoList> chests,
                              std::shared_ptr<views::IRewardsInfoPopupView> view)
      : inventory_(std::move(inventory)), chests_(std::move(chests)), view_(std::move(view)) {}

  void Run(int id, float x, float y);

 private:
  std::shared_ptr<IInventory> inventory_;
  std::shared_ptr<ChestInfoList> chests_;
  std::shared_ptr<views::IRewardsInfoPopupView> view_;
};

}  // namespace collections
