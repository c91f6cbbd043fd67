#pragma once
// The details screen's presenter: on every showing of "Tournaments Info" it rebuilds the screen
// from the selected ongoing tournament (the prize table, the player's standing, the settings,
// the boost list) and follows that tournament's selected boost (the stake on the play button,
// the selected entry, the boost button's value); the list starts folded. The player's avatar
// and the room-request flag follow the models for the scene's life. Presses go out as a new
// back press, PlayClickedSignal, LeaderboardClickedSignal and BoostItemClickedSignal. Frame
// loop only.

#include <memory>
#include <tuple>

#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "tournaments/model/tournaments_collection.h"
#include "tournaments/views/tournament_details_view.h"

namespace tournaments {

class TournamentInfoPresenter final : public core::DisposablePresenter,
                                      public engine::IInitializable,
                                      public views::ITournamentDetailsDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::ITournamentDetailsView,
                                ITournamentsCollectionReactive, core::IReactivePlayerGlobalData>;
  TournamentInfoPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                          std::shared_ptr<views::ITournamentDetailsView> view,
                          std::shared_ptr<ITournamentsCollectionReactive> tournaments,
                          std::shared_ptr<core::IReactivePlayerGlobalData> player);
  ~TournamentInfoPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnBackPressed() override;
  void OnPlayPressed() override;
  void OnLeaderboardPressed() override;

 private:
  void Show();
  void FillBoosts(const OngoingTournament& tournament);
  void ShowSelectedBoost(const OngoingTournament& tournament, int index);

  std::shared_ptr<views::ITournamentDetailsView> view_;
  std::shared_ptr<ITournamentsCollectionReactive> tournaments_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  // What belongs to the tournament now shown; emptied at each showing.
  engine::CompositeDisposable shown_;
};

}  // namespace tournaments
