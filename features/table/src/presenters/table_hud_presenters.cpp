/*
 * Holds three small presenters for the parts around the table. The first fills the top bar from
 * the room data and passes its clicks to the given intents. The second turns connection signals
 * into a notice, and the third tells the seats view how many opponents to lay out.
 */
#include "table/presenters/table_hud_presenters.h"

#include <array>
#include <utility>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/signals/scene_signals.h"
#include "wire/connection/connection_signals.h"

namespace game {

GameInfoPresenter::GameInfoPresenter(const IRoomDataReactive& room, views::ITopBarView& view,
                                     TopBarIntents intents)
    : room_(room), view_(view), intents_(std::move(intents)) {}

void GameInfoPresenter::Initialize() {
  view_.SetDelegate(this);
  disposables_.Add(room_.GameModeReactive().Value().Subscribe([this](const std::string& mode) {
    // The room's mode arrives after the table opens: nothing to name (or look up) before it.
    if (mode.empty()) {
      view_.SetGameMode("");
      return;
    }
    const std::string name = core::LocalizationManager::GetTranslation(mode);
    const std::string format = core::LocalizationManager::GetTranslation("top_bar_game_mod");
    const std::array<std::string, 1> args{name};
    // Falls back to the bare mode name when the translated pattern cannot be filled.
    view_.SetGameMode(core::TryFormatComposite(format, args).value_or(name));
  }));
  disposables_.Add(room_.FinalScoreReactive().Value().Subscribe(
      [this](const int& score) { view_.SetFinalScore(score); }));
}

void GameInfoPresenter::Dispose() {
  // Detaches the view first, so clicks no longer reach this presenter.
  view_.SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void GameInfoPresenter::OnScoreboardClicked() {
  // Intents are optional; a click without one does nothing.
  if (intents_.scoreboard) intents_.scoreboard();
}
void GameInfoPresenter::OnSettingsClicked() {
  if (intents_.settings) intents_.settings();
}
void GameInfoPresenter::OnHomeClicked() {
  if (intents_.home) intents_.home();
}

ReconnectionPresenter::ReconnectionPresenter(std::shared_ptr<engine::SignalBus> bus,
                                             views::IReconnectionView& view)
    : core::DisposablePresenter(std::move(bus)), view_(view) {}

void ReconnectionPresenter::Initialize() {
  SubscribeToSignal<core::LostConnectionSignal>([this] {
    lost_connection_ = true;
    view_.ShowDisconnected(core::LocalizationManager::GetTranslation("table/connection_lost"));
  });
  SubscribeToSignal<core::RestoredConnectionSignal>([this] { Restored(); });
  // Leaving the "Game" scene also ends a pending notice. The flag keeps an ordinary scene change,
  // with no connection lost, from announcing a restored one.
  SubscribeToSignal<core::SceneDeactivatedSignal>([this](core::SceneDeactivatedSignal& signal) {
    if (lost_connection_ && signal.SceneName() == "Game") Restored();
  });
}

// The flag is cleared here for both callers, so a scene change after a restored connection does
// not announce it twice.
void ReconnectionPresenter::Restored() {
  lost_connection_ = false;
  view_.ChangeToReconnectedAndThenHide(
      core::LocalizationManager::GetTranslation("table/connection_restored"));
}

PlayerCollectionPresenter::PlayerCollectionPresenter(IPlayersReactive& players,
                                                     views::IOpponentSeatsView& view)
    : players_(players), view_(view) {}

void PlayerCollectionPresenter::Initialize() {
  disposables_.Add(players_.PlayerCountReactive().Value().Subscribe(
      [this](const int& count) { view_.SetCount(count - 1); }));
}

}  // namespace game
