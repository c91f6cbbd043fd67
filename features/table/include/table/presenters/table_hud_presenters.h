#pragma once
// The table's frame: the top bar's variant and target score and its buttons, the
// lost-connection banner, and which opponent seats are shown. Frame loop only; subscriptions
// end with Dispose().

#include <functional>
#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "engine/signal_bus.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/views/table_hud_view.h"

namespace game {

// Where the top bar's buttons go; the installer fires the scoreboard and settings signals and
// the leave-match confirmation.
struct TopBarIntents {
  std::function<void()> scoreboard;
  std::function<void()> settings;
  std::function<void()> home;
};

class GameInfoPresenter final : public core::DisposablePresenter,
                                public views::ITopBarViewDelegate {
 public:
  GameInfoPresenter(const IRoomDataReactive& room, views::ITopBarView& view, TopBarIntents intents);
  void Initialize();
  void Dispose() override;
  void OnScoreboardClicked() override;
  void OnSettingsClicked() override;
  void OnHomeClicked() override;

 private:
  const IRoomDataReactive& room_;
  views::ITopBarView& view_;
  TopBarIntents intents_;
};

// Follows LostConnectionSignal and RestoredConnectionSignal; leaving the scene "Game" while the
// connection is lost counts as restored, so the banner never stays behind.
class ReconnectionPresenter final : public core::DisposablePresenter {
 public:
  ReconnectionPresenter(std::shared_ptr<engine::SignalBus> bus, views::IReconnectionView& view);
  void Initialize();
  bool LostConnection() const { return lost_connection_; }

 private:
  void Restored();

  views::IReconnectionView& view_;
  bool lost_connection_ = false;
};

class PlayerCollectionPresenter final : public core::DisposablePresenter {
 public:
  PlayerCollectionPresenter(IPlayersReactive& players, views::IOpponentSeatsView& view);
  void Initialize();

 private:
  IPlayersReactive& players_;
  views::IOpponentSeatsView& view_;
};

}  // namespace game
