#pragma once
// The play-for-an-advert exchange: asking the server whether the advert-financed game is
// available (custom operation 65), and showing the rewarded advert of the training bet.
// Asynchronous action commands, started from signals and not awaited. Frame loop only.
//
// UpdatePlayForAdCommand waits for the first reply that arrives after it began waiting, for at
// most reply_timeout of frame (scaled) time. A time-out, a cancellation, a missing or
// unsuccessful reply or a field that does not read end it quietly with the model unchanged:
// the three values are all read before any is written. Several runs may wait at once.

#include <memory>

#include "core/adverts/rewarded_advert.h"
#include "core/commands/next_commands.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "wire/connection/wait_for_connection_commands.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace matchmaking {

class IBetItems;

struct PlayForAdTimings {
  engine::Seconds reply_timeout{5.0};
  // After an earned advert, before asking the server again.
  engine::Seconds after_advert_delay{1.5};
};

class UpdatePlayForAdCommand final : public core::next::IActionCommandAsync<bool> {
 public:
  using Inject = engine::Inject<IQuickGamePregame, core::ISender, core::IResponseCache,
                                core::INetworkEventsHub, engine::FrameLoop, PlayForAdTimings>;
  UpdatePlayForAdCommand(std::shared_ptr<IQuickGamePregame> pregame,
                         std::shared_ptr<core::ISender> sender,
                         std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<core::INetworkEventsHub> events,
                         std::shared_ptr<engine::FrameLoop> loop,
                         std::shared_ptr<PlayForAdTimings> timings)
      : pregame_(std::move(pregame)),
        sender_(std::move(sender)),
        responses_(std::move(responses)),
        events_(std::move(events)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}

  engine::Task<void> Execute(bool send_request, engine::CancellationToken token) override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<PlayForAdTimings> timings_;
};

// Puts the watch-advert buttons into their request state, shows the "_training" advert and,
// only when its reward was earned, waits after_advert_delay, waits for a connected state and
// asks the server again. An advert that could not be shown (Failed) tells the player that
// none is available now; any other status ends it with nothing else done.
class ShowRewardedAdForTrainingBetCommand final : public core::next::IActionCommandAsync<> {
 public:
  static constexpr const char* kPlacement = "_training";

  using Inject = engine::Inject<core::IShowRewardedAd, UpdatePlayForAdCommand,
                                core::connection::WaitForConnectedNetworkStateCommand, IBetItems,
                                engine::FrameLoop, PlayForAdTimings, engine::SignalBus>;
  ShowRewardedAdForTrainingBetCommand(
      std::shared_ptr<core::IShowRewardedAd> show_rewarded_ad,
      std::shared_ptr<UpdatePlayForAdCommand> update_play_for_ad,
      std::shared_ptr<core::connection::WaitForConnectedNetworkStateCommand> wait_for_connection,
      std::shared_ptr<IBetItems> bet_items, std::shared_ptr<engine::FrameLoop> loop,
      std::shared_ptr<PlayForAdTimings> timings, std::shared_ptr<engine::SignalBus> signal_bus)
      : show_rewarded_ad_(std::move(show_rewarded_ad)),
        update_play_for_ad_(std::move(update_play_for_ad)),
        wait_for_connection_(std::move(wait_for_connection)),
        bet_items_(std::move(bet_items)),
        loop_(std::move(loop)),
        timings_(std::move(timings)),
        signal_bus_(std::move(signal_bus)) {}

  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::IShowRewardedAd> show_rewarded_ad_;
  std::shared_ptr<UpdatePlayForAdCommand> update_play_for_ad_;
  std::shared_ptr<core::connection::WaitForConnectedNetworkStateCommand> wait_for_connection_;
  std::shared_ptr<IBetItems> bet_items_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<PlayForAdTimings> timings_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

}  // namespace matchmaking
