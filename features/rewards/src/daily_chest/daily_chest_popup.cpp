/*
 * Runs the daily-chest popup from loading its scene to unloading it. ShowDailyChestPopupCommand
 * loads the scene and awaits the chain that the provider hands out; the chain requests the chest
 * info, activates the scene, plays the progress and then serves presses until a close. Presses
 * travel through one shared action source, which the presenter completes and the chain arms again
 * for each round. While the model's animating flag is set, UpdatePreset leaves the bar to the
 * running animation and catches up when the flag falls.
 */
#include "rewards/daily_chest/daily_chest_popup.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/composition/container_extensions.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "engine/log.h"
#include "engine/task_delays.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/wait_for_network_event.h"

namespace rewards::daily_chest {
namespace {

const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel("daily_chest");
  return log;
}

const std::string kScene(core::SceneNames::PopupDailyChest);

}  // namespace

// Rows keep the order of the chests, so a row number is also the chest index that a claim or hint
// press later carries.
void DailyChestView::SetupChests(const std::vector<ChestRewardData>& chests) {
  const std::string points =
      core::LocalizationManager::GetTranslation("daily_chest/daily_chest_score");
  std::vector<views::ChestRowViewData> rows;
  for (const ChestRewardData& chest : chests) {
    rows.push_back({std::to_string(chest.score_to_unlock) + " " + points, chest.claimed});
  }
  widget_.SetRows(rows);
}

// Works as a toggle: a second press on the row whose hint is open hides it, and a press on another
// row shows that row's lines instead.
void DailyChestView::ShowChestRewardsInfo(int chest, const std::vector<core::Reward>& rewards) {
  if (widget_.HintRow() == chest) {
    widget_.HideHint();
    return;
  }
  std::vector<views::ChestHintLine> lines;
  for (const core::Reward& reward : rewards) {
    lines.push_back({static_cast<int>(reward.RewardType()), reward.Name(),
                     "x" + std::to_string(reward.Value())});
  }
  widget_.ShowHint(chest, lines);
}

// Gives true only after an accepted claim reply and the chest-opening event have both come. A
// refusal returns before the second wait, so the caller does not sit waiting for an opening.
engine::Task<bool> ClaimDailyChestRewardCommand::Exchange(int chest,
                                                          engine::CancellationToken token) {
  const core::ResponseKey claim_key = core::ResponseKey::ClaimDailyChestReward();
  // Both waits listen before anything is sent.
  core::WaitForNetworkEvent opened_wait(events_, core::ResponseKey::OpenChest());
  auto opened = opened_wait.Execute(token);
  core::WaitForNetworkEvent claimed_wait(events_, claim_key);
  auto claimed = claimed_wait.Execute(token);
  sender_->OpCustomCommand(core::MasterCode::ClaimDailyChestReward,
                           core::NetworkRequestFactory::ClaimDailyChestReward(chest));
  // Marks the claim as pending on the row; Execute takes the mark off again on every outcome.
  view_->SetClaimChestButtonState(chest, true);
  co_await std::move(claimed);
  const auto reply = responses_->GetEventResponse(claim_key);
  if (!reply || !reply->IsSuccessful()) co_return false;
  // A reply whose body cannot be read as an acceptance counts as a refusal.
  if (!protocol::ReadClaimAccepted(reply->Value().get()).value_or(false)) co_return false;
  co_await std::move(opened);
  co_return true;
}

// Turns timeout, cancellation and failure all into false, so callers need only the result and
// never see an exception from the exchange itself.
engine::Task<bool> ClaimDailyChestRewardCommand::Execute(int chest,
                                                         engine::CancellationToken token) {
  auto linked = engine::CancellationSource::CreateLinked({token});
  bool accepted = false;
  try {
    auto exchange = Exchange(chest, linked.Token());
    accepted = co_await engine::WithTimeout(*loop_, std::move(exchange), timings_->reply_timeout);
  } catch (const engine::TaskTimedOut&) {
    Log().Info("The claim of chest {} had no answer in time", chest);
  } catch (const engine::TaskCancelled&) {
  } catch (const std::exception& error) {
    Log().Error("The claim of chest {} failed: {}", chest, error.what());
  }
  // The timeout ends only this method's wait. Cancelling the linked source also releases network
  // waits still listening on its token, and leaves the caller's own token alone.
  linked.Cancel();
  view_->SetClaimChestButtonState(chest, false);
  co_return accepted;
}

