/*
 * Keeps three sections of a tournaments screen in step with three observable lists. Initialize
 * draws what each list already holds and subscribes to its changes, so later events add cards,
 * empty a section or rebuild it. Per-card timers and subscriptions live in containers owned by the
 * presenter, while the cards belong to the view and are held by plain reference. A container
 * therefore has to be emptied before the view clears the matching section. Presses leave as
 * signals on the bus, and those from cards carry a list index.
 */
#include "tournaments/presenters/tournaments_collection_presenter.h"

#include <chrono>
#include <string>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"
#include "core/utils/timer_text.h"
#include "tournaments/signals/tournament_signals.h"

namespace tournaments {

using core::LocalizationManager;
using views::Section;

namespace {

std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

// A translation that does not accept the single argument is returned unformatted, so the card
// still shows some text.
std::string PlaceText(int place) {
  const std::string format = T("tourn_place");
  const std::string args[] = {std::to_string(place)};
  return core::TryFormatComposite(format, args).value_or(format);
}

}  // namespace

TournamentsCollectionPresenter::TournamentsCollectionPresenter(
    std::shared_ptr<engine::SignalBus> signal_bus, std::shared_ptr<views::ITournamentsView> view,
    std::shared_ptr<ITournamentsCollectionReactive> tournaments,
    std::shared_ptr<engine::FrameLoop> loop)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      tournaments_(std::move(tournaments)),
      loop_(std::move(loop)) {}

// Dispose runs here even when the owner has already called it, so its steps have to tolerate
// repetition.
TournamentsCollectionPresenter::~TournamentsCollectionPresenter() {
  Dispose();
}

// The delegate is detached first, so the view can no longer call back while the card holders are
// being dropped. The sections in the view are not cleared here.
void TournamentsCollectionPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  ongoing_.clear();
  upcoming_.clear();
  ended_.clear();
  DisposablePresenter::Dispose();
}

template <class T>
void TournamentsCollectionPresenter::ShowSectionWhileFilled(const ReadOnlyRecords<T>& list,
                                                            Section section) {
  // Starts empty, which equals neither true nor false, so the first count is passed on even when
  // it is 0. It sits behind a shared pointer so that copies of the callback compare against the
  // same last state.
  auto shown = std::make_shared<std::optional<bool>>();
  disposables_.Add(
      list.ObserveCountChanged(true).Subscribe([this, shown, section](const std::size_t& count) {
        const bool filled = count > 0;
        // Counts 0, 1, 2, 0 give hide, show, nothing, hide: the step from 1 to 2 keeps the section
        // filled and the view is not called.
        if (*shown == filled) return;
        *shown = filled;
        view_->SetSectionVisible(section, filled);
      }));
}

// Meant to run once per presenter: a second call would subscribe again and append a second set of
// cards.
void TournamentsCollectionPresenter::Initialize() {
  view_->SetTexts({T("tournaments/title"), T("tournaments/current"), T("tournaments/upcoming"),
                   T("tournaments/ended"), T("tournaments/show_more")});

  const auto& ended = tournaments_->EndedTournamentsReactive();
  disposables_.Add(ended.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<EndedTournament>>& e) {
        AddEnded(e.index, e.value);
        // The collapse is applied again after an addition because the new card changes how many
        // there are.
        view_->HideExcessEndedTournaments(kCollapseEndedFrom);
      }));
  disposables_.Add(ended.ObserveReset().Subscribe(
      [this](const engine::Unit&) { Clear(Section::Past, ended_); }));
  // A removal shifts the entries behind it, but card buttons keep the index they were built with.
  // With cards 0, 1 and 2, removing 0 moves the second tournament to 0 while its button would
  // still send 1, so the section is rebuilt.
  disposables_.Add(ended.ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<std::shared_ptr<EndedTournament>>&) {
        RebuildEnded();
      }));
  // Entries present before the subscription are drawn by hand, with one collapse after the loop
  // instead of one per card.
  for (std::size_t i = 0; i < ended.Count(); ++i) AddEnded(i, ended[i]);
  view_->HideExcessEndedTournaments(kCollapseEndedFrom);
  ShowSectionWhileFilled(ended, Section::Past);

  const auto& ongoing = tournaments_->OngoingTournamentsReactive();
  disposables_.Add(ongoing.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<OngoingTournament>>& e) {
        AddOngoing(e.index, e.value);
      }));
  disposables_.Add(ongoing.ObserveReset().Subscribe(
      [this](const engine::Unit&) { Clear(Section::Current, ongoing_); }));
  for (std::size_t i = 0; i < ongoing.Count(); ++i) AddOngoing(i, ongoing[i]);
  ShowSectionWhileFilled(ongoing, Section::Current);

  const auto& upcoming = tournaments_->UpcomingTournamentsReactive();
  // Upcoming cards send no signal, so the event's index is not needed.
  disposables_.Add(upcoming.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<UpcomingTournament>>& e) {
        AddUpcoming(*e.value);
      }));
  disposables_.Add(upcoming.ObserveReset().Subscribe(
      [this](const engine::Unit&) { Clear(Section::Future, upcoming_); }));
  for (const auto& tournament : upcoming) AddUpcoming(*tournament);
  ShowSectionWhileFilled(upcoming, Section::Future);

  // Set last, so the view's presses start to arrive once the sections are filled and the
  // subscriptions exist.
  view_->SetDelegate(this);
}

