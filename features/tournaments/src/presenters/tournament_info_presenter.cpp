/*
 * Fills the tournament details screen and turns its button presses into signals. Each activation
 * of the scene redraws everything from the selected ongoing tournament, then follows that
 * tournament's selected boost and the state of its boosts. Subscriptions tied to the tournament on
 * show live in shown_ and are replaced at each redraw, while those for the avatar and the
 * connecting flag last as long as the presenter.
 */
#include "tournaments/presenters/tournament_info_presenter.h"

#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "tournaments/presenters/reward_texts.h"
#include "tournaments/signals/tournament_signals.h"

namespace tournaments {

using core::LocalizationManager;

namespace {

std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

// Unlike RewardIconFor, the amount carries no "x" prefix.
views::BetAmount AmountOf(const core::IReward& reward) {
  return {static_cast<int>(reward.RewardType()), reward.Name(), std::to_string(reward.Value())};
}

}  // namespace

TournamentInfoPresenter::TournamentInfoPresenter(
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<views::ITournamentDetailsView> view,
    std::shared_ptr<ITournamentsCollectionReactive> tournaments,
    std::shared_ptr<core::IReactivePlayerGlobalData> player)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      tournaments_(std::move(tournaments)),
      player_(std::move(player)) {}

TournamentInfoPresenter::~TournamentInfoPresenter() {
  Dispose();
}

// The destructor calls this too, so each step has to bear being repeated. The callbacks capture
// this presenter, and both sets of subscriptions must be gone before it is destroyed.
void TournamentInfoPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  shown_.Clear();
  DisposablePresenter::Dispose();
}

void TournamentInfoPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts({T("tournaments/mode"), T("tournaments/players"), T("tournaments/final_score"),
                   T("tournaments/participants"), T("tournaments/prizes"),
                   T("tournaments/my_position"), T("tournaments/no_reward"), T("tournaments/play"),
                   T("tournaments/leaderboard")});
  SubscribeToSignal<core::SceneActivatedSignal>([this](core::SceneActivatedSignal& s) {
    if (s.SceneName() == core::SceneNames::TournamentDetails) Show();
  });
  disposables_.Add(player_->AvatarUrlReactive().Value().Subscribe(
      [this](const std::string& url) { view_->SetMyAvatar(url); }));
  // A play press does not touch the button directly; its requesting look follows this flag in the
  // model.
  disposables_.Add(tournaments_->IsConnectingReactive().Value().Subscribe(
      [this](const bool& connecting) { view_->SetPlayRequesting(connecting); }));
}

void TournamentInfoPresenter::Show() {
  // Dropped before anything else, because these callbacks hold references to boost entries that
  // ClearBoosters is about to remove. It also happens when no tournament is selected, so an old
  // one stops updating the screen.
  shown_.Clear();
  const auto tournament = tournaments_->SelectedOngoingTournamentReactive().Get();
  if (!tournament) return;

  view_->ClearRewardsTable();
  const auto& table = tournament->RewardsTable();
  // Backgrounds follow the row's position in the table, not its Place text: the first three rows
  // get gold, silver and bronze.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const RewardsTableRow& row = table[i];
    view_->AddRewardsRow({row.Place, std::to_string(row.MinScore), RewardIconsFor(row.RowRewards),
                          RankFromIndex(static_cast<int>(i))});
  }
  const PlayerTournamentPosition& position = tournament->PlayerPosition();
  views::RankRewards mine;
  mine.rewards = RewardIconsFor(position.RankRewards);
  // A rank of 0 or below shows "-" for both rank and score, even if a score is present. Rank 4
  // shows as "#4".
  if (position.Rank <= 0) {
    mine.rank = "-";
    mine.score = "-";
  } else {
    mine.rank = "#" + std::to_string(position.Rank);
    mine.score = std::to_string(position.Score);
  }
  view_->SetMyRewards(mine);
  view_->SetDetails({T(tournament->Name()), tournament->GameModeLocalized(),
                     std::to_string(tournament->PlayerCount()),
                     std::to_string(tournament->MaxScore()),
                     std::to_string(tournament->TotalPlayers())});
  // The boost entries are built before the subscription below, whose callback marks one of them as
  // selected.
  FillBoosts(*tournament);
  // The subscription sits on the tournament's own property, so it holds a weak pointer; it does
  // not keep the tournament alive, and a late call after its end does nothing.
  std::weak_ptr<OngoingTournament> weak = tournament;
  shown_.Add(
      tournament->SelectedWinBoostIndexReactive().Value().Subscribe([this, weak](const int& index) {
        if (auto t = weak.lock()) ShowSelectedBoost(*t, index);
      }));
  view_->SetBoostListOpen(false);
}

