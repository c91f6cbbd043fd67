/*
 * Binds the reward handlers that must work without the popup being open: two settings commands
 * with their network runners, and the update of the free reward's state.
 */
#include "rewards/api/rewards_shared_installer.h"

#include <memory>

#include "rewards/daily_bonus/daily_bonus_commands.h"
#include "rewards/free_rewards/free_reward_commands.h"
#include "wire/messaging/network_event_runner.h"

namespace rewards {
namespace {

template <class T>
void BindRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<T>;
  container.Bind<T>().AsSingle();
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
  });
}

}  // namespace

void InstallRewardsSharedBindings(engine::Container& container) {
  BindRunner<HandleFreeRewardsSettingsCommand>(container);
  BindRunner<HandleDailyBonusSettingsCommand>(container);
  // Bound through its interfaces alone and without a runner, as it takes a loaded flag and no
  // network payload.
  container.BindInterfacesTo<UpdateFreeRewardStateCommand>().AsSingle();
}

}  // namespace rewards
