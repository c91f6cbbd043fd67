/*
 * Keeps the play-for-an-advert offer up to date and shows the rewarded advert for the training
 * bet. After an advert has been watched to its end, the second command waits for the connection
 * and runs the first, which asks the server for the new offer and writes the cooldown, readiness
 * and availability to the pregame model.
 */
#include "matchmaking/commands/play_for_ad_commands.h"

#include "core/log/debug.h"
#include "engine/task_delays.h"
#include "kit/system_message/system_message_presets.h"
#include "matchmaking/bet_cards/bet_items.h"
#include "matchmaking/protocol/play_for_ad_reply.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/response_key.h"
#include "wire/messaging/wait_for_network_event.h"

namespace matchmaking {

engine::Task<void> UpdatePlayForAdCommand::Execute(bool send_request,
                                                   engine::CancellationToken token) {
  // A source of its own lets this method end the wait without cancelling the caller's token.
  auto linked = engine::CancellationSource::CreateLinked({token});
  try {
    // Listen before sending, so a reply can never slip in between.
    core::WaitForNetworkEvent wait(events_, core::ResponseKey::PlayForAd());
    auto reply_arrived = wait.Execute(linked.Token());
    // Without the request, the method just waits for a reply that something else has caused.
    if (send_request) {
      sender_->OpCustomCommand(core::MasterCode::PlayForAd, core::NetworkRequestFactory::Empty());
    }
    co_await engine::WithTimeout(*loop_, std::move(reply_arrived), timings_->reply_timeout);

    const auto reply = responses_->GetEventResponse(core::ResponseKey::PlayForAd());
    if (reply && reply->IsSuccessful()) {
      // A reply that cannot be read changes none of the three values.
      if (const auto state = protocol::ReadPlayForAdReply(reply->Value().get())) {
        pregame_->SetWatchAdCooldown(state->cooldown_seconds);
        pregame_->SetWatchAdReady(!state->not_ready);
        pregame_->SetAvailablePlayForAd(state->available);
      }
    }
  } catch (const engine::TaskTimedOut&) {
    core::Debug::Log("Play for an advert: no reply in time; the advert state is kept");
  } catch (const engine::TaskCancelled&) {
  } catch (const std::exception& error) {
    core::Debug::LogExceptionForVesperReport("Play for an advert", error);
  }
  // Reached after a reply, a timeout or a caught error alike, so a wait still listening is ended
  // here.
  linked.Cancel();
}

engine::Task<void> ShowRewardedAdForTrainingBetCommand::Execute(engine::CancellationToken token) {
  co_await engine::BindToScope(token);
  // The button stays in the requesting state from here until the offer has been refreshed.
  bet_items_->SetWatchAdButtonState(views::RequestButtonState::Requesting);
  const core::AdStatus status = co_await show_rewarded_ad_->Execute(kPlacement, token);
  if (status != core::AdStatus::Ended) {
    // Nothing was earned: the buttons take touches again.
    bet_items_->SetWatchAdButtonState(views::RequestButtonState::Idle);
    if (status == core::AdStatus::Failed) {
      signal_bus_->Fire(
          core::system_message::GetWarning("system/no_advert_title", "system/no_advert_msg"));
    }
    co_return;
  }
  co_await engine::Delay(*loop_, timings_->after_advert_delay, token);
  // The request needs a connection, so the wait for one comes before it.
  co_await wait_for_connection_->Execute(token);
  co_await update_play_for_ad_->Execute(true, token);
  bet_items_->SetWatchAdButtonState(views::RequestButtonState::Idle);
}

}  // namespace matchmaking
