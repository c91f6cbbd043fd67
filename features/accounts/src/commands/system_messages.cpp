/*
 * Builds ready-made system messages, each with a title, a text and one button, for the caller to
 * fire. Texts are looked up on each call, so they follow the language set at that moment. Fields
 * left alone keep the signal's defaults.
 */
#include "accounts/commands/system_messages.h"

#include "core/localization/localization_manager.h"

namespace accounts {

using core::LocalizationManager;
using Message = core::SystemMessageConfigurationSignal;

// The only one of the three that turns the back button on, so it can be left without pressing its
// white button.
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

// Offers just the green button. The type matters beyond the looks: the login screen's installer
// disconnects when it sees a ForceUpdate message.
Message ForceUpdateMessage() {
  Message message;
  message.system_message_type = Message::Type::ForceUpdate;
  message.title_text = LocalizationManager::GetTranslation("system/update_title");
  message.message_text = LocalizationManager::GetTranslation("system/update_msg");
  message.green_button_text = LocalizationManager::GetTranslation("system/update_button_g");
  message.is_green_button_active = true;
  message.is_icon_active = true;
  message.use_blur = true;
  return message;
}

// Like the warning, but without enabling the back button.
Message NoInternetConnectionMessage() {
  Message message;
  message.system_message_type = Message::Type::NoInternetConnection;
  message.title_text = LocalizationManager::GetTranslation("system/nonet_title");
  message.message_text = LocalizationManager::GetTranslation("system/nonet_msg");
  message.white_button_text = LocalizationManager::GetTranslation("system/nonet_button_w");
  message.is_white_button_active = true;
  message.is_icon_active = true;
  message.use_blur = true;
  return message;
}

}  // namespace accounts
