/*
 * Fetches the daily-chest information, remembers the scores last shown, and runs the scene
 * sequence around a chest opening. Information reaches the model through one setup command,
 * whether it was requested here or arrived through the network-event runner. Showing a chest swaps
 * the lobby scenes for the opening scene, waits for the close signal, then restores them.
 */
#include "rewards/daily_chest/daily_chest_commands.h"

#include <exception>
#include <stdexcept>

#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "engine/log.h"
#include "engine/task_delays.h"
#include "rewards/daily_chest/daily_chest_popup.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/wait_for_network_event.h"

namespace rewards::daily_chest {
namespace {

const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel("daily_chest");
  return log;
}

std::string Scene(std::string_view name) {
  return std::string(name);
}

}  // namespace

// Builds a preference key per player, screen and chest: player 7, screen key "K" and chest 2 give
// "7K_2". Changing this format would orphan scores already stored.
std::string ChestScoreKey(int player_id, const char* screen_key, int chest) {
  return std::to_string(player_id) + screen_key + "_" + std::to_string(chest);
}

int ChestScoreCache::PopupScore(int chest) const {
  // A chest with no stored score reads as 0.
  return preferences_->GetInt(ChestScoreKey(player_->PlayerId(), kChestInPopupScoreKey, chest), 0);
}

int ChestScoreCache::LobbyScore(int chest) const {
  return preferences_->GetInt(ChestScoreKey(player_->PlayerId(), kChestInLobbyScoreKey, chest), 0);
}

void ChestScoreCache::CachePopupProgress(int score, int chest) {
  preferences_->SetInt(ChestScoreKey(player_->PlayerId(), kChestInPopupScoreKey, chest), score);
  // Progress seen in the popup counts as seen in the lobby too, so the lobby bar starts from it
  // next time. The reverse does not hold: caching lobby progress leaves the popup score alone.
  CacheLobbyProgress(score, chest);
}

void ChestScoreCache::CacheLobbyProgress(int score, int chest) {
  preferences_->SetInt(ChestScoreKey(player_->PlayerId(), kChestInLobbyScoreKey, chest), score);
}

void SetupDailyChestModelCommand::Execute(const protocol::DailyChestInfo& info) {
  // The chests and cooldown go in before the scores because the lobby presenter redraws on a score
  // change and reads both. The general notification comes last, when every field is new.
  model_->SetChests(info.chests);
  model_->SetCooldown(info.cooldown);
  model_->SetCurrentScore(info.current_score);
  model_->SetMaxScore(info.max_score);
  model_->OnChestsDataUpdated();
}

HandleDailyChestSettingsCommand::HandleDailyChestSettingsCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<SetupDailyChestModelCommand> setup)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::DailyChestInfo()),
      setup_(std::move(setup)) {}

void HandleDailyChestSettingsCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto info = protocol::ReadDailyChestInfo(payload.get());
  // Throwing before setup runs keeps the model as it was when the payload does not read.
  if (!info) throw std::runtime_error("the daily-chest information does not read");
  setup_->Execute(*info);
}

engine::Task<bool> RequestDailyChestInfoCommand::Execute(engine::CancellationToken token) {
  const core::ResponseKey key = core::ResponseKey::DailyChestInfo();
  // A linked source lets this command end its own wait without cancelling the caller's token,
  // while a cancelled caller still ends the wait.
  auto linked = engine::CancellationSource::CreateLinked({token});
  bool applied = false;
  try {
    core::WaitForNetworkEvent wait(events_, key);
    // The wait is created before the request is sent, so that a quick reply finds it listening.
    auto arrived = wait.Execute(linked.Token());
    sender_->OpCustomCommand(core::MasterCode::DailyChestInfo,
                             core::NetworkRequestFactory::Empty());
    co_await engine::WithTimeout(*loop_, std::move(arrived), timings_->reply_timeout);
    // The event only tells that a reply arrived; its content is read from the cache. An
    // unsuccessful or unreadable reply leaves the result false. The same reply can also reach the
    // model through HandleDailyChestSettingsCommand, so setup must tolerate running twice with
    // equal data.
    const auto reply = responses_->GetEventResponse(key);
    if (reply && reply->IsSuccessful()) {
      if (const auto info = protocol::ReadDailyChestInfo(reply->Value().get())) {
        setup_->Execute(*info);
        applied = true;
      }
    }
  } catch (const engine::TaskTimedOut&) {
    Log().Info("No daily-chest information in time");
  } catch (const engine::TaskCancelled&) {
  } catch (const std::exception& error) {
    Log().Error("The daily-chest information failed: {}", error.what());
  }
  // Reached on every outcome, as the handlers above swallow the exception; it releases a wait that
  // is still listening after a time-out.
  linked.Cancel();
  co_return applied;
}

