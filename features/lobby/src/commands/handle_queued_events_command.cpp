/*
 * Runs an endless loop that waits for a daily-chest push or for the rate-us flag, holds the event
 * until the lobby is idle, and then awaits the matching action on the gate. Actions therefore run
 * one at a time. Cancelling the token is the normal way to end the loop, and QuietlyCancelled
 * turns it into an ordinary completion.
 */
#include "lobby/commands/handle_queued_events_command.h"

#include <functional>
#include <string>

#include "core/scenes/scene_names.h"
#include "engine/task_delays.h"
#include "wire/messaging/wait_for_network_event.h"

namespace lobby {
namespace {

// Passed by value into the coroutines, so their frames share ownership of these objects while
// suspended. Execute fills it by position, so the field order must match there.
struct Parts {
  std::shared_ptr<core::IResponseCache> responses;
  std::shared_ptr<core::INetworkEventsHub> events;
  std::shared_ptr<ILobbyActions> gate;
  std::shared_ptr<core::SceneTransitionController> scenes;
  std::shared_ptr<IRateUsModel> rate_us;
  std::shared_ptr<engine::FrameLoop> loop;
};

const core::ResponseKey kDailyChestPush = core::ResponseKey::ShowDailyChestPopup();

// Looks in the cache first, so a push that came while the loop was busy with another action
// finishes this wait at once instead of being missed.
engine::Task<void> DailyChestPushed(Parts parts, engine::CancellationToken token) {
  auto cached = parts.responses->GetEventResponse(kDailyChestPush);
  if (cached && cached->IsSuccessful() && !cached->DidProcess()) co_return;
  core::WaitForNetworkEvent next(parts.events, kDailyChestPush);
  co_await next.Execute(std::move(token));
}

engine::Task<void> Loop(Parts parts, engine::CancellationToken token) {
  for (;;) {
    std::size_t ready = 0;
    {
      // A fresh source for each round: cancelling it below ends the wait that lost without
      // touching the caller's token.
      auto linked = engine::CancellationSource::CreateLinked({token});
      auto rate_us = parts.rate_us;
      // Named, not made inside co_await: GCC 12 mishandles capturing lambdas there.
      std::function<bool()> rate_us_asked = [rate_us] { return rate_us->NeedToShow(); };
      auto chest_wait = DailyChestPushed(parts, linked.Token());
      auto rate_us_wait = engine::WaitUntil(*parts.loop, std::move(rate_us_asked), linked.Token());
      try {
        // The result is the position of the finished wait: 0 for the chest, 1 for rate-us.
        ready = co_await engine::WhenAny(std::move(chest_wait), std::move(rate_us_wait));
      } catch (const engine::TaskCancelled&) {
        // Only the loop's own token cancels both waits.
      }
      linked.Cancel();
    }
    // After a cancellation ready is still 0, which would otherwise be taken for a chest push.
    if (token.IsCancelled()) co_return;

    auto scenes = parts.scenes;
    auto gate = parts.gate;
    std::function<bool()> idle = [scenes, gate] {
      return scenes->IsActive(core::SceneNames::Lobby_Main) && gate->Awaiting();
    };
    co_await engine::WaitUntil(*parts.loop, std::move(idle), token);

    if (ready == 0) {
      // If the popup is already open the push is still marked as processed, but no second popup is
      // requested.
      if (!parts.scenes->IsActive(core::SceneNames::PopupDailyChest)) {
        co_await parts.gate->ShowDailyChestPopup(token);
      }
      // One push shows the popup once.
      parts.responses->MarkProcessed(kDailyChestPush);
    } else {
      co_await parts.gate->RateUs(token);
    }
  }
}

// Swallows cancellation only; other exceptions still reach whoever awaits the task.
engine::Task<void> QuietlyCancelled(engine::Task<void> loop) {
  try {
    co_await std::move(loop);
  } catch (const engine::TaskCancelled&) {
  }
}

}  // namespace

engine::Task<void> HandleQueuedEventsCommand::Execute(engine::CancellationToken token) {
  return QuietlyCancelled(
      Loop({responses_, events_, gate_, scenes_, rate_us_, loop_}, std::move(token)));
}

}  // namespace lobby
