#pragma once
// The popup sequences that project-wide code reaches through resource locators: each is
// implemented by the scene that owns the popup, which provides it while it is loaded. Frame
// loop only.

#include <functional>
#include <string>
#include <vector>

#include "core/commands/next_commands.h"
#include "core/records/reward.h"
#include "core/signals/system_message_signal.h"

namespace core {

// Completes when the wheel-of-fortune popup is done.
class IRoulettePopupCommand : public next::IActionCommandAsync<> {};

// Completes when the rewards popup showing the rewards is closed.
class IRewardsPopupCommand : public next::IActionCommandAsync<std::vector<Reward>> {};

// Runs the purchase flow of a product; gives whether it was bought.
class IBuyProductSequenceChain : public next::ICommandAsync<std::string, bool> {};

// Shows a system message; gives the button that closed it.
class ISystemMessageSequenceChain
    : public next::ICommandAsync<SystemMessageConfigurationSignal, SystemMsgButtonType> {};

// Shows the web-shop dialog; gives the player's answer.
class IShowWebShopDialogCommand : public next::ICommandAsync<bool> {};

// Completes when the daily-chest popup is done.
class IDailyChestPopupCommand : public next::IActionCommandAsync<> {};

// Shows the change-mission popup; gives true when the change was confirmed.
class IChangeMissionPopupCommand : public next::ICommandAsync<bool> {};

// Shows the social sign-in popup; calls on_failed or on_success as the sign-in ends.
class IAuthSocialPopupCommand
    : public next::IActionCommandAsync<std::function<void()>, std::function<void()>> {};

}  // namespace core
