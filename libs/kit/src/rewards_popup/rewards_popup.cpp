/*
 * Runs the rewards popup from loading its scene to unloading it. ShowRewardsPopupCommand loads the
 * scene and runs the chain it provides; the chain fills the model, activates the scene, plays the
 * entrance and waits for the action source. The presenter turns the model's rewards into tiles and
 * completes that wait when close is pressed. Both coroutines store a failure, tear down, and then
 * rethrow it.
 */
#include "kit/rewards_popup/rewards_popup.h"

#include <exception>
#include <string>
#include <utility>

#include "core/composition/container_extensions.h"
#include "core/scenes/stage_elements.h"

namespace core::rewards_popup {

RewardsPresenter::RewardsPresenter(std::shared_ptr<IRewardsModelReactive> model,
                                   std::shared_ptr<IRewardsView> view,
                                   std::shared_ptr<RewardsActionSource> action_source)
    : model_(std::move(model)), view_(std::move(view)), action_source_(std::move(action_source)) {}

void RewardsPresenter::Initialize() {
  view_->SetDelegate(this);
  IRewardsView* view = view_.get();
  disposables_.Add(model_->RewardsValue().Value().Subscribe([view](const RewardList& rewards) {
    std::vector<RewardTile> tiles;
    // A null list still reaches Setup, as an empty set of tiles, so old tiles are not left
    // standing.
    if (rewards) {
      for (const Reward& reward : *rewards) tiles.push_back({reward.Name(), reward.Value()});
    }
    view->Setup(tiles);
  }));
}

void RewardsPresenter::Dispose() {
  // The view holds a raw pointer to this presenter, so it is taken back before the presenter goes.
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

void RewardsPresenter::OnClosePressed() {
  action_source_->TrySetResult(RewardsActionType::Close);
}

RewardsScaleIn::RewardsScaleIn(engine::TweenManager& tweens,
                               std::shared_ptr<IStageTransform> content,
                               std::shared_ptr<IStageTransform> glow,
                               std::shared_ptr<IStageTransform> text, ScaleInSettings settings)
    : tweens_(tweens),
      content_(std::move(content)),
      glow_(std::move(glow)),
      text_(std::move(text)),
      settings_(std::move(settings)) {}

RewardsScaleIn::~RewardsScaleIn() {
  running_.Kill();
  // A waiter is let go, not failed, when the view goes away mid-way.
  if (done_) done_->TrySetResult();
}

void RewardsScaleIn::Reset() {
  running_.Kill();
  running_ = {};
  // Lets go of whoever still waits on an earlier Play. The member is cleared first, so code
  // resumed by the result does not find the old source in done_.
  if (done_) std::exchange(done_, nullptr)->TrySetResult();
  for (const auto& t : {content_, glow_, text_}) t->SetLocalScale({0, 0, 0});
}

engine::Task<void> RewardsScaleIn::Play() {
  // Brings the targets to zero, from where the new tweens grow them.
  Reset();
  auto scale = [this](const std::shared_ptr<IStageTransform>& target, float to) {
    return tweens_
        .To([target] { return target->LocalScale(); },
            [target](const engine::Vec3& v) { target->SetLocalScale(v); }, engine::Vec3{to, to, to},
            engine::Seconds(settings_.duration))
        .SetEase(settings_.curve);
  };
  running_ = tweens_.CreateSequence();
  // With a duration of 0.3, content and glow grow from 0.05 to 0.35 and the text from 0.16 to
  // 0.46, which is when the task completes. The glow stops at half size.
  running_.Insert(engine::Seconds(0.05), scale(content_, 1.0f))
      .Insert(engine::Seconds(0.05), scale(glow_, 0.5f))
      .Insert(engine::Seconds(0.16), scale(text_, 1.0f));
  auto done = std::make_shared<engine::TaskCompletionSource<void>>();
  done_ = done;
  // Captures its own source instead of reading done_, which a later Play replaces.
  running_.OnComplete([done] { done->TrySetResult(); });
  return done->Task();
}

engine::Task<void> RewardsPopupSequenceChain::Execute(std::vector<Reward> rewards,
                                                      engine::CancellationToken token) {
  const std::string scene(kRewardsPopupScene);
  std::exception_ptr failure;
  try {
    // The model is filled and the view reset before activation, so the scene comes up with the new
    // rewards in their starting state.
    model_->SetRewards(std::make_shared<const std::vector<Reward>>(std::move(rewards)));
    view_->ResetView();
    co_await activate_->Execute(scene, token);
    co_await view_->ShowRewards();
    // The wait for a close begins only after the entrance has finished.
    action_source_->Initialize(token);
    co_await action_source_->Task();
  } catch (...) {
    // Kept for later because C++ does not allow co_await inside a catch block, and the teardown
    // has to await.
    failure = std::current_exception();
  }
  action_source_->Dispose();
  // Hidden in every case; a cancelled caller's token would skip the hide.
  co_await deactivate_->Execute(scene, engine::CancellationToken());
  if (failure) std::rethrow_exception(failure);
}

engine::Task<void> ShowRewardsPopupCommand::Execute(std::vector<Reward> rewards,
                                                    engine::CancellationToken token) {
  const std::string scene(kRewardsPopupScene);
  std::exception_ptr failure;
  try {
    co_await load_->Execute(scene, token);
    auto chain = popup_->Get();
    // Thrown inside the try, so the scene that was just loaded is still unloaded.
    if (!chain) throw std::logic_error("The rewards popup's scene provides no sequence");
    co_await chain->Execute(std::move(rewards), token);
  } catch (...) {
    failure = std::current_exception();
  }
  // Unloaded in every case, to its end: a cancelled token would leave the scene loaded.
  co_await unload_->Execute(scene, engine::CancellationToken());
  // The controller may be absent, and it is told only if it still counts the scene as active.
  if (scene_transition_ && scene_transition_->IsActive(scene)) scene_transition_->Unload(scene);
  if (failure) std::rethrow_exception(failure);
}

void RewardInstaller::InstallBindings(engine::Container& container) {
  container.Bind<IRewardsPopupCommand, RewardsPopupSequenceChain>().AsSingle();
  ContainerExtensions::RegisterSingletonResourceProvider<IRewardsPopupCommand>(container);
  // One instance serves both sides: the presenter completes the source that the chain awaits. With
  // separate ones, pressing close would not end the wait.
  container.Bind<RewardsActionSource>().AsSingle();
  // Both interfaces lead to one model, so the presenter sees the rewards the chain sets.
  container.BindInterfacesTo<RewardsModel, IRewardsModel, IRewardsModelReactive>().AsSingle();
  container.BindInterfacesTo<RewardsPresenter>().AsSingle();
}

}  // namespace core::rewards_popup
