#pragma once
// The missions' requests and replies: the list (48), collect (46) and change (47). The handlers
// run on every arrival of their reply while the missions screen is loaded. Frame loop only.
//
//   DailyMissionsInfoCommand              waits for the lobby, sends 48
//   HandleDailyMissionsInfoCommand        48: rebuilds the list (a bad record ends the reading)
//   CollectDailyMissionRewardCommand(id)  marks the row collecting, sends 46
//   HandleCollectDailyMissionRewardChain  46: the reward flies; on success the row leaves 1 s on
//   ChangeDailyMissionCommand(id)         marks the row changing, sends 47
//   HandleChangeDailyMissionCommand       47: the new mission takes the replaced one's place

#include <cstdint>
#include <memory>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "engine/time_kind.h"
#include "rewards/api/daily_missions.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/sender.h"

namespace rewards {

// The list of a lobby that never comes is given up after this long (a failure).
struct DailyMissionsTimings {
  engine::Seconds lobby_wait{30.0};
  engine::Seconds remove_delay{1.0};
};

class DailyMissionsInfoCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<engine::FrameLoop, core::connection::INetworkStateAdapter,
                                core::ISender, DailyMissionsTimings>;
  DailyMissionsInfoCommand(std::shared_ptr<engine::FrameLoop> loop,
                           std::shared_ptr<core::connection::INetworkStateAdapter> network,
                           std::shared_ptr<core::ISender> sender,
                           std::shared_ptr<DailyMissionsTimings> timings)
      : loop_(std::move(loop)),
        network_(std::move(network)),
        sender_(std::move(sender)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::DailyMissions;
  }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<core::connection::INetworkStateAdapter> network_;
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<DailyMissionsTimings> timings_;
};

// Clears the list, takes the change settings, then appends the records in order; a state-2
// record is skipped, a malformed one ends the reading (the earlier ones stay).
class HandleDailyMissionsInfoCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, DailyMissions, core::IPlayerGlobalData>;
  HandleDailyMissionsInfoCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<DailyMissions> model,
                                 std::shared_ptr<core::IPlayerGlobalData> player)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::GetDailyMissions()),
        model_(std::move(model)),
        player_(std::move(player)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

class CollectDailyMissionRewardCommand final : public core::RunnableCommandWith<std::int32_t> {
 public:
  using Inject = engine::Inject<DailyMissions, core::ISender>;
  CollectDailyMissionRewardCommand(std::shared_ptr<DailyMissions> model,
                                   std::shared_ptr<core::ISender> sender)
      : model_(std::move(model)), sender_(std::move(sender)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::DailyMissions;
  }
  core::ExecutionResult Execute(std::int32_t id) override;

 private:
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<core::ISender> sender_;
};

// Reads the cached reply to 46. A missing, unsuccessful or refused reply clears every
// collecting flag and fails; else the reward of the named mission flies to the balance (an id
// no longer listed animates nothing).
class HandleCollectDailyMissionRewardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, DailyMissions, core::IPlayerGlobalData,
                                engine::SignalBus>;
  HandleCollectDailyMissionRewardCommand(std::shared_ptr<core::IResponseCache> responses,
                                         std::shared_ptr<DailyMissions> model,
                                         std::shared_ptr<core::IPlayerGlobalData> player,
                                         std::shared_ptr<engine::SignalBus> bus)
      : responses_(std::move(responses)),
        model_(std::move(model)),
        player_(std::move(player)),
        bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::DailyMissions;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// After the delay, removes the mission of the last successful collect, if still listed.
class RemoveDailyMissionCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<DailyMissions, engine::FrameLoop, DailyMissionsTimings>;
  RemoveDailyMissionCommand(std::shared_ptr<DailyMissions> model,
                            std::shared_ptr<engine::FrameLoop> loop,
                            std::shared_ptr<DailyMissionsTimings> timings)
      : model_(std::move(model)), loop_(std::move(loop)), timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::DailyMissions;
  }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<DailyMissionsTimings> timings_;
};

class HandleCollectDailyMissionRewardChain final : public core::CommandChain,
                                                   public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<HandleCollectDailyMissionRewardCommand, RemoveDailyMissionCommand>;
  HandleCollectDailyMissionRewardChain(
      std::shared_ptr<HandleCollectDailyMissionRewardCommand> handle,
      std::shared_ptr<RemoveDailyMissionCommand> remove)
      : core::CommandChain(std::move(handle)) {
    ThenOnSuccess(std::move(remove));
  }
  core::ResponseKey GetResponseKey() const override {
    return core::ResponseKey::CollectDailyMission();
  }
};

class ChangeDailyMissionCommand final : public core::RunnableCommandWith<std::int32_t> {
 public:
  using Inject = engine::Inject<DailyMissions, core::ISender>;
  ChangeDailyMissionCommand(std::shared_ptr<DailyMissions> model,
                            std::shared_ptr<core::ISender> sender)
      : model_(std::move(model)), sender_(std::move(sender)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::DailyMissions;
  }
  core::ExecutionResult Execute(std::int32_t id) override;

 private:
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<core::ISender> sender_;
};

// Clears every changing flag; on success removes the replaced mission (searching from the end)
// and inserts the new one at its index (0 when it was not listed), then takes the change
// settings and settles every change button. A malformed new record is not added; the
// replaced one stays removed and the settings still apply.
class HandleChangeDailyMissionCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, DailyMissions, core::IPlayerGlobalData>;
  HandleChangeDailyMissionCommand(std::shared_ptr<core::IResponseCache> responses,
                                  std::shared_ptr<DailyMissions> model,
                                  std::shared_ptr<core::IPlayerGlobalData> player)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::ChangeDailyMission()),
        model_(std::move(model)),
        player_(std::move(player)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::DailyMissions;
  }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<DailyMissions> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

// The index a change reply inserts at: the last index listing `id`, else 0.
int ChangeInsertionIndex(DailyMissions& model, std::int32_t id);

}  // namespace rewards
