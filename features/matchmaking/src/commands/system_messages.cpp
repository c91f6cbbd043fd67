#include "matchmaking/commands/system_messages.h"

#include <array>
#include <string>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace matchmaking {

using core::LocalizationManager;
using Message = core::SystemMessageConfigurationSignal;

Message InstantBuyMessage(core::RewardType currency) {
  const bool tickets = currency == core::RewardType::Tickets;
  Message message;
  message.system_message_type =
      tickets ? Message::Type::InstantBuyTickets : Message::Type::InstantBuyCoins;
  message.title_text = LocalizationManager::GetTranslation("system/insolve_title");
  const std::string format = LocalizationManager::GetTranslation("system/insolve_msg");
  const std::array<std::string, 1> args{LocalizationManager::GetTranslation(
      tickets ? "system/insolve_type_tickets" : "system/insolve_type_coins")};
  message.message_text = core::TryFormatComposite(format, args).value_or(format);
  message.is_icon_active = true;
  message.green_button_text = LocalizationManager::GetTranslation("system/insolve_button_g");
  message.is_green_button_active = true;
  message.is_back_button_active = true;
  message.use_blur = true;
  message.reward_type = -1;
  return message;
}

Message WarningMessage() {
  Message message;
  message.system_message_type = Message::Type::Warning;
  message.title_text = LocalizationManager::GetTranslation("system/error_title");
  message.message_text = LocalizationManager::GetTranslation("system/error_msg");
  message.white_button_text = LocalizationManager::GetTranslation("system/error_button_w");
  message.is_white_button_active = true;
  message.is_icon_active = true;
  message.is_back_button_active = true;
  message.use_blur = true;
  return message;
}

}  // namespace matchmaking
