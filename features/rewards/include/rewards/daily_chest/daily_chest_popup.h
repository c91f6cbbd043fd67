#pragma once
// The daily-chest popup "Daily Chest Popup": the lobby's command that loads it and runs its
// sequence, the sequence itself, the progress animation that claims and opens every chest
// that has unlocked since the popup last showed it, the claim (73, answered by 60), and the
// presenter. Frame loop only.
//
// The sequence: ask for the information (none: the popup is never shown), show the scene,
// animate on a snapshot of the chests, then serve the player's actions until a close. Every
// exit clears the model's animating flag and hides the scene; a failure then reaches the
// caller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/commands/completion_sources.h"
#include "core/composition/resource_locator.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/reward.h"
#include "core/scenes/async_scene_commands.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/tween/tween_manager.h"
#include "lobby/api/neighbour_commands.h"
#include "rewards/daily_chest/daily_chest_commands.h"
#include "rewards/daily_chest/daily_chest_progress_view.h"
#include "rewards/views/daily_chest/daily_chest_popup_view.h"

namespace rewards::daily_chest {

enum class DailyChestActionType : std::int32_t { Close = 0, Claim = 1 };

struct DailyChestActionData {
  DailyChestActionType type = DailyChestActionType::Close;
  int id = -1;  // the chest for Claim
};

class DailyChestActionSource final : public core::ScopedCompletionSource<DailyChestActionData> {};

// What chest i of the list can give, from the chest information; nothing when it has none.
class IChestRewardsHints {
 public:
  virtual ~IChestRewardsHints() = default;
  virtual std::optional<std::vector<core::Reward>> RewardsOf(int chest) const = 0;
};

// The popup's side of the bar, the rows and the rewards hint.
class IDailyChestView : public IDailyChestProgressView {
 public:
  virtual void SetupChests(const std::vector<ChestRewardData>& chests) = 0;
  virtual void SetClaimChestButtonState(int chest, bool requesting) = 0;
  // A second call for the row already shown hides it.
  virtual void ShowChestRewardsInfo(int chest, const std::vector<core::Reward>& rewards) = 0;
  virtual void HideChestRewardsInfo() = 0;
};

class DailyChestView final : public IDailyChestView {
 public:
  // The widget and the tween manager outlive this view.
  DailyChestView(views::IDailyChestPopupView& widget, engine::TweenManager& tweens)
      : widget_(widget), progress_(widget.Progress(), tweens, {0.04, false, false}) {}

  void SetProgress(int current, int max) override { progress_.SetProgress(current, max); }
  engine::Task<void> InterpolateProgress(int from, int to, int max,
                                         engine::CancellationToken token) override {
    return progress_.InterpolateProgress(from, to, max, std::move(token));
  }
  void SetCooldown(int seconds) override { progress_.SetCooldown(seconds); }
  void SetChestLogo(ChestType chest) override { progress_.SetChestLogo(chest); }
  engine::Task<void> SwipeChest(ChestType target, engine::CancellationToken token) override {
    return progress_.SwipeChest(target, std::move(token));
  }
  void DisableChest() override { progress_.DisableChest(); }
  void SetupChests(const std::vector<ChestRewardData>& chests) override;
  void SetClaimChestButtonState(int chest, bool requesting) override {
    widget_.SetClaimRequesting(chest, requesting);
  }
  void ShowChestRewardsInfo(int chest, const std::vector<core::Reward>& rewards) override;
  void HideChestRewardsInfo() override { widget_.HideHint(); }

 private:
  views::IDailyChestPopupView& widget_;
  ChestProgressView progress_;
};

// 73 for one chest, then the chest's 60, both within one reply_timeout. True only when the
// claim was accepted and the chest's cards arrived; the cards stay in the response cache for
// the chest opening. The row's claim button shows the request meanwhile.
class ClaimDailyChestRewardCommand {
 public:
  using Inject = engine::Inject<core::ISender, core::IResponseCache, core::INetworkEventsHub,
                                engine::FrameLoop, IDailyChestView, DailyChestTimings>;
  ClaimDailyChestRewardCommand(std::shared_ptr<core::ISender> sender,
                               std::shared_ptr<core::IResponseCache> responses,
                               std::shared_ptr<core::INetworkEventsHub> events,
                               std::shared_ptr<engine::FrameLoop> loop,
                               std::shared_ptr<IDailyChestView> view,
                               std::shared_ptr<DailyChestTimings> timings)
      : sender_(std::move(sender)),
        responses_(std::move(responses)),
        events_(std::move(events)),
        loop_(std::move(loop)),
        view_(std::move(view)),
        timings_(std::move(timings)) {}
  virtual ~ClaimDailyChestRewardCommand() = default;
  virtual engine::Task<bool> Execute(int chest, engine::CancellationToken token);

