#pragma once
// The instant-buy offer the play road raises when the balance is short, built with the kit's
// builder. Frame loop only (translations are looked up now).

#include "core/records/reward.h"
#include "core/signals/system_message_signal.h"

namespace matchmaking {

// Type InstantBuyTickets for tickets, else InstantBuyCoins; the message is "system/insolve_msg"
// with the translated currency name inserted.
core::SystemMessageConfigurationSignal InstantBuyMessage(core::RewardType currency);

}  // namespace matchmaking
