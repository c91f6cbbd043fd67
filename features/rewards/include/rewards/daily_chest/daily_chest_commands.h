#pragma once
// What the lobby widget and the popup share of the daily chest: the per-player score caches,
// the model's set-up from an information reply, the information request (72) and its handler,
// and the road to the chest opening and back. Frame loop only.
//
// The information request listens before it sends, waits at most reply_timeout of frame time
// and never raises: a time-out, a cancelled token, an unsuccessful reply or one that does not
// read give false and change nothing. Every reply of 72 also reaches the handler through a
// network-event runner, whoever asked, so the model follows each one.

#include <memory>
#include <optional>
#include <string>

#include "core/commands/next_commands.h"
#include "core/models/player_global_data.h"
#include "core/scenes/async_scene_commands.h"
#include "engine/cancellation.h"
#include "engine/completion_source.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "engine/task.h"
#include "rewards/daily_chest/daily_chest_model.h"
#include "rewards/protocol/daily_chest_protocol.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace rewards::daily_chest {

struct DailyChestTimings {
  // One budget per request; the claim's covers both its replies.
  engine::Seconds reply_timeout{5.0};
};

inline constexpr const char* kChestInPopupScoreKey = "_DailyChest_Score";
inline constexpr const char* kChestInLobbyScoreKey = "_DailyChestInLobby_Score";

// "<player id><screen key>_<chest index>", e.g. 1234_DailyChest_Score_1.
std::string ChestScoreKey(int player_id, const char* screen_key, int chest);

// The last score a screen showed on each chest's bar, per player; 0 when none was.
class ChestScoreCache {
 public:
  using Inject = engine::Inject<core::IPlayerGlobalData, engine::Preferences>;
  ChestScoreCache(std::shared_ptr<core::IPlayerGlobalData> player,
                  std::shared_ptr<engine::Preferences> preferences)
      : player_(std::move(player)), preferences_(std::move(preferences)) {}
  int PopupScore(int chest) const;
  int LobbyScore(int chest) const;
  // The popup writes both keys, so the lobby does not replay what the popup has shown.
  void CachePopupProgress(int score, int chest);
  void CacheLobbyProgress(int score, int chest);

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::Preferences> preferences_;
};

// The chests first, so that reactions to the score writes already see them.
class SetupDailyChestModelCommand {
 public:
  using Inject = engine::Inject<IDailyChestModel>;
  explicit SetupDailyChestModelCommand(std::shared_ptr<IDailyChestModel> model)
      : model_(std::move(model)) {}
  void Execute(const protocol::DailyChestInfo& info);

 private:
  std::shared_ptr<IDailyChestModel> model_;
};

class HandleDailyChestSettingsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, SetupDailyChestModelCommand>;
  HandleDailyChestSettingsCommand(std::shared_ptr<core::IResponseCache> responses,
                                  std::shared_ptr<SetupDailyChestModelCommand> setup);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  // A reply that does not read raises, which the base logs.
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<SetupDailyChestModelCommand> setup_;
};

class RequestDailyChestInfoCommand {
 public:
  using Inject = engine::Inject<core::ISender, core::IResponseCache, core::INetworkEventsHub,
                                engine::FrameLoop, SetupDailyChestModelCommand, DailyChestTimings>;
  RequestDailyChestInfoCommand(std::shared_ptr<core::ISender> sender,
                               std::shared_ptr<core::IResponseCache> responses,
                               std::shared_ptr<core::INetworkEventsHub> events,
                               std::shared_ptr<engine::FrameLoop> loop,
                               std::shared_ptr<SetupDailyChestModelCommand> setup,
                               std::shared_ptr<DailyChestTimings> timings)
      : sender_(std::move(sender)),
        responses_(std::move(responses)),
        events_(std::move(events)),
        loop_(std::move(loop)),
        setup_(std::move(setup)),
        timings_(std::move(timings)) {}
  virtual ~RequestDailyChestInfoCommand() = default;
  virtual engine::Task<bool> Execute(engine::CancellationToken token = {});

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<SetupDailyChestModelCommand> setup_;
  std::shared_ptr<DailyChestTimings> timings_;
};

// Completes at the next close of the chest opening. One wait at a time: a call while one is
// pending completes at once and leaves the pending one alone. The token is not observed.
class WaitForCloseChestOpeningCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit WaitForCloseChestOpeningCommand(std::shared_ptr<engine::SignalBus> signals)
      : signals_(std::move(signals)) {}
  engine::Task<void> Execute(engine::CancellationToken token = {});

 private:
  std::shared_ptr<engine::SignalBus> signals_;
  std::shared_ptr<engine::TaskCompletionSource<void>> pending_;
};

// Plays the chest opening over the hidden lobby and popup and brings them back after it.
class IShowChestOpeningCommand : public core::next::IActionCommandAsync<> {};

class ShowChestOpeningCommand final : public IShowChestOpeningCommand {
 public:
  using Inject =
      engine::Inject<core::next::LoadSceneCommand, core::next::UnloadSceneCommand,
                     core::next::ActivateLoadedSceneAsyncChain,
                     core::next::DeactivateLoadedSceneAsyncChain, WaitForCloseChestOpeningCommand>;
  ShowChestOpeningCommand(std::shared_ptr<core::next::ICommandAsync<std::string, bool>> load,
                          std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload,
                          std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate,
                          std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate,
                          std::shared_ptr<WaitForCloseChestOpeningCommand> wait_for_close)
      : load_(std::move(load)),
        unload_(std::move(unload)),
        activate_(std::move(activate)),
        deactivate_(std::move(deactivate)),
        wait_for_close_(std::move(wait_for_close)) {}
  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::next::ICommandAsync<std::string, bool>> load_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate_;
  std::shared_ptr<WaitForCloseChestOpeningCommand> wait_for_close_;
};

// Bound in a container above the lobby and the popup, so both see one model.
struct DailyChestInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards::daily_chest
