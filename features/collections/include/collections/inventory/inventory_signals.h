#pragma once
// The signals of the inventory screen's controls, declared by its installer. Frame loop only.

namespace collections {

struct OpenInventoryItemSignal {
  int id = 0;
};
struct EnableInventoryItemSignal {
  int id = 0;
};
struct BuyPackSignal {
  int id = 0;
};
// A chest's info button: the item and the point the pop-over opens at.
struct PreShowChestInfoSignal {
  int id = 0;
  float x = 0;
  float y = 0;
};

}  // namespace collections
