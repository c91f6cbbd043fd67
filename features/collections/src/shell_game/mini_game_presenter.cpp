/*
 * Connects the mini game's model to its view in both directions. Initialize draws what the model
 * already holds and subscribes to later changes, while the delegate methods turn presses and
 * finished animations into signals on the bus. The presenter changes no game state itself: the
 * commands bound to those signals do, and the new state comes back through the subscriptions. It
 * also passes the view's pending loads to the watcher that waits for them.
 */
#include "collections/shell_game/mini_game_presenter.h"

#include <array>

#include "collections/shell_game/shell_game_signals.h"
#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"

namespace collections {

views::PrizeViewData PrizeOf(const core::Reward& reward) {
  // Coins and tickets are marked as currency for the view; other reward types are not.
  const bool currency = reward.RewardType() == core::RewardType::Coins ||
                        reward.RewardType() == core::RewardType::Tickets;
  return {static_cast<int>(reward.RewardType()), reward.Name(), reward.Value(), currency};
}

namespace {

views::PrizeList PrizesOf(const std::vector<core::Reward>& rewards) {
  views::PrizeList prizes;
  prizes.reserve(rewards.size());
  for (const core::Reward& reward : rewards) prizes.push_back(PrizeOf(reward));
  return prizes;
}

}  // namespace

RewardMiniGamePresenter::RewardMiniGamePresenter(std::shared_ptr<engine::SignalBus> bus,
                                                 std::shared_ptr<views::IMiniGameView> view,
                                                 std::shared_ptr<RewardsMiniGame> game,
                                                 std::shared_ptr<ResourceLoadingWatcher> watcher)
    : DisposablePresenter(std::move(bus)),
      view_(std::move(view)),
      game_(std::move(game)),
      watcher_(std::move(watcher)) {}

RewardMiniGamePresenter::~RewardMiniGamePresenter() {
  // The view is shared and can outlive the presenter, so the raw pointer given to it in Initialize
  // has to be taken back.
  view_->SetDelegate(nullptr);
}

void RewardMiniGamePresenter::Initialize() {
  view_->SetDelegate(this);
  watcher_->SetBoxArtLoad(view_->BoxArtLoad());

  auto& drop = game_->HighestPossibleDrop();
  disposables_.Add(
      drop.ObserveReset().Subscribe([this](const auto&) { view_->ClearHighestDrop(); }));
  disposables_.Add(drop.ObserveAdd().Subscribe(
      [this](const auto& added) { view_->AddHighestDrop(PrizeOf(added.value)); }));
  // Brings the view up to date with rewards that arrived before this call; the two subscriptions
  // above take care of later ones. Clearing first avoids showing a reward twice.
  view_->ClearHighestDrop();
  for (const core::Reward& reward : drop.Items()) view_->AddHighestDrop(PrizeOf(reward));

  // The boxes fill once a reply's third shell arrives; a new reply clears the shells first.
  auto& shells = game_->Shells();
  disposables_.Add(shells.ObserveReset().Subscribe([this](const auto&) { boxes_filled_ = false; }));
  disposables_.Add(shells.ObserveAdd().Subscribe([this](const auto&) { FillBoxesWhenThree(); }));
  // The three shells may already be in the model, in which case no further add would trigger the
  // fill.
  FillBoxesWhenThree();

  disposables_.Add(game_->CurrentBoxPreviewAddress().Value().Subscribe(
      [this](const std::string& address) { view_->SetLeftGift(address); }));
  disposables_.Add(game_->NextBoxPreviewAddress().Value().Subscribe(
      [this](const std::string& address) { view_->SetRightGift(address); }));
  disposables_.Add(game_->LevelReactive().Value().Subscribe([this](int level) {
    view_->SetLevelText(core::LocalizationManager::GetTranslation("level") + " " +
                        std::to_string(level));
    // Level 0 keeps the bottom panel hidden; it appears from level 1 on.
    view_->SetBottomPanelShown(level > 0);
  }));
  disposables_.Add(game_->StateReactive().Value().Subscribe(
      [this](MiniGameState state) { view_->SetState(state); }));
  disposables_.Add(game_->BoxDataAddress().Value().Subscribe(
      [this](const std::string& address) { view_->SetBoxArt(address); }));
  // Ignores its argument and reads both numbers from the game, so that a change of either one
  // redraws the pair.
  const auto stars = [this](int) {
    view_->SetStarsProgress(game_->CurrentStars(), game_->RequiredStars());
  };
  disposables_.Add(game_->CurrentStarsReactive().Changes().Subscribe(stars));
  disposables_.Add(game_->RequiredStarsReactive().Changes().Subscribe(stars));
  stars(0);
  disposables_.Add(
      game_->SelectedShellRewards().Subscribe([this](const std::vector<core::Reward>& rewards) {
        // The index is the box the player pressed, while the rewards come from the winning shell.
        // It is read from the game at this moment, so it has to be stored before the rewards are
        // published, as OnBoxSelectedSequence does.
        const int index = game_->SelectedRewardIndex();
        view_->SetRewardByIndex(index, PrizesOf(rewards));
        view_->SelectReward(index);
      }));
}

void RewardMiniGamePresenter::Dispose() {
  DisposablePresenter::Dispose();
}

void RewardMiniGamePresenter::FillBoxesWhenThree() {
  const auto& shells = game_->Shells();
  // The first and second shells return here and the third fills the boxes. A fourth would find the
  // flag set and change nothing; the flag drops again when the shells are reset.
  if (boxes_filled_ || shells.Count() < 3) return;
  boxes_filled_ = true;
  std::array<views::PrizeList, 3> lists;
  for (std::size_t i = 0; i < lists.size(); ++i) lists[i] = PrizesOf(shells[i].rewards);
  view_->SetRewards(lists);
  // The loaders are fetched after SetRewards has given the view its lists, and the watcher then
  // waits for them along with the box art.
  watcher_->SetBoxContentLoaders(view_->BoxContentLoads());
}

// Reports the end of a state's animation as a signal, which the installer routes to the command
// for the next state: ReadyToShuffle leads to Shuffling, Shuffling to ReadyToPick, and Picking to
// Finish and an attempt to leave. The remaining states end without a signal.
void RewardMiniGamePresenter::OnStateFinished(MiniGameState state) {
  switch (state) {
    case MiniGameState::ReadyToShuffle:
      signal_bus_->Fire(RewardPlacementEndedSignal{});
      break;
    case MiniGameState::Shuffling:
      signal_bus_->Fire(ShufflingEndedSignal{});
      break;
    case MiniGameState::Picking:
      signal_bus_->Fire(ReadyToLeaveAfterClaimingSignal{});
      break;
    default:
      break;
  }
}

void RewardMiniGamePresenter::OnBoxPressed(int index) {
  signal_bus_->Fire(BoxClickedSignal{index});
}

void RewardMiniGamePresenter::OnBackPressed() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

}  // namespace collections
