/*
 * Builds the message that offers to buy more of the currency the player is short of, with its text
 * taken from the translations.
 */
#include "matchmaking/commands/system_messages.h"

#include <array>
#include <string>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "kit/system_message/system_message_presets.h"

namespace matchmaking {

using core::LocalizationManager;
using Message = core::SystemMessageConfigurationSignal;

Message InstantBuyMessage(core::RewardType currency) {
  // Currencies other than tickets get the coins wording and message type.
  const bool tickets = currency == core::RewardType::Tickets;
  const std::string format = LocalizationManager::GetTranslation("system/insolve_msg");
  const std::array<std::string, 1> args{LocalizationManager::GetTranslation(
      tickets ? "system/insolve_type_tickets" : "system/insolve_type_coins")};
  // If the translated pattern cannot be filled in, it is shown as it stands.
  return core::system_message::GetInstantBuy(
      tickets ? Message::Type::InstantBuyTickets : Message::Type::InstantBuyCoins,
      core::TryFormatComposite(format, args).value_or(format));
}

}  // namespace matchmaking
