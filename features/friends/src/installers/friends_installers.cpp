/*
 * Wires the friends feature into dependency containers: the shared model, the friends screen and
 * the two popups for editing and inviting. Signals connect the parts: a binding copies a signal's
 * fields into a command and then runs it, and since commands are bound as single instances, their
 * arguments have to be set before every run. A fetch takes several hops: scene activation runs
 * GetUserFriendsCommand, GotUserFriendsSignal runs ImportFriendsCommand, and the reply runs
 * UpdateFriendsChain through a network event runner.
 */
#include "friends/installers/friends_installers.h"

#include <memory>
#include <string>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "friends/api/friends_data.h"
#include "friends/api/friends_excluded_from_invitation.h"
#include "friends/commands/friends_commands.h"
#include "friends/protocol/friends_requests.h"
#include "friends/protocol/handle_import_friends_command.h"
#include "friends/signals/friends_signals.h"
#include "wire/messaging/network_event_runner.h"

namespace friends {

using core::SceneNames;
using core::utils::DeclareAndBind;

void FriendsModelsInstaller::InstallBindings(engine::Container& container) const {
  // One FriendsData serves under its interfaces and its own type, so the commands that write the
  // lists and the presenters that observe them work on the same object.
  container.BindInterfacesAndSelfTo<FriendsData>().AsSingle();
}

void FriendsInstaller::InstallBindings(engine::Container& container) const {
  // The container gets its own shared copy of the timings, separate from the installer's member.
  container.Bind<FriendsTimings>().FromInstance(std::make_shared<FriendsTimings>(timings_));
  container.Bind<FriendsExcludedFromInvitation>().AsSingle();
  container.Bind<IFriendsRequests, protocol::FriendsRequests>().AsSingle();
  container.Bind<GetUserFriendsCommand>().AsSingle();
  container.Bind<ImportFriendsCommand>().AsSingle();
  container.Bind<HandleImportFriendsCommand>().AsSingle();
  container.Bind<UpdateFriendsCommand>().AsSingle();
  container.Bind<UpdateFriendsChain>().AsSingle();
  container.Bind<AcceptRequestCommand>().AsSingle();
  container.Bind<ChallengeCommand>().AsSingle();

  const std::string scene(SceneNames::Friends);
  // The callbacks below keep the container as a plain pointer, so it must outlive the signal
  // bindings that hold them.
  auto* owner = &container;
  // The condition drops activations of other scenes. The name is captured by value because the
  // callback runs long after this method has returned.
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToFunction([owner](core::SceneActivatedSignal&) {
        owner->Signals().Fire(core::SetBottomBarButtonSignal::Hidden());
        owner->Signals().Fire(core::SetTopBarSignal::OnlyBalances());
        owner->Resolve<GetUserFriendsCommand>()->Run();
      });
  container.BindSignal<core::GotUserFriendsSignal>()
      .ToMethod<ImportFriendsCommand>([](ImportFriendsCommand& c, core::GotUserFriendsSignal& s) {
        c.SetImportedFriends(s.friends);
        c.Run();
      })
      .FromResolve();
  // Despite its name, this signal starts at the fetching command and not at ImportFriendsCommand,
  // which needs the ids set first.
  container.BindSignal<core::ImportFriendsSignal>()
      .ToMethod<GetUserFriendsCommand>(
          [](GetUserFriendsCommand& c, core::ImportFriendsSignal&) { c.Run(); })
      .FromResolve();
  using ReplyRunner = core::OnNetworkEventRunnerOf<UpdateFriendsChain>;
  // The runner is built by hand from the events hub and the resolved chain, so it drives the
  // container's single UpdateFriendsChain.
  container.BindInterfacesTo<ReplyRunner>().FromMethod([](engine::Container& c) {
    return std::make_shared<ReplyRunner>(c.Resolve<core::INetworkEventsHub>(),
                                         c.Resolve<UpdateFriendsChain>());
  });
  // Accepting and declining share this command; only the agree flag tells them apart.
  DeclareAndBind<AcceptRequestSignal>(container)
      .ToMethod<AcceptRequestCommand>([](AcceptRequestCommand& c, AcceptRequestSignal& s) {
        c.SetArguments(s.player_id, s.agree);
        c.Run();
      })
      .FromResolve();
  DeclareAndBind<ChallengeSignal>(container)
      .ToMethod<ChallengeCommand>([](ChallengeCommand& c, ChallengeSignal& s) {
        c.SetPlayerId(s.player_id);
        c.Run();
      })
      .FromResolve();
  DeclareAndBind<ShowEditFriendsListPopupSignal>(container).ToFunction(
      [owner](ShowEditFriendsListPopupSignal&) {
        owner->Resolve<core::SceneTransitionController>()->LoadAndActivate(
            SceneNames::Popup_EditFriendsList);
      });
  container.BindSignal<core::ShowInviteFriendPopupSignal>().ToFunction(
      [owner](core::ShowInviteFriendPopupSignal& signal) {
        owner->Resolve<core::SceneTransitionController>()->LoadAndActivate(
            SceneNames::Popup_InviteFriend);
        // The exclusions are handed over after the load call. The popup's presenter rebuilds its
        // rows from a subscription to this object, so a value set once the popup exists still
        // takes effect.
        owner->Resolve<FriendsExcludedFromInvitation>()->SetExcluded(signal);
      });
}

void FriendsEditPopupInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<IFriendsRequests, protocol::FriendsRequests>().AsSingle();
  container.Bind<PrepareRemoveFriendCommand>().AsSingle();
  container.Bind<RemoveFriendCommand>().AsSingle();
  // The arguments fix which popup this instance closes; the invite popup's installer binds the
  // same type with its own scene name.
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_EditFriendsList,
      std::string(SceneNames::Popup_EditFriendsList));
  // Removal has two stages. This signal brings the player's id, while the binding for
  // RemoveFriendSignal below passes none on, so the choice has to be made here first.
  DeclareAndBind<PrepareRemoveFriendSignal>(container)
      .ToMethod<PrepareRemoveFriendCommand>(
          [](PrepareRemoveFriendCommand& c, PrepareRemoveFriendSignal& s) {
            c.SetPlayerId(s.player_id);
            c.Run();
          })
      .FromResolve();
  container.BindSignal<core::RemoveFriendSignal>()
      .ToMethod<RemoveFriendCommand>(
          [](RemoveFriendCommand& c, core::RemoveFriendSignal&) { c.Run(); })
      .FromResolve();
  // The edit popup's close button fires this same signal, so the button and the device's back key
  // close the popup by one route.
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupCommand>(
          [](core::ClosePopupCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
}

void InviteFriendPopupInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<PrepareInviteFriendCommand>().AsSingle();
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_InviteFriend, std::string(SceneNames::Popup_InviteFriend));
  // Fired by the popup's close button and also by a successful invitation, so both end in the same
  // close command.
  DeclareAndBind<CloseInviteFriendPopupSignal>(container)
      .ToMethod<core::ClosePopupCommand>(
          [](core::ClosePopupCommand& c, CloseInviteFriendPopupSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<PrepareInviteFriendSignal>(container)
      .ToMethod<PrepareInviteFriendCommand>(
          [](PrepareInviteFriendCommand& c, PrepareInviteFriendSignal& s) {
            c.SetPlayerId(s.player_id);
            c.Run();
          })
      .FromResolve();
}

}  // namespace friends
