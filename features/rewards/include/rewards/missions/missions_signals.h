#pragma once
// The missions screen's signals, declared by its installer; each carries a mission id. Frame
// loop only.

#include <cstdint>

namespace rewards {

// A row's collect button.
struct CollectDailyMissionRewardSignal {
  std::int32_t id = 0;
};
// A row's change button: starts the change flow (confirmation, then advert or coins).
struct PopupChangeDailyMissionSignal {
  std::int32_t id = 0;
};
// The change flow's decision to send the change request.
struct ChangeDailyMissionSignal {
  std::int32_t id = 0;
};

}  // namespace rewards
