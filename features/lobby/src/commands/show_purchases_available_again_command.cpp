/*
 * Shows a one-time notice that purchases are available again. Execute decides at once whether the
 * notice is due, and ShowNotice then waits, fires the system message and stays pending until the
 * message scene is deactivated. A stored flag keeps the notice from coming back in later runs.
 */
#include "lobby/commands/show_purchases_available_again_command.h"

#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/storage/persistent_storage_keys.h"
#include "engine/task_delays.h"

namespace lobby {
namespace {

using Keys = core::PersistentStorageKeys;

// Coroutine parameters are owned by the frame, so the command may go while it waits.
engine::Task<void> ShowNotice(std::shared_ptr<engine::SignalBus> signal_bus,
                              std::shared_ptr<core::ISceneAwaiter> scene_awaiter,
                              std::shared_ptr<engine::Preferences> preferences,
                              std::shared_ptr<engine::FrameLoop> loop,
                              engine::CancellationToken token) {
  // Writes the flag from a destructor, so it is stored on every way out of the coroutine body,
  // including a cancelled delay or an exception. Once the wait has begun, the notice counts as
  // shown.
  struct MarkShown {
    std::shared_ptr<engine::Preferences> preferences;
    ~MarkShown() {
      preferences->SetInt(Keys::Info_PurchasesAvailableAgainShown, 1);
      preferences->Save();
    }
  } mark_shown{preferences};
  co_await engine::Delay(*loop, ShowPurchasesAvailableAgainCommand::kDelay, token);
  // Listen before firing: the popup may report its hide within the fire.
  auto closed =
      scene_awaiter->WaitForDeactivateScene(std::string(core::SceneNames::SystemMessage), token);
  signal_bus->Fire(PurchasesAvailableAgainMessage());
  // Keeps the task, and with it the guard above, alive until the message is closed.
  co_await std::move(closed);
}

}  // namespace

// Builds a message with an icon and a single green button. The texts are looked up on each call,
// so they follow the language in force at that moment.
core::SystemMessageConfigurationSignal PurchasesAvailableAgainMessage() {
  using L = core::LocalizationManager;
  core::SystemMessageConfigurationSignal message;
  message.system_message_type =
      core::SystemMessageConfigurationSignal::Type::PurchasesAvailableAgain;
  message.is_icon_active = true;
  message.title_text = L::GetTranslation("system/xsolla_title");
  message.message_text = L::GetTranslation("system/xsolla_msg");
  message.green_button_text = L::GetTranslation("system/xsolla_button_g");
  message.is_green_button_active = true;
  message.is_red_button_active = false;
  return message;
}

// Completes immediately for players who do not use the alternative purchase method and for those
// whose flag is already set. A missing key reads as 0, meaning not shown yet.
engine::Task<void> ShowPurchasesAvailableAgainCommand::Execute(engine::CancellationToken token) {
  if (!player_->UseAlternativeMethodForPurchases() ||
      preferences_->GetInt(Keys::Info_PurchasesAvailableAgainShown, 0) != 0) {
    return engine::Task<void>::Completed();
  }
  return ShowNotice(signal_bus_, scene_awaiter_, preferences_, loop_, std::move(token));
}

}  // namespace lobby