// Walks the chests in order, skipping claimed ones, and stops at the first locked chest or failed
// claim. With thresholds 10 and 30, a score of 20, and only chest 0 unlocked, the bar fills to
// 10/10, chest 0 is claimed and opened, the logo swipes to chest 1, and the bar then moves to
// 20/30.
engine::Task<void> UpdateProgressCommand::Run(std::shared_ptr<IDailyChestProgressView> view,
                                              engine::CancellationToken token) {
  snapshot_ = model_->Chests();
  // The loop keeps a reference into this local copy across its awaits, so the list must not be one
  // that a model update can replace meanwhile.
  const std::vector<ChestRewardData> chests = snapshot_;
  const int count = static_cast<int>(chests.size());
  for (int i = 0; i < count; ++i) {
    const ChestRewardData& chest = chests[static_cast<std::size_t>(i)];
    if (chest.claimed) continue;
    view->SetChestLogo(static_cast<ChestType>(i));
    if (!chest.unlocked) {
      // Read once, so the score that is animated is also the one cached, even if the model changes
      // during the animation.
      const int score = model_->CurrentScore();
      auto move =
          view->InterpolateProgress(scores_->PopupScore(i), score, chest.score_to_unlock, token);
      co_await std::move(move);
      // Reached only when the animation ended normally; a cancelled one keeps the old cached
      // score, and the next run starts from there.
      scores_->CachePopupProgress(score, i);
      co_return;
    }
    auto fill = view->InterpolateProgress(scores_->PopupScore(i), chest.score_to_unlock,
                                          chest.score_to_unlock, token);
    co_await std::move(fill);
    const int cooldown = model_->Cooldown();
    auto claim = claim_->Execute(i, token);
    const bool claimed = co_await std::move(claim);
    // Leaves without caching, so the next run plays this chest's fill again.
    if (!claimed) co_return;
    auto opening = show_opening_->Execute(token);
    co_await std::move(opening);
    // After the last chest there is none to swipe to, so the bar goes back to zero against the
    // first threshold and the cooldown is shown.
    if (i == count - 1) {
      view->SetProgress(0, chests[0].score_to_unlock);
      view->SetCooldown(cooldown);
    } else {
      view->SetProgress(0, chests[static_cast<std::size_t>(i + 1)].score_to_unlock);
      auto swipe = view->SwipeChest(static_cast<ChestType>(i + 1), token);
      co_await std::move(swipe);
    }
    scores_->CachePopupProgress(chest.score_to_unlock, i);
  }
}

// Cancellation ends the progress quietly and the chain goes on after it; other exceptions pass
// through to the chain.
engine::Task<void> UpdateProgressCommand::Execute(std::shared_ptr<IDailyChestProgressView> view,
                                                  engine::CancellationToken token) {
  try {
    auto run = Run(std::move(view), std::move(token));
    co_await std::move(run);
  } catch (const engine::TaskCancelled&) {
  }
}

engine::Task<void> DailyChestSequenceChain::Shown(engine::CancellationToken token) {
  auto activate = activate_->Execute(kScene, token);
  co_await std::move(activate);
  auto progress = update_progress_->Execute(view_, token);
  co_await std::move(progress);
  // Lowering the flag lets the presenter redraw from the model, including changes it ignored
  // during the animation.
  model_->SetIsAnimating(false);
  while (true) {
    // Each result serves one round, so the source is armed again before every wait.
    actions_->Initialize(token);
    auto next = actions_->Task();
    const DailyChestActionData action = co_await std::move(next);
    if (action.type == DailyChestActionType::Close) break;
    if (action.type == DailyChestActionType::Claim) {
      // Its outcome shows on the row; no opening is played on this road.
      auto claim = claim_->Execute(action.id, token);
      co_await std::move(claim);
    }
  }
}

