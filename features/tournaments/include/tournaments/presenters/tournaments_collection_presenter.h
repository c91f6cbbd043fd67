#pragma once
// The tournaments list's presenter: one card per tournament of the model's three lists, each
// section shown while its list holds one or more, the ended cards folded behind "show more"
// from the second one on, a countdown per ongoing and upcoming card, and each ended card's
// prize button spinning while its claim is under way. Frame loop only.
//
// The lists change by reset and addition; a removal from the ended list (a claimed prize)
// rebuilds the ended cards, so each card's index stays its record's place in the list. The
// presses go out as DetailsClickSignal, GetRewardClickSignal, ShowTournamentsInfoSignal and a
// new back press.

#include <memory>
#include <tuple>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "core/timers/auto_starting_timer.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "tournaments/model/tournaments_collection.h"
#include "tournaments/views/tournaments_view.h"

namespace tournaments {

class TournamentsCollectionPresenter final : public core::DisposablePresenter,
                                             public engine::IInitializable,
                                             public views::ITournamentsViewDelegate {
 public:
  // Ended cards from this position on are folded away.
  static constexpr int kCollapseEndedFrom = 1;

  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::ITournamentsView,
                                ITournamentsCollectionReactive, engine::FrameLoop>;
  TournamentsCollectionPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<views::ITournamentsView> view,
                                 std::shared_ptr<ITournamentsCollectionReactive> tournaments,
                                 std::shared_ptr<engine::FrameLoop> loop);
  ~TournamentsCollectionPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnBackPressed() override;
  void OnInfoPressed() override;

 private:
  // A shown card with its countdown and the subscriptions that feed it.
  struct Card {
    std::unique_ptr<core::AutoStartingTimer> timer;
    engine::CompositeDisposable subscriptions;
  };
  using Cards = std::vector<std::unique_ptr<Card>>;

  void AddOngoing(std::size_t index, const std::shared_ptr<OngoingTournament>& tournament);
  void AddUpcoming(const UpcomingTournament& tournament);
  void AddEnded(std::size_t index, const std::shared_ptr<EndedTournament>& tournament);
  void RebuildEnded();
  void Clear(views::Section section, Cards& cards);
  // The card's time text from `seconds` on, once a second.
  std::unique_ptr<Card> Countdown(views::ITournamentCard& card, int seconds);
  template <class T>
  void ShowSectionWhileFilled(const ReadOnlyRecords<T>& list, views::Section section);

  std::shared_ptr<views::ITournamentsView> view_;
  std::shared_ptr<ITournamentsCollectionReactive> tournaments_;
  std::shared_ptr<engine::FrameLoop> loop_;
  Cards ongoing_;
  Cards upcoming_;
  Cards ended_;
};

}  // namespace tournaments
