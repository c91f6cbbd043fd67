/*
 * Raises the running flag whenever the VIP timer's value is above zero; nothing here lowers it.
 */
#include "core/models/player_global_data.h"

namespace core {

PlayerGlobalData::PlayerGlobalData() {
  vip_started_ = vip_timer_.Value()
                     .Where([](const int& seconds) { return seconds > 0; })
                     .Subscribe([this](const int&) { is_vip_timer_running_.Set(true); });
}

}  // namespace core
