#pragma once
// Changing a mission: the confirmation popup ("Change Mission Popup", loaded for one request),
// its presenter and sequence, and the flow the missions screen starts from a row's change
// button. Frame loop only.
//
// HandleChangingDailyMissionCommand.Execute(id, token): nothing while changes are not
// available; else the popup; on confirm either the "_reroll_{id}" advert (the server answers
// with a change reply of its own, nothing is sent here) or, with coins, the change request when
// the balance covers the cost and the not-enough-coins message when it does not.

#include <cstdint>
#include <memory>
#include <string>

#include "core/adverts/rewarded_advert.h"
#include "core/commands/completion_sources.h"
#include "core/commands/next_commands.h"
#include "core/composition/resource_locator.h"
#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "core/scenes/async_scene_commands.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "rewards/api/daily_missions.h"
#include "rewards/views/missions/change_mission_view.h"

namespace rewards {

enum class ChangeMissionActionType : std::int32_t { Close = 0, Confirm = 1 };

class ChangeMissionActionSource final
    : public core::ScopedCompletionSource<ChangeMissionActionType> {};

// The advert placement of a change: "_reroll_" and the mission id.
std::string RerollPlacement(std::int32_t mission_id);

// The confirm button for a currency: the cost with the coin icon before it, or the advert text
// with the advert icon after it. Nothing for a currency outside the two.
std::optional<views::ConfirmButtonData> ConfirmButtonFor(ChangeMissionCurrencyType currency,
                                                         int cost);

// Completes the action with the first press; sets the confirm button from the model as the
// popup opens.
class ChangeMissionPresenter final : public core::DisposablePresenter,
                                     public engine::IInitializable,
                                     public views::IChangeMissionViewDelegate {
 public:
  using Inject =
      engine::Inject<views::IChangeMissionView, ChangeMissionActionSource, IDailyMissions>;
  ChangeMissionPresenter(std::shared_ptr<views::IChangeMissionView> view,
                         std::shared_ptr<ChangeMissionActionSource> action,
                         std::shared_ptr<IDailyMissions> model)
      : view_(std::move(view)), action_(std::move(action)), model_(std::move(model)) {}
  ~ChangeMissionPresenter() override;

  void Initialize() override;
  void OnClose() override { action_->TrySetResult(ChangeMissionActionType::Close); }
  void OnConfirm() override { action_->TrySetResult(ChangeMissionActionType::Confirm); }

 private:
  std::shared_ptr<views::IChangeMissionView> view_;
  std::shared_ptr<ChangeMissionActionSource> action_;
  std::shared_ptr<IDailyMissions> model_;
};

// The popup's own sequence: shown, the player's press awaited, hidden in every case; true for
// confirm.
class ChangeDailyMissionSequenceChain final : public core::IChangeMissionPopupCommand {
 public:
  using Inject =
      engine::Inject<core::next::ActivateLoadedSceneAsyncChain,
                     core::next::DeactivateLoadedSceneAsyncChain, ChangeMissionActionSource>;
  ChangeDailyMissionSequenceChain(
      std::shared_ptr<core::next::ActivateLoadedSceneAsyncChain> activate,
      std::shared_ptr<core::next::DeactivateLoadedSceneAsyncChain> deactivate,
      std::shared_ptr<ChangeMissionActionSource> action)
      : activate_(std::move(activate)),
        deactivate_(std::move(deactivate)),
        action_(std::move(action)) {}
  engine::Task<bool> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::next::ActivateLoadedSceneAsyncChain> activate_;
  std::shared_ptr<core::next::DeactivateLoadedSceneAsyncChain> deactivate_;
  std::shared_ptr<ChangeMissionActionSource> action_;
};

// Loads the popup, runs its sequence, unloads it in every case; true when confirmed.
class IShowChangeMissionPopupCommand : public core::next::ICommandAsync<bool> {};

class ShowChangeMissionPopupCommand final : public IShowChangeMissionPopupCommand {
 public:
  using Interfaces = std::tuple<IShowChangeMissionPopupCommand>;
  using Inject = engine::Inject<core::next::LoadSceneCommand, core::next::UnloadSceneCommand,
                                core::IResourceProvider<core::IChangeMissionPopupCommand>>;
  ShowChangeMissionPopupCommand(
      std::shared_ptr<core::next::LoadSceneCommand> load,
      std::shared_ptr<core::next::UnloadSceneCommand> unload,
      std::shared_ptr<core::IResourceProvider<core::IChangeMissionPopupCommand>> popup)
      : load_(std::move(load)), unload_(std::move(unload)), popup_(std::move(popup)) {}
  engine::Task<bool> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::next::LoadSceneCommand> load_;
  std::shared_ptr<core::next::UnloadSceneCommand> unload_;
  std::shared_ptr<core::IResourceProvider<core::IChangeMissionPopupCommand>> popup_;
};

class HandleChangingDailyMissionCommand final {
 public:
  using Inject =
      engine::Inject<IDailyMissions, IShowChangeMissionPopupCommand, core::IShowRewardedAd,
                     core::IPlayerGlobalData, engine::SignalBus, core::ISystemMessageSequenceChain>;
  HandleChangingDailyMissionCommand(std::shared_ptr<IDailyMissions> model,
                                    std::shared_ptr<IShowChangeMissionPopupCommand> popup,
                                    std::shared_ptr<core::IShowRewardedAd> advert,
                                    std::shared_ptr<core::IPlayerGlobalData> player,
                                    std::shared_ptr<engine::SignalBus> bus,
                                    std::shared_ptr<core::ISystemMessageSequenceChain> messages)
      : model_(std::move(model)),
        popup_(std::move(popup)),
        advert_(std::move(advert)),
        player_(std::move(player)),
        bus_(std::move(bus)),
        messages_(std::move(messages)) {}

  engine::Task<void> Execute(std::int32_t mission_id, engine::CancellationToken token);

 private:
  engine::Task<void> ShowInsufficientFundsMsg(engine::CancellationToken token);

  std::shared_ptr<IDailyMissions> model_;
  std::shared_ptr<IShowChangeMissionPopupCommand> popup_;
  std::shared_ptr<core::IShowRewardedAd> advert_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<core::ISystemMessageSequenceChain> messages_;
};

// The popup scene's installer; the scene's root view binds IChangeMissionView before it runs.
// Binds the sequence (provided project-wide while the scene lives), the action source and the
// presenter.
struct ChangeMissionInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards
