/*
 * Drives two popups, the leaderboard and the end-of-tournament reward claim. The leaderboard
 * presenter follows its model row by row as replies fill it, while the claim presenter redraws
 * everything at once from the selected ended tournament. Both turn button presses into signals and
 * leave the actual work to the commands bound to them.
 */
#include "tournaments/presenters/tournament_popup_presenters.h"

#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "tournaments/presenters/reward_texts.h"
#include "tournaments/signals/tournament_signals.h"

namespace tournaments {

namespace {

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

}  // namespace

TournamentLeaderboardPresenter::TournamentLeaderboardPresenter(
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<views::ITournamentLeaderboardView> view,
    std::shared_ptr<TournamentLeaderboard> model)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      model_(std::move(model)) {}

TournamentLeaderboardPresenter::~TournamentLeaderboardPresenter() {
  Dispose();
}

// The destructor calls this too, so each step has to bear being repeated. The view must let go of
// its delegate before this presenter is destroyed.
void TournamentLeaderboardPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

views::LeaderboardRow TournamentLeaderboardPresenter::RowFor(
    const ITournamentLeaderboardItem& item) {
  views::LeaderboardRow row;
  // Places 1 to 3 map to index 0 to 2, and place 4 and beyond share index 3.
  const int place = item.Place();
  // A place below 1 is not expected; it reads "-" on the plain background.
  row.place_index = place >= 1 && place <= 3 ? place - 1 : 3;
  row.place = place >= 1 ? std::to_string(place) : "-";
  row.name = item.Username();
  row.score = LeaderboardScoreText(item.Score());
  row.avatar_url = item.Avatar();
  return row;
}

void TournamentLeaderboardPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTitle(T("tournaments/leaderboard"));
  // Only rows added from now on are drawn, so the leaderboard has to be filled after
  // initialisation. Null items are skipped.
  disposables_.Add(model_->ReactiveItems().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<ITournamentLeaderboardItem>>& e) {
        if (e.value) view_->AddItem(RowFor(*e.value));
      }));
  // A reset empties the view, so a refilled leaderboard does not append to the old rows.
  disposables_.Add(model_->ReactiveItems().ObserveReset().Subscribe(
      [this](const engine::Unit&) { view_->ClearItems(); }));
}

void TournamentLeaderboardPresenter::OnBackPressed() {
  auto press = core::HardwareBackPressSignal::Instance();
  signal_bus_->Fire(press);
}

TournamentClaimRewardPresenter::TournamentClaimRewardPresenter(
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<views::ITournamentEndPopupView> view,
    std::shared_ptr<ITournamentsCollectionReactive> tournaments)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      tournaments_(std::move(tournaments)) {}

TournamentClaimRewardPresenter::~TournamentClaimRewardPresenter() {
  Dispose();
}

// Same duties as in the leaderboard presenter: detach the view first, then drop the signal
// subscriptions that capture this object.
void TournamentClaimRewardPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

void TournamentClaimRewardPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts({T("tournaments/end_title"), T("tournaments/your_result"),
                   T("tournaments/no_reward"), T("tournaments/claim")});
  view_->SetSwitcherActive(false);
  // Redraws when the popup is asked to activate; signals for other scenes are ignored.
  SubscribeToSignal<core::ActivateSceneSignal>([this](core::ActivateSceneSignal& s) {
    if (s.SceneName() == core::SceneNames::Popup_TournamentClaimReward) Synchronise();
  });
  // Without this direct call the popup would stay blank until the next activation signal arrives.
  Synchronise();
}

void TournamentClaimRewardPresenter::Synchronise() {
  // Done before the null check, so the claim button leaves its requesting state even when no ended
  // tournament is selected.
  view_->SetClaimRequesting(false);
  const auto tournament = tournaments_->SelectedEndedTournamentReactive().Get();
  if (!tournament) return;
  view_->SetTournamentName(T(tournament->Name()));
  // The view gets three slots whatever the number of winners. With two winners the third stays
  // empty, and a null winner leaves a gap instead of moving the others up.
  std::array<views::LeaderSlot, 3> leaders{};
  if (const auto& winners = tournament->Winners()) {
    for (std::size_t i = 0; i < leaders.size() && i < winners->size(); ++i) {
      const auto& winner = (*winners)[i];
      if (!winner) continue;
      leaders[i] = {winner->Username(), LeaderboardScoreText(winner->Score()), winner->Avatar()};
    }
  }
  view_->SetLeaders(leaders);
  views::RankRewards mine;
  // Rank and score are shown as plain numbers, without the "#" or "-" used on the details screen.
  mine.rank = std::to_string(tournament->PlayerRank());
  mine.score = std::to_string(tournament->PlayerScore());
  if (const auto& rewards = tournament->PlayerRewards()) mine.rewards = RewardIconsFor(*rewards);
  view_->SetMyRankAndRewards(mine);
}

void TournamentClaimRewardPresenter::OnClaimPressed() {
  signal_bus_->Fire(ClaimRewardsPopupSignal{});
}

// The popup's back button has its own signal, separate from the hardware key; the installer binds
// both to the same closing chain.
void TournamentClaimRewardPresenter::OnBackPressed() {
  signal_bus_->Fire(CloseRewardsPopupSignal{});
}

}  // namespace tournaments