// The screen's own back button goes out as the hardware back signal, so one handler can serve
// both.
void TournamentsCollectionPresenter::OnBackPressed() {
  auto press = core::HardwareBackPressSignal::Instance();
  signal_bus_->Fire(press);
}

void TournamentsCollectionPresenter::OnInfoPressed() {
  signal_bus_->Fire(ShowTournamentsInfoSignal{});
}

// Builds the holder that keeps a card's timer running. The callback refers to the card directly,
// so the returned holder must be destroyed before the view takes the card back.
std::unique_ptr<TournamentsCollectionPresenter::Card> TournamentsCollectionPresenter::Countdown(
    views::ITournamentCard& card, int seconds) {
  auto shown = std::make_unique<Card>();
  shown->timer = std::make_unique<core::AutoStartingTimer>(*loop_);
  // Set before subscribing, so no text is made from a timer that has not been given its time.
  shown->timer->SetTimeLeft(seconds);
  shown->subscriptions.Add(
      shown->timer->TimeLeftReactive().Value().Subscribe([&card](const int& left) {
        card.SetTimerText(core::utils::TimerTextFormatter(std::chrono::seconds(left)));
      }));
  return shown;
}

void TournamentsCollectionPresenter::AddOngoing(
    std::size_t index, const std::shared_ptr<OngoingTournament>& tournament) {
  views::CardData data{Section::Current,
                       T(tournament->Name()),
                       tournament->IconAddress(),
                       T("tournaments/ends_in"),
                       "",
                       T("tournaments/details")};
  // Captured by value: the signal names the position the tournament had when its card was made.
  const int at = static_cast<int>(index);
  auto& card = view_->AddCard(data, [this, at] { signal_bus_->Fire(DetailsClickSignal{at}); });
  ongoing_.push_back(Countdown(card, tournament->TimeLeft()));
}

void TournamentsCollectionPresenter::AddUpcoming(const UpcomingTournament& tournament) {
  views::CardData data{Section::Future,
                       T(tournament.Name),
                       tournament.IconAddress,
                       T("tournaments/starts_in"),
                       "",
                       ""};
  // The empty callback goes with the empty button text above: there is nothing to press on an
  // upcoming card.
  auto& card = view_->AddCard(data, {});
  upcoming_.push_back(Countdown(card, tournament.Countdown));
}

void TournamentsCollectionPresenter::AddEnded(std::size_t index,
                                              const std::shared_ptr<EndedTournament>& tournament) {
  views::CardData data{Section::Past,
                       T(tournament->Name()),
                       tournament->IconAddress(),
                       "",
                       PlaceText(tournament->PlayerRank()),
                       T("tournaments/get_prize")};
  const int at = static_cast<int>(index);
  auto& card = view_->AddCard(data, [this, at] { signal_bus_->Fire(GetRewardClickSignal{at}); });
  // An ended card has no countdown, so its holder carries just the subscription that shows a claim
  // in progress.
  auto shown = std::make_unique<Card>();
  shown->subscriptions.Add(tournament->IsClaimingInProgressReactive().Value().Subscribe(
      [&card](const bool& claiming) { card.SetRequesting(claiming); }));
  ended_.push_back(std::move(shown));
}

// Draws the cards anew from the current list, which gives the buttons fresh indices. Section
// visibility is left to the count subscription made in Initialize.
void TournamentsCollectionPresenter::RebuildEnded() {
  Clear(Section::Past, ended_);
  const auto& ended = tournaments_->EndedTournamentsReactive();
  for (std::size_t i = 0; i < ended.Count(); ++i) AddEnded(i, ended[i]);
  view_->HideExcessEndedTournaments(kCollapseEndedFrom);
}

// Section and container must belong together; a mismatched pair would leave live timers writing to
// cards the view has already taken back.
void TournamentsCollectionPresenter::Clear(Section section, Cards& cards) {
  cards.clear();  // the subscriptions first: the cards go back to the pool next
  view_->ClearSection(section);
}

}  // namespace tournaments
