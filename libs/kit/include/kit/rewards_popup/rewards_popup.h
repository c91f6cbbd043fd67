#pragma once
// The rewards popup ("Rewards Popup", an additive scene loaded for one showing): its model,
// the close press as an awaitable action, the presenter, the scale-in timing, the showing's
// chain inside the loaded scene and the project-wide command that loads, shows and unloads
// it. Frame loop only.
//
// ShowRewardsPopupCommand.Execute(rewards, token): load the scene, run the scene's chain
// (reached through the resource locator), and in every case unload the scene again; an earlier
// failure or cancellation then reaches the caller unchanged. The chain: rewards into the
// model, view reset, scene shown, scale-in, wait for the close press, and in every case the
// scene hidden again. The clean-up steps run to their end even for a cancelled caller, so a
// cancelled showing leaves neither a loaded scene nor an entry in the list of shown scenes.

#include <memory>
#include <vector>

#include "core/commands/completion_sources.h"
#include "core/composition/resource_locator.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/reward.h"
#include "core/scenes/async_scene_commands.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/tween/tween_manager.h"
#include "kit/rewards_popup/rewards_popup_view.h"

namespace core {
class IStageTransform;
}  // namespace core

namespace core::rewards_popup {

inline constexpr std::string_view kRewardsPopupScene = "Rewards Popup";

enum class RewardsActionType : std::int32_t { Close = 0 };

class RewardsActionSource final : public ScopedCompletionSource<RewardsActionType> {};

using RewardList = std::shared_ptr<const std::vector<Reward>>;

class IRewardsModel {
 public:
  virtual ~IRewardsModel() = default;
  virtual RewardList Rewards() const = 0;
  virtual void SetRewards(RewardList rewards) = 0;
};

class IRewardsModelReactive {
 public:
  virtual ~IRewardsModelReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<RewardList>& RewardsValue() const = 0;
};

// Starts with no list; setting the same list object again notifies nobody.
class RewardsModel final : public IRewardsModel, public IRewardsModelReactive {
 public:
  RewardList Rewards() const override { return rewards_.Get(); }
  void SetRewards(RewardList rewards) override { rewards_.Set(std::move(rewards)); }
  const engine::IReadOnlyReactiveProperty<RewardList>& RewardsValue() const override {
    return rewards_;
  }

 private:
  engine::ReactiveProperty<RewardList> rewards_;
};

// Forwards every list (an absent one as empty) to the view, and a close press to the action
// source (lost while nobody waits).
class RewardsPresenter final : public DisposablePresenter,
                               public engine::IInitializable,
                               public IRewardsViewDelegate {
 public:
  using Inject = engine::Inject<IRewardsModelReactive, IRewardsView, RewardsActionSource>;
  RewardsPresenter(std::shared_ptr<IRewardsModelReactive> model, std::shared_ptr<IRewardsView> view,
                   std::shared_ptr<RewardsActionSource> action_source);
  void Initialize() override;
  void Dispose() override;
  void OnClosePressed() override;

 private:
  std::shared_ptr<IRewardsModelReactive> model_;
  std::shared_ptr<IRewardsView> view_;
  std::shared_ptr<RewardsActionSource> action_source_;
};

// The scale-in of the popup's three contents: the content and the text to 1, the glow to 0.5,
// each over `duration` on `curve`, placed at 0.05, 0.05 and 0.16 s.
struct ScaleInSettings {
  double duration = 0.3;
  engine::Easing curve = engine::Ease::OutBack;
};

class RewardsScaleIn {
 public:
  RewardsScaleIn(engine::TweenManager& tweens, std::shared_ptr<IStageTransform> content,
                 std::shared_ptr<IStageTransform> glow, std::shared_ptr<IStageTransform> text,
                 ScaleInSettings settings = {});
  ~RewardsScaleIn();
  RewardsScaleIn(const RewardsScaleIn&) = delete;
  RewardsScaleIn& operator=(const RewardsScaleIn&) = delete;

  // Kills a running scale-in (without completing it) and sets the three scales to zero.
  void Reset();
  // Reset, then the scale-in; completes when it has ended, or at once when this object is
  // destroyed first.
  engine::Task<void> Play();

 private:
  engine::TweenManager& tweens_;
  std::shared_ptr<IStageTransform> content_, glow_, text_;
  ScaleInSettings settings_;
  engine::Sequence running_;
  std::shared_ptr<engine::TaskCompletionSource<void>> done_;
};

class RewardsPopupSequenceChain final : public IRewardsPopupCommand {
 public:
  using Inject =
      engine::Inject<next::ActivateLoadedSceneAsyncChain, next::DeactivateLoadedSceneAsyncChain,
                     RewardsActionSource, IRewardsModel, IRewardsView>;
  RewardsPopupSequenceChain(std::shared_ptr<next::ActivateLoadedSceneAsyncChain> activate,
                            std::shared_ptr<next::DeactivateLoadedSceneAsyncChain> deactivate,
                            std::shared_ptr<RewardsActionSource> action_source,
                            std::shared_ptr<IRewardsModel> model,
                            std::shared_ptr<IRewardsView> view)
      : activate_(std::move(activate)),
        deactivate_(std::move(deactivate)),
        action_source_(std::move(action_source)),
        model_(std::move(model)),
        view_(std::move(view)) {}

  engine::Task<void> Execute(std::vector<Reward> rewards, engine::CancellationToken token) override;

 private:
  std::shared_ptr<next::ActivateLoadedSceneAsyncChain> activate_;
  std::shared_ptr<next::DeactivateLoadedSceneAsyncChain> deactivate_;
  std::shared_ptr<RewardsActionSource> action_source_;
  std::shared_ptr<IRewardsModel> model_;
  std::shared_ptr<IRewardsView> view_;
};

class ShowRewardsPopupCommand final : public next::IActionCommandAsync<std::vector<Reward>> {
 public:
  using Inject = engine::Inject<next::LoadSceneCommand, next::UnloadSceneCommand,
                                IResourceProvider<IRewardsPopupCommand>,
                                engine::Optional<SceneTransitionController>>;
  ShowRewardsPopupCommand(std::shared_ptr<next::LoadSceneCommand> load,
                          std::shared_ptr<next::UnloadSceneCommand> unload,
                          std::shared_ptr<IResourceProvider<IRewardsPopupCommand>> popup,
                          std::shared_ptr<SceneTransitionController> scene_transition = nullptr)
      : load_(std::move(load)),
        unload_(std::move(unload)),
        popup_(std::move(popup)),
        scene_transition_(std::move(scene_transition)) {}

  engine::Task<void> Execute(std::vector<Reward> rewards, engine::CancellationToken token) override;

 private:
  std::shared_ptr<next::LoadSceneCommand> load_;
  std::shared_ptr<next::UnloadSceneCommand> unload_;
  std::shared_ptr<IResourceProvider<IRewardsPopupCommand>> popup_;
  std::shared_ptr<SceneTransitionController> scene_transition_;
};

// The popup scene's installer; the scene's root view binds IRewardsView before it runs.
// Binds the chain (and provides it project-wide while the scene lives), the action source,
// the model and the presenter.
struct RewardInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::rewards_popup