// Hides the scene on every path, even when the info request was refused and the scene was never
// activated here.
engine::Task<void> DailyChestSequenceChain::Execute(engine::CancellationToken token) {
  model_->SetIsAnimating(true);
  // C++ does not allow co_await inside a catch handler, so the exception is kept and thrown again
  // after the hide.
  std::exception_ptr failure;
  try {
    auto request = request_info_->Execute(token);
    const bool informed = co_await std::move(request);
    if (informed) {
      auto shown = Shown(token);
      co_await std::move(shown);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  actions_->Dispose();
  // Repeats the reset in Shown for paths that never got that far, so the flag cannot stay set
  // after a failure.
  model_->SetIsAnimating(false);
  // Hidden in every case, to its end: a cancelled caller's token would skip the hide.
  auto hide = deactivate_->Execute(kScene, engine::CancellationToken());
  co_await std::move(hide);
  if (failure) std::rethrow_exception(failure);
}

// Unloads the scene whether the load, the lookup or the chain failed, then passes the first
// failure on.
engine::Task<void> ShowDailyChestPopupCommand::Execute(engine::CancellationToken token) {
  std::exception_ptr failure;
  try {
    auto load = load_->Execute(kScene, token);
    co_await std::move(load);
    auto chain = popup_->Get();
    if (!chain) throw std::logic_error("The daily-chest popup's scene provides no sequence");
    auto run = chain->Execute(token);
    co_await std::move(run);
  } catch (...) {
    failure = std::current_exception();
  }
  // A fresh token lets the unload finish even when the caller has already been cancelled.
  auto unload = unload_->Execute(kScene, engine::CancellationToken());
  co_await std::move(unload);
  if (failure) std::rethrow_exception(failure);
}

// The subscriptions follow later changes; the calls at the end apply the state the model already
// has when the popup opens.
void DailyChestPresenter::Initialize() {
  widget_->SetDelegate(this);
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  widget_->SetTexts({t("daily_chest/title"), t("daily_chest/confirm"),
                     t("daily_chest/rewards_hint"), t("daily_chest/claim"),
                     t("daily_chest/claimed")});
  disposables_.Add(model_->CooldownReactive().Changes().Subscribe(
      [this](int seconds) { view_->SetCooldown(seconds); }));
  disposables_.Add(
      model_->CurrentScoreReactive().Changes().Subscribe([this](int) { UpdatePreset(); }));
  disposables_.Add(model_->MaxScoreReactive().Changes().Subscribe([this](int) { UpdatePreset(); }));
  disposables_.Add(model_->IsAnimatingReactive().Changes().Subscribe([this](bool animating) {
    if (!animating) UpdatePreset();
  }));
  disposables_.Add(model_->ChestsDataUpdated().Subscribe(
      [this](engine::Unit) { view_->SetupChests(model_->Chests()); }));
  if (!model_->Chests().empty()) view_->SetupChests(model_->Chests());
  if (model_->CooldownReactive().Get() > 0) view_->DisableChest();
  UpdatePreset();
}

void DailyChestPresenter::Dispose() {
  DisposablePresenter::Dispose();
  widget_->SetDelegate(nullptr);
}

void DailyChestPresenter::OnClosePressed() {
  actions_->TrySetResult({DailyChestActionType::Close, -1});
}

void DailyChestPresenter::OnClaimPressed(int row) {
  actions_->TrySetResult({DailyChestActionType::Claim, row});
}

// Does nothing when there is no hint source or it has no rewards for this row.
void DailyChestPresenter::OnHintPressed(int row) {
  const auto rewards = hints_ ? hints_->RewardsOf(row) : std::nullopt;
  if (!rewards) return;
  view_->ShowChestRewardsInfo(row, *rewards);
}

// A running cooldown takes precedence over the score. SetCooldown comes after SetProgress because
// both write the caption, and the timer has to be the one that stays.
void DailyChestPresenter::UpdatePreset() {
  if (model_->IsAnimatingReactive().Get()) return;
  const int cooldown = model_->CooldownReactive().Get();
  if (cooldown > 0) {
    view_->DisableChest();
    view_->SetProgress(0, 1);
    view_->SetCooldown(cooldown);
    return;
  }
  // Keeps the divisor at 1 or more, so a model without a max score still gives a valid bar.
  const int max = std::max(model_->MaxScoreReactive().Get(), 1);
  view_->SetProgress(model_->CurrentScoreReactive().Get(), max);
  // The logo belongs to the first chest whose threshold equals the max score: with thresholds 10,
  // 30 and 60 and a max of 30 it is index 1. Without a match it stays at 0.
  int logo = 0;
  const auto& chests = model_->Chests();
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (chests[i].score_to_unlock == max) {
      logo = static_cast<int>(i);
      break;
    }
  }
  view_->SetChestLogo(static_cast<ChestType>(logo));
}

void DailyChestSceneInstaller::InstallBindings(engine::Container& container) {
  container.Bind<IDailyChestView>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<DailyChestView>(*c.Resolve<views::IDailyChestPopupView>(),
                                            *c.Resolve<engine::TweenManager>());
  });
  container.BindInterfacesTo<DailyChestPresenter>().AsSingle();
  container.Bind<core::IDailyChestPopupCommand, DailyChestSequenceChain>().AsSingle();
  core::ContainerExtensions::RegisterSingletonResourceProvider<core::IDailyChestPopupCommand>(
      container);
  container.Bind<ClaimDailyChestRewardCommand>().AsSingle();
  container.Bind<UpdateProgressCommand>().AsSingle();
  // Must be a single instance, since the presenter has to complete the same source that the chain
  // is waiting on.
  container.Bind<DailyChestActionSource>().AsSingle();
}

}  // namespace rewards::daily_chest