 private:
  engine::Task<bool> Exchange(int chest, engine::CancellationToken token);

  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<IDailyChestView> view_;
  std::shared_ptr<DailyChestTimings> timings_;
};

// Each chest not claimed in the snapshot, in order: a locked one animates from the popup's
// cached score to the current one and ends the run; an unlocked one fills, is claimed and
// opened, and the bar moves on to the next chest (or, after the last, to the first chest's
// empty bar and the cooldown). A refused claim ends the run with nothing cached for it.
class UpdateProgressCommand {
 public:
  using Inject = engine::Inject<IDailyChestModel, ChestScoreCache, ClaimDailyChestRewardCommand,
                                IShowChestOpeningCommand>;
  UpdateProgressCommand(std::shared_ptr<IDailyChestModel> model,
                        std::shared_ptr<ChestScoreCache> scores,
                        std::shared_ptr<ClaimDailyChestRewardCommand> claim,
                        std::shared_ptr<IShowChestOpeningCommand> show_opening)
      : model_(std::move(model)),
        scores_(std::move(scores)),
        claim_(std::move(claim)),
        show_opening_(std::move(show_opening)) {}
  engine::Task<void> Execute(std::shared_ptr<IDailyChestProgressView> view,
                             engine::CancellationToken token);

 private:
  engine::Task<void> Run(std::shared_ptr<IDailyChestProgressView> view,
                         engine::CancellationToken token);

  std::shared_ptr<IDailyChestModel> model_;
  std::shared_ptr<ChestScoreCache> scores_;
  std::shared_ptr<ClaimDailyChestRewardCommand> claim_;
  std::shared_ptr<IShowChestOpeningCommand> show_opening_;
  std::vector<ChestRewardData> snapshot_;
};

class DailyChestSequenceChain final : public core::IDailyChestPopupCommand {
 public:
  using Inject = engine::Inject<core::next::ActivateLoadedSceneAsyncChain,
                                core::next::DeactivateLoadedSceneAsyncChain, DailyChestActionSource,
                                RequestDailyChestInfoCommand, UpdateProgressCommand,
                                ClaimDailyChestRewardCommand, IDailyChestModel, IDailyChestView>;
  DailyChestSequenceChain(std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate,
                          std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate,
                          std::shared_ptr<DailyChestActionSource> actions,
                          std::shared_ptr<RequestDailyChestInfoCommand> request_info,
                          std::shared_ptr<UpdateProgressCommand> update_progress,
                          std::shared_ptr<ClaimDailyChestRewardCommand> claim,
                          std::shared_ptr<IDailyChestModel> model,
                          std::shared_ptr<IDailyChestView> view)
      : activate_(std::move(activate)),
        deactivate_(std::move(deactivate)),
        actions_(std::move(actions)),
        request_info_(std::move(request_info)),
        update_progress_(std::move(update_progress)),
        claim_(std::move(claim)),
        model_(std::move(model)),
        view_(std::move(view)) {}
  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  engine::Task<void> Shown(engine::CancellationToken token);

  std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate_;
  std::shared_ptr<DailyChestActionSource> actions_;
  std::shared_ptr<RequestDailyChestInfoCommand> request_info_;
  std::shared_ptr<UpdateProgressCommand> update_progress_;
  std::shared_ptr<ClaimDailyChestRewardCommand> claim_;
  std::shared_ptr<IDailyChestModel> model_;
  std::shared_ptr<IDailyChestView> view_;
};

// The lobby's road to the popup: load the scene, run its sequence, unload it in every case.
class ShowDailyChestPopupCommand final : public lobby::IShowDailyChestPopupCommand {
 public:
  using Inject = engine::Inject<core::next::LoadSceneCommand, core::next::UnloadSceneCommand,
                                core::IResourceProvider<core::IDailyChestPopupCommand>>;
  ShowDailyChestPopupCommand(
      std::shared_ptr<core::next::ICommandAsync<std::string, bool>> load,
      std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload,
      std::shared_ptr<core::IResourceProvider<core::IDailyChestPopupCommand>> popup)
      : load_(std::move(load)), unload_(std::move(unload)), popup_(std::move(popup)) {}
  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::next::ICommandAsync<std::string, bool>> load_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload_;
  std::shared_ptr<core::IResourceProvider<core::IDailyChestPopupCommand>> popup_;
};

// Taps into actions, hints into the rewards pop-over, and the model's static state into the
// view whenever no animation runs.
class DailyChestPresenter final : public core::DisposablePresenter,
                                  public engine::IInitializable,
                                  public views::IDailyChestPopupViewDelegate {
 public:
  using Inject =
      engine::Inject<views::IDailyChestPopupView, IDailyChestView, DailyChestActionSource,
                     IDailyChestModelReactive, engine::Optional<IChestRewardsHints>>;
  DailyChestPresenter(std::shared_ptr<views::IDailyChestPopupView> widget,
                      std::shared_ptr<IDailyChestView> view,
                      std::shared_ptr<DailyChestActionSource> actions,
                      std::shared_ptr<IDailyChestModelReactive> model,
                      std::shared_ptr<IChestRewardsHints> hints)
      : widget_(std::move(widget)),
        view_(std::move(view)),
        actions_(std::move(actions)),
        model_(std::move(model)),
        hints_(std::move(hints)) {}
  void Initialize() override;
  void Dispose() override;

  void OnClosePressed() override;
  void OnClaimPressed(int row) override;
  void OnHintPressed(int row) override;

  void UpdatePreset();

 private:
  std::shared_ptr<views::IDailyChestPopupView> widget_;
  std::shared_ptr<IDailyChestView> view_;
  std::shared_ptr<DailyChestActionSource> actions_;
  std::shared_ptr<IDailyChestModelReactive> model_;
  std::shared_ptr<IChestRewardsHints> hints_;
};

// The popup scene's bindings; the scene's root view binds views::IDailyChestPopupView first.
struct DailyChestSceneInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards::daily_chest
