/*
 * Wires the daily missions feature into a dependency container: default services, commands,
 * network event runners, signal routes and the presenter. Activating the missions scene starts the
 * presenter's timer and asks the server for the list. After that, presses arrive as signals that
 * are routed to commands, while replies reach their handlers through runners attached to the
 * network events hub. Command objects are single instances, so the signal routes and the runners
 * work with the same ones.
 */
#include "rewards/missions/daily_missions_installer.h"

#include <memory>
#include <string>

#include "core/adverts/rewarded_advert.h"
#include "core/composition/resource_locator.h"
#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/startup/popup_commands.h"
#include "core/utils/signal_binding.h"
#include "engine/task.h"
#include "rewards/missions/change_mission.h"
#include "rewards/missions/daily_missions_presenter.h"
#include "rewards/missions/mission_commands.h"
#include "rewards/missions/missions_signals.h"
#include "wire/messaging/network_event_runner.h"

namespace rewards {
namespace {

// The system message of whichever scene provides it when the message is asked for.
class ProvidedSystemMessage final : public core::ISystemMessageSequenceChain {
 public:
  using Inject = engine::Inject<core::IResourceProvider<core::ISystemMessageSequenceChain>>;
  explicit ProvidedSystemMessage(
      std::shared_ptr<core::IResourceProvider<core::ISystemMessageSequenceChain>> provider)
      : provider_(std::move(provider)) {}
  engine::Task<core::SystemMsgButtonType> Execute(core::SystemMessageConfigurationSignal message,
                                                  engine::CancellationToken token) override {
    // The provider is asked on every call instead of once at construction, so the chain may change
    // from one message to the next.
    auto chain = provider_->Get();
    // With no chain available the call finishes at once with the value-initialised button type,
    // and no message is shown.
    if (!chain) co_return core::SystemMsgButtonType{};
    co_return co_await chain->Execute(std::move(message), std::move(token));
  }

 private:
  std::shared_ptr<core::IResourceProvider<core::ISystemMessageSequenceChain>> provider_;
};

// Binds T once and wraps that same instance in a runner that also gets the network events hub. The
// factory lambda resolves T from the container, so code that resolves T elsewhere shares the
// object the runner calls.
template <class T>
void BindRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<T>;
  container.Bind<T>().AsSingle();
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
  });
}

void BindCommands(engine::Container& container) {
  // These three defaults give way to a binding the container already has. An installer that wants
  // to supply its own must therefore run before this one.
  if (!container.HasBinding<DailyMissionsTimings>()) {
    container.BindInstance(std::make_shared<DailyMissionsTimings>());
  }
  if (!container.HasBinding<core::IShowRewardedAd>()) {
    container.Bind<core::IShowRewardedAd, core::UnavailableRewardedAd>().AsSingle();
  }
  if (!container.HasBinding<core::ISystemMessageSequenceChain>()) {
    container.Bind<core::ISystemMessageSequenceChain, ProvidedSystemMessage>().AsSingle();
  }
  container.Bind<DailyMissionsInfoCommand>().AsSingle();
  BindRunner<HandleDailyMissionsInfoCommand>(container);
  container.Bind<CollectDailyMissionRewardCommand>().AsSingle();
  container.Bind<HandleCollectDailyMissionRewardCommand>().AsSingle();
  container.Bind<RemoveDailyMissionCommand>().AsSingle();
  BindRunner<HandleCollectDailyMissionRewardChain>(container);
  container.Bind<ChangeDailyMissionCommand>().AsSingle();
  BindRunner<HandleChangeDailyMissionCommand>(container);
  container.BindInterfacesTo<ShowChangeMissionPopupCommand>().AsSingle();
  container.Bind<HandleChangingDailyMissionCommand>().AsSingle();
}

void BindSignals(engine::Container& container) {
  using core::utils::DeclareAndBind;
  DeclareAndBind<CollectDailyMissionRewardSignal>(container)
      .ToMethod<CollectDailyMissionRewardCommand>(
          [](CollectDailyMissionRewardCommand& c, CollectDailyMissionRewardSignal& s) {
            c.Run(s.id);
          })
      .FromResolve();
  DeclareAndBind<PopupChangeDailyMissionSignal>(container)
      .ToMethod<HandleChangingDailyMissionCommand>(
          [](HandleChangingDailyMissionCommand& c, PopupChangeDailyMissionSignal& s) {
            // Signal handlers return nothing while this command is a task, so it is started
            // without being awaited. The token is a fresh one that nobody here keeps, so this
            // handler offers no way to cancel it.
            engine::FireAndForget(c.Execute(s.id, engine::CancellationToken()),
                                  "Changing a daily mission");
          })
      .FromResolve();
  DeclareAndBind<ChangeDailyMissionSignal>(container)
      .ToMethod<ChangeDailyMissionCommand>(
          [](ChangeDailyMissionCommand& c, ChangeDailyMissionSignal& s) { c.Run(s.id); })
      .FromResolve();
}

void BindActivation(engine::Container& container) {
  // Held as a string and captured by value, because the predicates run long after this function
  // has returned.
  const std::string scene(core::SceneNames::DailyMissions);
  // The handlers keep a raw pointer to the container, so it has to outlive the signal bindings
  // made here.
  auto* owner = &container;
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToFunction([owner](core::SceneActivatedSignal&) {
        // Resolved when the signal fires, not now. That is why the presenter can be bound after
        // this function has run.
        owner->Resolve<DailyMissionsPresenter>()->BindTimer();
        owner->Resolve<DailyMissionsInfoCommand>()->Run();
        owner->Signals().Fire(core::SetTopBarSignal::OnlyBalances());
        owner->Signals().Fire(core::SetBottomBarButtonSignal::Hidden());
      });
  // Leaving the scene stops only the timer. The presenter's rows and its subscriptions to the
  // mission list stay, so the list is kept up to date while another scene is active.
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When([scene](const core::SceneDeactivatedSignal& s) { return s.SceneName() == scene; })
      .ToFunction([owner](core::SceneDeactivatedSignal&) {
        owner->Resolve<DailyMissionsPresenter>()->UnbindTimer();
      });
}

}  // namespace

void DailyMissionsInstaller::InstallBindings(engine::Container& container) {
  BindCommands(container);
  BindSignals(container);
  BindActivation(container);
  container.BindInterfacesAndSelfTo<DailyMissionsPresenter>().AsSingle();
}

}  // namespace rewards
