#pragma once
// The presenters of the two tournament popups. Frame loop only.
//
// TournamentLeaderboardPresenter mirrors the leaderboard model into rows in the order the model
// receives its items (medals and backgrounds by place; a place below 1 shows "-" and the plain
// background) and clears them when the model is reset; its back button fires a new back press.
//
// TournamentClaimRewardPresenter fills the end popup from the selected ended tournament now and
// every time the popup is asked to show: an idle claim button, the first three winners as gold,
// silver and bronze (missing ones empty with score 0), the player's rank, score and rewards. Its
// buttons fire ClaimRewardsPopupSignal and CloseRewardsPopupSignal.

#include <memory>
#include <tuple>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "tournaments/model/tournaments_collection.h"
#include "tournaments/views/tournament_popups_view.h"

namespace tournaments {

class TournamentLeaderboardPresenter final : public core::DisposablePresenter,
                                             public engine::IInitializable,
                                             public views::ILeaderboardDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject =
      engine::Inject<engine::SignalBus, views::ITournamentLeaderboardView, TournamentLeaderboard>;
  TournamentLeaderboardPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<views::ITournamentLeaderboardView> view,
                                 std::shared_ptr<TournamentLeaderboard> model);
  ~TournamentLeaderboardPresenter() override;
  void Initialize() override;
  void Dispose() override;
  void OnBackPressed() override;

  // The row of one leaderboard item.
  static views::LeaderboardRow RowFor(const ITournamentLeaderboardItem& item);

 private:
  std::shared_ptr<views::ITournamentLeaderboardView> view_;
  std::shared_ptr<TournamentLeaderboard> model_;
};

class TournamentClaimRewardPresenter final : public core::DisposablePresenter,
                                             public engine::IInitializable,
                                             public views::IEndPopupDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::ITournamentEndPopupView,
                                ITournamentsCollectionReactive>;
  TournamentClaimRewardPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<views::ITournamentEndPopupView> view,
                                 std::shared_ptr<ITournamentsCollectionReactive> tournaments);
  ~TournamentClaimRewardPresenter() override;
  void Initialize() override;
  void Dispose() override;
  void OnClaimPressed() override;
  void OnBackPressed() override;

 private:
  void Synchronise();

  std::shared_ptr<views::ITournamentEndPopupView> view_;
  std::shared_ptr<ITournamentsCollectionReactive> tournaments_;
};

}  // namespace tournaments
