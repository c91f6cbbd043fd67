#pragma once
// The system messages the play road raises: the instant-buy offer when the balance is short,
// and the shared warning. Built here until the system-message popup's own builders land in the
// presentation kit. Frame loop only (translations are looked up now).

#include "core/records/reward.h"
#include "core/signals/system_message_signal.h"

namespace matchmaking {

// Type InstantBuyTickets for tickets, else InstantBuyCoins; the message is "system/insolve_msg"
// with the translated currency name inserted.
core::SystemMessageConfigurationSignal InstantBuyMessage(core::RewardType currency);
// Type Warning: "system/error_title", "system/error_msg".
core::SystemMessageConfigurationSignal WarningMessage();

}  // namespace matchmaking
