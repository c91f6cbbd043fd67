#pragma once
// The one-time notice that purchases are available again, for players on the alternative
// payment route. Frame loop only.
//
// Execute(token) ends at once unless the player uses the alternative payment and the
// preference "Info_PurchasesAvailableAgainShown" is 0. Otherwise it waits half a second of
// frame time, fires the notice's system message and waits until "SystemMessage_Popup" is
// hidden. However that ends (closed, cancelled, failed), the preference is set to 1 and saved,
// so the notice is shown at most once per installation; a cancellation or failure is then
// passed on.

#include <chrono>
#include <memory>

#include "core/commands/next_commands.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_awaiter.h"
#include "core/signals/system_message_signal.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"

namespace lobby {

// The notice's message: icon, title, text and a green button; no red button.
core::SystemMessageConfigurationSignal PurchasesAvailableAgainMessage();

class ShowPurchasesAvailableAgainCommand final : public core::next::IActionCommandAsync<> {
 public:
  static constexpr std::chrono::milliseconds kDelay{500};

  using Inject = engine::Inject<engine::SignalBus, core::IPlayerGlobalData, core::ISceneAwaiter,
                                engine::Preferences, engine::FrameLoop>;
  ShowPurchasesAvailableAgainCommand(std::shared_ptr<engine::SignalBus> signal_bus,
                                     std::shared_ptr<core::IPlayerGlobalData> player,
                                     std::shared_ptr<core::ISceneAwaiter> scene_awaiter,
                                     std::shared_ptr<engine::Preferences> preferences,
                                     std::shared_ptr<engine::FrameLoop> loop)
      : signal_bus_(std::move(signal_bus)),
        player_(std::move(player)),
        scene_awaiter_(std::move(scene_awaiter)),
        preferences_(std::move(preferences)),
        loop_(std::move(loop)) {}

  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<core::ISceneAwaiter> scene_awaiter_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<engine::FrameLoop> loop_;
};

}  // namespace lobby
