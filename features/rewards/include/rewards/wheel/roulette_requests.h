#pragma once
// The wheel's exchanges with the server and the commands that apply their replies. Frame loop
// only.
//
// Request commands (75 wheel information, 69 spin information, 71 collect) listen before they
// send, wait for the next reply of their key for at most reply_timeout of frame time, and
// never raise to their caller: a time-out, a cancelled token, an unsuccessful reply or one
// that does not read give false and change nothing. The replies of 75 and 130 and 139 also
// reach the handlers below through network-event runners, whoever asked.

#include <memory>

#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "rewards/protocol/roulette_protocol.h"
#include "rewards/wheel/roulette_data.h"
#include "rewards/wheel/roulette_models.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace rewards::wheel {

struct RouletteTimings {
  engine::Seconds reply_timeout{5.0};
  // After an advert or a bought spin, before the spin information is asked for again.
  engine::Seconds spin_info_delay{3.0};
  // Real time given to the payment relay's answer.
  engine::Seconds payment_check_timeout{5.0};
};

// The wheel is shown when UnlocksAtLevel is above 0 and the cached, successful player info
// says a level at or above it; hidden otherwise. A player info whose level does not read
// leaves the availability as it was.
class SetupRouletteAvailabilityCommand {
 public:
  using Inject = engine::Inject<RouletteData, RouletteCommonModel, core::IResponseCache>;
  SetupRouletteAvailabilityCommand(std::shared_ptr<RouletteData> data,
                                   std::shared_ptr<RouletteCommonModel> model,
                                   std::shared_ptr<core::IResponseCache> responses)
      : data_(std::move(data)), model_(std::move(model)), responses_(std::move(responses)) {}
  void Execute();

 private:
  std::shared_ptr<RouletteData> data_;
  std::shared_ptr<RouletteCommonModel> model_;
  std::shared_ptr<core::IResponseCache> responses_;
};

// Both models from one wheel-information reply: the free spin is ready when the cooldown has
// run out and no advanced wheel is offered.
void ApplyRouletteInfo(const protocol::RouletteInfo& info, RouletteCommonModel& common,
                       RouletteModel& popup);

class RequestRouletteInfoCommand {
 public:
  using Inject = engine::Inject<core::ISender, core::IResponseCache, core::INetworkEventsHub,
                                engine::FrameLoop, RouletteModel, RouletteTimings>;
  RequestRouletteInfoCommand(std::shared_ptr<core::ISender> sender,
                             std::shared_ptr<core::IResponseCache> responses,
                             std::shared_ptr<core::INetworkEventsHub> events,
                             std::shared_ptr<engine::FrameLoop> loop,
                             std::shared_ptr<RouletteModel> model,
                             std::shared_ptr<RouletteTimings> timings)
      : sender_(std::move(sender)),
        responses_(std::move(responses)),
        events_(std::move(events)),
        loop_(std::move(loop)),
        model_(std::move(model)),
        timings_(std::move(timings)) {}
  engine::Task<bool> Execute(engine::CancellationToken token = {});

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<RouletteModel> model_;
  std::shared_ptr<RouletteTimings> timings_;
};

// 69: key 0 false changes nothing; otherwise each present key sets its model field.
class RequestRouletteSpinInfoCommand {
 public:
  using Inject = RequestRouletteInfoCommand::Inject;
  RequestRouletteSpinInfoCommand(std::shared_ptr<core::ISender> sender,
                                 std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<core::INetworkEventsHub> events,
                                 std::shared_ptr<engine::FrameLoop> loop,
                                 std::shared_ptr<RouletteModel> model,
                                 std::shared_ptr<RouletteTimings> timings)
      : sender_(std::move(sender)),
        responses_(std::move(responses)),
        events_(std::move(events)),
        loop_(std::move(loop)),
        model_(std::move(model)),
        timings_(std::move(timings)) {}
  engine::Task<bool> Execute(engine::CancellationToken token = {});

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<RouletteModel> model_;
  std::shared_ptr<RouletteTimings> timings_;
};

// 71: whether the server credited the won sector.
class CollectRouletteRewardCommand {
 public:
  using Inject = engine::Inject<core::ISender, core::IResponseCache, core::INetworkEventsHub,
                                engine::FrameLoop, RouletteTimings>;
  CollectRouletteRewardCommand(std::shared_ptr<core::ISender> sender,
                               std::shared_ptr<core::IResponseCache> responses,
                               std::shared_ptr<core::INetworkEventsHub> events,
                               std::shared_ptr<engine::FrameLoop> loop,
                               std::shared_ptr<RouletteTimings> timings)
      : sender_(std::move(sender)),
        responses_(std::move(responses)),
        events_(std::move(events)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  engine::Task<bool> Execute(engine::CancellationToken token = {});

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<RouletteTimings> timings_;
};

// 139: the configuration replaces the previous one, then the availability is recomputed. A
// configuration that does not read hides the wheel, with one log line.
class HandleRouletteSettingsCommand final : public core::HandleResponseCommand {
 public:
  using Inject =
      engine::Inject<core::IResponseCache, RouletteData, SetupRouletteAvailabilityCommand>;
  HandleRouletteSettingsCommand(std::shared_ptr<core::IResponseCache> responses,
                                std::shared_ptr<RouletteData> data,
                                std::shared_ptr<SetupRouletteAvailabilityCommand> availability);

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<RouletteData> data_;
  std::shared_ptr<SetupRouletteAvailabilityCommand> availability_;
};

// 130: the level may have changed.
class HandleRouletteAvailabilitySetupCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, SetupRouletteAvailabilityCommand>;
  HandleRouletteAvailabilitySetupCommand(
      std::shared_ptr<core::IResponseCache> responses,
      std::shared_ptr<SetupRouletteAvailabilityCommand> availability);

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<SetupRouletteAvailabilityCommand> availability_;
};

// 75, however it was asked for: both models follow every reply.
class HandleRouletteInfoCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, RouletteCommonModel, RouletteModel>;
  HandleRouletteInfoCommand(std::shared_ptr<core::IResponseCache> responses,
                            std::shared_ptr<RouletteCommonModel> common,
                            std::shared_ptr<RouletteModel> popup);

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<RouletteCommonModel> common_;
  std::shared_ptr<RouletteModel> popup_;
};

}  // namespace rewards::wheel
