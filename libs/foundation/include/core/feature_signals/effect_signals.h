#pragma once
// Owner: presentation kit (system message, chat button, reward and hint effects). Held in the
// foundation although the owner is built: the project-wide installer declares them. Signals of the
// system message, the chat button and the reward and hint effects. Frame loop only.
//
// Presets are shared objects made once: fire them as they are and never change them.

#include <string>
#include <string_view>

#include "core/records/reward.h"

namespace core {

struct CloseLeaveGameSystemMessageSignal {};

struct FreeRewardConfigurationSignal {
  RewardType reward_type = RewardType::Coins;
  int reward_value = 0;
};

// Declared by the chat's shared-model installer.
struct ConfigureChatSignal {
  bool hide_open_button = false;

  static ConfigureChatSignal& HideButton() {
    static ConfigureChatSignal preset{true};
    return preset;
  }
  static ConfigureChatSignal& ShowButton() {
    static ConfigureChatSignal preset{false};
    return preset;
  }
};

// A balance counts from new_value - add_value up to new_value.
struct BalanceAnimationSignal {
  RewardType reward_type = RewardType::Coins;
  int add_value = 0;
  int new_value = 0;
};

// Rewards fly to their balance; count -1 lets the overlay choose.
struct OverlayAnimationSignal {
  RewardType reward_type = RewardType::Coins;
  int count = -1;
};

// Points the hint finger at a named point of the screen.
struct AnimatePointerHelperSignal {
  static constexpr std::string_view CollectionBox = "Box Helper Point";
  static constexpr std::string_view Inventory = "Inventory Helper Point";
  static constexpr std::string_view Pack = "Pack Helper Point";

  std::string pointer_type;

  static AnimatePointerHelperSignal& CollectionBoxPointerHelper() {
    static AnimatePointerHelperSignal preset{std::string(CollectionBox)};
    return preset;
  }
  static AnimatePointerHelperSignal& InventoryPointerHelper() {
    static AnimatePointerHelperSignal preset{std::string(Inventory)};
    return preset;
  }
  static AnimatePointerHelperSignal& PackPointerHelper() {
    static AnimatePointerHelperSignal preset{std::string(Pack)};
    return preset;
  }
};

struct DisposePointerHelperSignal {};

struct PrepareShellGameAssetsSignal {};
struct ShellGameAssetsReadySignal {};

}  // namespace core