engine::Task<void> WaitForCloseChestOpeningCommand::Execute(engine::CancellationToken) {
  // Only one wait is held at a time: a call made during it returns at once. The token is not
  // observed, so the close signal is what ends the wait.
  if (pending_) co_return;
  auto source = std::make_shared<engine::TaskCompletionSource<void>>();
  pending_ = source;
  // The handler shares ownership of the source instead of capturing the command, and TrySetResult
  // tolerates a repeated signal.
  engine::Disposable subscription =
      signals_->Subscribe<core::CloseChestOpeningSignal>([source] { source->TrySetResult(); });
  auto closed = source->Task();
  co_await std::move(closed);
  subscription.Dispose();
  pending_.reset();
}

engine::Task<void> ShowChestOpeningCommand::Execute(engine::CancellationToken token) {
  using core::SceneNames;
  // Loading comes first so that the lobby stays up until the opening scene is ready to replace it.
  // The steps run strictly one after another.
  co_await load_->Execute(Scene(SceneNames::ChestOpening), token);
  co_await deactivate_->Execute(Scene(SceneNames::Lobby_Bars), token);
  co_await deactivate_->Execute(Scene(SceneNames::Lobby_Main), token);
  co_await deactivate_->Execute(Scene(SceneNames::PopupDailyChest), token);
  co_await activate_->Execute(Scene(SceneNames::ChestOpening), token);
  co_await wait_for_close_->Execute(token);
  // The opening scene is hidden before the lobby returns and unloaded last, once the lobby and
  // popup are active again.
  co_await deactivate_->Execute(Scene(SceneNames::ChestOpening), token);
  co_await activate_->Execute(Scene(SceneNames::Lobby_Bars), token);
  co_await activate_->Execute(Scene(SceneNames::Lobby_Main), token);
  co_await activate_->Execute(Scene(SceneNames::PopupDailyChest), token);
  co_await unload_->Execute(Scene(SceneNames::ChestOpening), token);
}

void DailyChestInstaller::InstallBindings(engine::Container& container) {
  // Timings bound earlier by someone else win; the defaults only fill the gap.
  if (!container.HasBinding<DailyChestTimings>()) {
    container.BindInstance(std::make_shared<DailyChestTimings>());
  }
  container.BindInterfacesAndSelfTo<DailyChestModel, IDailyChestModel, IDailyChestModelReactive>()
      .AsSingle();
  container.Bind<ChestScoreCache>().AsSingle();
  container.Bind<SetupDailyChestModelCommand>().AsSingle();
  container.Bind<HandleDailyChestSettingsCommand>().AsSingle();
  container.Bind<RequestDailyChestInfoCommand>().AsSingle();
  container.Bind<WaitForCloseChestOpeningCommand>().AsSingle();
  container.Bind<IShowChestOpeningCommand, ShowChestOpeningCommand>().AsSingle();
  container.Bind<lobby::IShowDailyChestPopupCommand, ShowDailyChestPopupCommand>().AsSingle();
  // NonLazy creates the runner at start-up, so settings replies are handled without anything
  // having to resolve it first.
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<HandleDailyChestSettingsCommand>>()
      .FromMethod([](engine::Container& c) {
        return std::make_shared<core::OnNetworkEventRunnerOf<HandleDailyChestSettingsCommand>>(
            c.Resolve<core::INetworkEventsHub>(), c.Resolve<HandleDailyChestSettingsCommand>());
      })
      .NonLazy();
}

}  // namespace rewards::daily_chest
