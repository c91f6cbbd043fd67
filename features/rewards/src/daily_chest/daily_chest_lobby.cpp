/*
 * Draws the daily chest's progress in the lobby in two ways. The presenter redraws at once when
 * the model changes, while the command requests fresh information and moves the bar from the last
 * cached score to the new one. They share the model's animating flag: while it is set the
 * presenter leaves the progress alone, and clearing it brings a redraw.
 */
#include "rewards/daily_chest/daily_chest_lobby.h"

#include <exception>

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"

namespace rewards::daily_chest {
namespace {

// The first chest not claimed in this cycle; -1 when there is none.
int FirstUnclaimed(const std::vector<ChestRewardData>& chests) {
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (!chests[i].claimed) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

bool SceneTransitionShown::IsShown(std::string_view scene) const {
  // Without a transition controller no scene counts as shown, so the presenter does not redraw.
  return scenes_ && scenes_->IsActive(scene);
}

void DailyChestLobbyPresenter::Initialize() {
  // The cooldown goes straight to the view, even while the bar is animating.
  subscriptions_.Add(
      model_->CooldownReactive().Changes().Subscribe([this](int s) { view_->SetCooldown(s); }));
  subscriptions_.Add(
      model_->CurrentScoreReactive().Changes().Subscribe([this](int) { UpdatePreset(); }));
  subscriptions_.Add(
      model_->MaxScoreReactive().Changes().Subscribe([this](int) { UpdatePreset(); }));
  subscriptions_.Add(
      model_->ChestsDataUpdated().Subscribe([this](engine::Unit) { UpdatePreset(); }));
  subscriptions_.Add(model_->IsAnimatingReactive().Changes().Subscribe([this](bool animating) {
    // Catches up on changes that were skipped during the animation.
    if (!animating) UpdatePreset();
  }));
}

void DailyChestLobbyPresenter::UpdatePreset() {
  if (model_->IsAnimatingReactive().Get() || !scenes_->IsShown(core::SceneNames::Lobby_Main))
    return;
  if (model_->CooldownReactive().Get() > 0) {
    // A running cooldown outranks the chests: an empty bar, the bronze logo and a disabled chest.
    view_->SetProgress(0, 1);
    view_->SetCooldown(model_->CooldownReactive().Get());
    view_->SetChestLogo(ChestType::Bronze);
    view_->DisableChest();
    return;
  }
  const auto& chests = model_->Chests();
  const int i = FirstUnclaimed(chests);
  if (i < 0) return;
  const ChestRewardData& chest = chests[static_cast<std::size_t>(i)];
  // The position in the list serves as the chest type, so the list must keep the order of
  // ChestType.
  view_->SetChestLogo(static_cast<ChestType>(i));
  // An unlocked chest shows a full bar whatever the score: with a threshold of 100 and a score of
  // 30, it shows 100 of 100 if unlocked and 30 of 100 if not.
  view_->SetProgress(chest.unlocked ? chest.score_to_unlock : model_->CurrentScoreReactive().Get(),
                     chest.score_to_unlock);
}

void UpdateChestProgressCommand::ShowCooldown() {
  view_->SetProgress(0, 1);
  view_->SetChestLogo(ChestType::Bronze);
  view_->SetCooldown(model_->Cooldown());
  view_->DisableChest();
}

void UpdateChestProgressCommand::SetInitialState() {
  if (model_->Cooldown() > 0) {
    ShowCooldown();
    return;
  }
  const int i = FirstUnclaimed(model_->Chests());
  if (i < 0) return;
  view_->SetChestLogo(static_cast<ChestType>(i));
  // Starts from the score the lobby last showed, not the model's, so the animation continues from
  // there.
  view_->SetProgress(scores_->LobbyScore(i),
                     model_->Chests()[static_cast<std::size_t>(i)].score_to_unlock);
}

engine::Task<void> UpdateChestProgressCommand::Animate(engine::CancellationToken token) {
  if (model_->Cooldown() >= 1) {
    ShowCooldown();
    co_return;
  }
  // Looked up again because the request may have replaced the chests since the initial state was
  // drawn.
  const int i = FirstUnclaimed(model_->Chests());
  if (i < 0) co_return;
  // A copy: the model may be replaced while the bar moves.
  const ChestRewardData chest = model_->Chests()[static_cast<std::size_t>(i)];
  const int target = chest.unlocked ? chest.score_to_unlock : model_->CurrentScore();
  view_->SetChestLogo(static_cast<ChestType>(i));
  auto move = view_->InterpolateProgress(scores_->LobbyScore(i), target, chest.score_to_unlock,
                                         std::move(token));
  co_await std::move(move);
  // Cached only once the bar has arrived; a cancelled move keeps the old score, and the next one
  // starts from it.
  scores_->CacheLobbyProgress(target, i);
}

engine::Task<void> UpdateChestProgressCommand::Execute(engine::CancellationToken token) {
  // Raised before the request so that the reply's model updates do not make the presenter jump the
  // bar to its end.
  model_->SetIsAnimating(true);
  std::exception_ptr failure;
  try {
    SetInitialState();
    auto request = request_->Execute(token);
    co_await std::move(request);
    auto animate = Animate(token);
    co_await std::move(animate);
  } catch (const engine::TaskCancelled&) {
  } catch (...) {
    failure = std::current_exception();
  }
  // Lowered on success, cancellation and failure alike, before any rethrow; otherwise the
  // presenter would stay blocked. Cancellation ends quietly, other errors reach the caller.
  model_->SetIsAnimating(false);
  if (failure) std::rethrow_exception(failure);
}

void DailyChestLobbyInstaller::InstallBindings(engine::Container& container) {
  // A scene check bound beforehand is kept.
  if (!container.HasBinding<ISceneShown>()) {
    container.Bind<ISceneShown, SceneTransitionShown>().AsSingle();
  }
  container.BindInterfacesTo<DailyChestLobbyPresenter>().AsSingle();
  container.Bind<lobby::IUpdateChestProgressCommand, UpdateChestProgressCommand>().AsSingle();
}

}  // namespace rewards::daily_chest