void TournamentInfoPresenter::FillBoosts(const OngoingTournament& tournament) {
  view_->ClearBoosters();
  const WinBoosts& boosts = tournament.AvailableBoosts();
  if (boosts.empty()) {
    // Nothing to choose and nothing staked: the play button shows its label alone.
    view_->SetBet({});
    view_->SetBoosterValue("");
  }
  for (std::size_t i = 0; i < boosts.size(); ++i) {
    const auto& boost = boosts[i];
    // Null boosts are skipped without renumbering: in a list of boost, null, boost, a click on the
    // last one sends index 2, which is what the model expects.
    if (!boost) continue;
    std::string description = MultiplierText(boost->Multiplier());
    // The free label goes by position, not by the bet, so the server order of boosts decides who
    // gets it.
    if (i == 0) description += "\n" + T("free_boost");
    const int index = static_cast<int>(i);
    views::IBoostEntry& entry = view_->AddBooster(description, [this, index] {
      signal_bus_->Fire(BoostItemClickedSignal{index});
      view_->SetBoostListOpen(false);
    });
    // For a boost paid with an ad the video icon stays until the ad has been watched. The
    // callbacks keep a reference to the entry, which must stay valid until shown_ is cleared.
    if (boost->DoesBetRequireAd()) {
      shown_.Add(player_->WatchedAdForTournamentBoostReactive().Value().Subscribe(
          [&entry](const bool& watched) { entry.SetVideoIconShown(!watched); }));
    } else {
      entry.SetVideoIconShown(false);
    }
    shown_.Add(boost->IsWaitingReactive().Value().Subscribe(
        [&entry](const bool& waiting) { entry.SetWaiting(waiting); }));
  }
}

void TournamentInfoPresenter::ShowSelectedBoost(const OngoingTournament& tournament, int index) {
  const WinBoosts& boosts = tournament.AvailableBoosts();
  // An index outside the list or a null boost leaves the previous bet and selection on screen.
  if (index < 0 || static_cast<std::size_t>(index) >= boosts.size() || !boosts[index]) return;
  const WinBoost& boost = *boosts[static_cast<std::size_t>(index)];
  // These raw pointers are borrowed from the boost, which the caller's locked tournament keeps
  // alive during this call.
  std::vector<const core::IReward*> stake;
  for (const auto& reward : boost.Bet())
    if (reward && reward->RewardType() != core::RewardType::RewardedAd)
      stake.push_back(reward.get());
  views::BetData bet;
  // Ads do not count as a stake. A bet of an ad and 5 tickets shows "5" as the main amount and
  // nothing beside it; an ad alone shows the free play text. From a third stake on, entries are
  // not displayed.
  if (stake.empty()) bet.text = T("free_play_button");
  if (!stake.empty()) bet.main = AmountOf(*stake[0]);
  if (stake.size() >= 2) bet.additional = AmountOf(*stake[1]);
  view_->SetBet(bet);
  view_->SetSelectedBooster(index);
  view_->SetBoosterValue(MultiplierText(boost.Multiplier()));
}

// The on-screen back button sends the hardware key's signal, so both reach the same command.
void TournamentInfoPresenter::OnBackPressed() {
  auto press = core::HardwareBackPressSignal::Instance();
  signal_bus_->Fire(press);
}

void TournamentInfoPresenter::OnPlayPressed() {
  signal_bus_->Fire(PlayClickedSignal{});
}

void TournamentInfoPresenter::OnLeaderboardPressed() {
  signal_bus_->Fire(LeaderboardClickedSignal{});
}

}  // namespace tournaments
