/*
 * Installs the account services: the four provider adapters, the manager and listener over them,
 * the stored user and the commands that change it. The listener turns adapter events into signals,
 * and the bindings at the end act on them: a profile goes to HandleGotUserInfoCommand, a failure
 * to a warning and an analytics event.
 */
#include "accounts/installers/social_management_installer.h"

#include "accounts/api/auth_social_signals.h"
#include "accounts/commands/account_commands.h"
#include "accounts/models/user_info_store.h"
#include "accounts/social/social_manager.h"
#include "core/analytics/analytic_events.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "engine/preferences.h"
#include "kit/system_message/system_message_presets.h"

namespace accounts {

void SocialManagementInstaller::InstallBindings(engine::Container& container) const {
  // Copied into each factory lambda, because the factories run when an adapter is first resolved
  // and must not depend on this installer still being there.
  const SocialProviders providers = providers_;
  container.Bind<FBController>().AsSingle().FromMethod([providers](engine::Container&) {
    return std::make_shared<FBController>(providers.facebook);
  });
  container.Bind<VkController>().AsSingle().FromMethod(
      [providers](engine::Container&) { return std::make_shared<VkController>(providers.vk); });
  container.BindInterfacesAndSelfTo<AppleController>().AsSingle().FromMethod(
      [providers](engine::Container& c) {
        return std::make_shared<AppleController>(providers.apple, c.Resolve<engine::Preferences>());
      });
  container.BindInterfacesAndSelfTo<GooglePlayGamesController>().AsSingle().FromMethod(
      [providers](engine::Container& c) {
        // The only adapter that is also given the frame loop and timings.
        return std::make_shared<GooglePlayGamesController>(
            providers.play_games, c.Resolve<engine::FrameLoop>(), providers.play_games_timings);
      });
  container.Bind<SocialManager>().AsSingle();
  container.BindInterfacesAndSelfTo<SocialCallbacksListener>().AsSingle();

  // Restored now, before anything can read it; every reader and writer shares the instance.
  container.BindInstance(
      std::make_shared<core::UserInfo>(LoadUserInfo(*container.Resolve<engine::Preferences>())));
  container.Bind<HandleGotUserInfoCommand>().AsSingle();
  container.Bind<UnbindUserInfoCommand>().AsSingle();
  container.Bind<MoveToLoginScreenCommand>().AsSingle();
  container.Bind<MoveToLoginScreenAfterLogoutChain>().AsSingle();

  // For signals that may be fired while nobody listens. The two user info results are declared
  // without it, since both get a subscriber below.
  const engine::SignalOptions quiet{.may_have_no_subscriber = true};
  container.DeclareSignal<core::LoginSignal>(quiet);
  container.DeclareSignal<core::GotUserInfoSignal>();
  container.DeclareSignal<core::GetUserInfoFailedSignal>();
  container.DeclareSignal<core::LoginCompletedSignal>(quiet);
  container.DeclareSignal<core::LogoutSignal>(quiet);
  container.DeclareSignal<core::GotUserFriendsSignal>(quiet);
  container.DeclareSignal<AuthSocialPopupSignal>(quiet);

  container.BindSignal<core::GotUserInfoSignal>()
      .ToMethod<HandleGotUserInfoCommand>(
          [](HandleGotUserInfoCommand& command, core::GotUserInfoSignal& signal) {
            // The command is a single shared instance that reads its stored arguments, so they
            // must be set before Run or it would apply the previous profile.
            command.SetArguments(signal);
            command.Run();
          })
      .FromResolve();
  auto* owner = &container;
  container.BindSignal<core::GetUserInfoFailedSignal>().ToFunction(
      [owner](core::GetUserInfoFailedSignal& signal) {
        // The player sees the same general warning for every provider; which one failed goes only
        // to analytics.
        owner->Signals().Fire(
            core::system_message::GetWarning("system/error_title", "system/error_msg"));
        owner->Resolve<core::IAnalyticEvents>()->Login(AuthTypeName(signal.auth_type), false);
      });
}

}  // namespace accounts
