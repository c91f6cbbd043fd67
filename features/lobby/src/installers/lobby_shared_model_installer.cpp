/*
 * Registers the lobby's shared models in the container, largely as singletons, along with the
 * countdowns for rewards and VIP time. A countdown is bound as a pair: a client type and a
 * core::CountdownOf wrapper around it. Many models can be resolved by their interfaces and by
 * their own type, but the daily bonus only through interfaces, so its two countdown clients are
 * built by a factory of their own. An optional hook can add further bindings midway.
 */
#include "lobby/installers/lobby_shared_model_installer.h"

#include "collections/api/inventory.h"
#include "collections/api/legacy_collections.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/timers/countdown.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "lobby/actions/lobby_actions.h"
#include "lobby/commands/base_move_to_command.h"
#include "lobby/models/profile_statistics_data.h"
#include "lobby/models/rate_us_model.h"
#include "rewards/api/daily_bonus.h"
#include "rewards/api/daily_missions.h"
#include "rewards/api/free_rewards.h"
#include "rewards/api/rewards_shared_installer.h"
#include "table/api/rules.h"

namespace lobby {
namespace {

using rewards::DailyBonus;
using rewards::DailyBonusTimerBind;
using rewards::DailyBonusVipTimerBind;
using rewards::DailyMissions;
using rewards::DailyMissionsTimerBind;
using rewards::FreeRewards;
using rewards::FreeRewardsTimerBind;
using rewards::IDailyBonus;

// The container builds the client itself here, so whatever the client's constructor takes must be
// bound as well.
template <class Client>
void BindCountdown(engine::Container& container) {
  container.Bind<Client>().AsSingle();
  container.BindInterfacesTo<core::CountdownOf<Client>>().AsSingle();
}

// The daily bonus is bound by its interfaces only; its countdown clients reach the model
// through them.
template <class Client>
void BindDailyBonusCountdown(engine::Container& container) {
  // The client takes a DailyBonus, a type that has no binding here, so the factory resolves the
  // interface and casts down. If IDailyBonus were bound to another class, the cast would give a
  // null pointer and the client would be built with it.
  container.Bind<Client>().FromMethod([](engine::Container& c) {
    return std::make_shared<Client>(
        std::dynamic_pointer_cast<DailyBonus>(c.Resolve<IDailyBonus>()));
  });
  container.BindInterfacesTo<core::CountdownOf<Client>>().AsSingle();
}

}  // namespace

void LobbySharedModelInstaller::InstallBindings(engine::Container& container) const {
  // The clients are bound before the models they work with. A binding only records how to build a
  // type, so the models need to be bound by the time a client is resolved, not earlier.
  BindCountdown<FreeRewardsTimerBind>(container);
  BindCountdown<DailyMissionsTimerBind>(container);
  BindDailyBonusCountdown<DailyBonusTimerBind>(container);
  BindDailyBonusCountdown<DailyBonusVipTimerBind>(container);
  BindCountdown<core::VipTimerBind>(container);

  container.BindInterfacesAndSelfTo<FreeRewards>().AsSingle();
  container.BindInterfacesAndSelfTo<DailyMissions>().AsSingle();
  container.BindInterfacesTo<DailyBonus>().AsSingle();
  rewards::InstallRewardsSharedBindings(container);
  container.BindInterfacesAndSelfTo<collections::legacy::Collections>().AsSingle();
  container.BindInterfacesAndSelfTo<collections::Inventory>().AsSingle();
  // The rules popup's one model: its openers set the type, the popup fills the pages.
  container.BindInterfacesAndSelfTo<game::Rules, game::IRules, game::IRulesReactive>().AsSingle();
  container.BindInterfacesAndSelfTo<RateUsModel>().AsSingle();
  container.BindInterfacesAndSelfTo<core::BadgesInfo>().AsSingle();
  container.BindInterfacesAndSelfTo<core::GameCreation, core::IGameCreation>().AsSingle();
  // The hook may be unset, so it is tested before the call.
  if (pregame_bindings_) pregame_bindings_(container);
  container.BindInterfacesAndSelfTo<ProfileStatisticsData>().AsSingle();
  // The fly-to-balance model: the screens write its start and targets, the overlay reads them.
  container.Bind<core::overlay_animation::OverlayAnimationData>().AsSingle();
  container.BindInterfacesAndSelfTo<LobbyActions>().AsSingle();
  container.Bind<TabMoves>().AsSingle();
}

}  // namespace lobby
