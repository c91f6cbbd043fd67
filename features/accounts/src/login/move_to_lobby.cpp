/*
 * Takes the player from login to the lobby in two steps. RequestSetupCommand sends the setup
 * requests and starts loading the lobby scenes without waiting for the responses.
 * MoveToLobbyCommand then waits, up to a timeout, until the responses and scenes it needs are
 * there, enters the lobby and switches scenes. It starts no request or load itself, so without the
 * first step's work it can only time out.
 */
#include "accounts/login/move_to_lobby.h"

#include <array>
#include <functional>

#include "core/scenes/scene_names.h"
#include "engine/task_delays.h"
#include "kit/system_message/system_message_presets.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace accounts {

using core::MasterCode;
using core::SceneNames;

core::ExecutionResult RequestSetupCommand::Execute() {
  static constexpr std::array<MasterCode, 6> kSetupRequests = {MasterCode::Settings,
                                                               MasterCode::Shop,
                                                               MasterCode::ChatSetup,
                                                               MasterCode::ShopBundles,
                                                               MasterCode::CollectionItemsConfig,
                                                               MasterCode::RouletteConfig};
  for (const MasterCode code : kSetupRequests) {
    sender_->OpCustomCommand(core::Code(code), core::NetworkRequestFactory::Empty());
  }
  scenes_->LoadAndActivate(SceneNames::Lobby_Background);
  scenes_->LoadAndDeactivate(SceneNames::Lobby_Main, true);
  scenes_->LoadAndDeactivate(SceneNames::Lobby_Bars, true);
  return core::ExecutionResult::Success();
}

// Of the six setup requests, Settings and Shop are the two whose responses are waited for; a late
// chat, bundles, items or roulette response does not hold the player back.
bool MoveToLobbyCommand::ReadyToEnter() const {
  return cache_->GetEventResponse(core::ResponseKey::Settings()) != nullptr &&
         cache_->GetEventResponse(core::ResponseKey::Shop()) != nullptr &&
         engine_->IsLoaded(SceneNames::Lobby_Background) &&
         engine_->IsLoaded(SceneNames::Lobby_Bars) && engine_->IsLoaded(SceneNames::Lobby_Main);
}

engine::Task<core::ExecutionResult> MoveToLobbyCommand::Execute() {
  bool ready = false;
  try {
    // Named locals: GCC 12 may destroy a temporary made inside a co_await expression twice.
    std::function<bool()> ready_to_enter = [this] { return ReadyToEnter(); };
    auto wait = engine::WaitUntil(*loop_, std::move(ready_to_enter), scope_);
    auto limited = engine::WithTimeout(*loop_, std::move(wait), timings_->setup_timeout);
    co_await std::move(limited);
    ready = true;
  } catch (const engine::TaskTimedOut&) {
    ready = false;
  }
  if (!ready) {
    signal_bus_->Fire(core::system_message::Request(
        core::system_message::SystemMessagePresets::NoInternetConnection()));
    co_return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  // Reached only after ReadyToEnter held, so the lobby scene was loaded before the transition to
  // it starts.
  enter_->Enter();
  scenes_->MakeTransition(SceneNames::Lobby_Main, SceneNames::LoginScreen);
  co_return core::ExecutionResult::Success();
}

}  // namespace accounts
