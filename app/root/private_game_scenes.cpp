/*
 * Registers three popups and the private opponent search, and queues the project-wide bindings for
 * invitations. The popups share one template for their view and raised layer, then add the
 * installer of their own feature. The search scene is put together by hand because it fades like a
 * full screen and needs its own texts. The invitation bindings belong to the project container, so
 * they do not depend on any of these scenes being loaded.
 */
#include "root/private_game_scenes.h"

// The features' cores before any Qt header: the table's room properties name a member "slots",
// which Qt defines as a macro.
// clang-format off
#include "matchmaking/invitations/game_invitation_popup.h"
#include "matchmaking/private_game/private_game_popup_installers.h"
#include "matchmaking/search/private_search.h"
#include "table/room/game_room.h"
// clang-format on

#include <memory>
#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/sound/sound_player.h"
#include "matchmaking/ui/private_game_popups_widget.h"
#include "matchmaking/ui/search/private_search_widget.h"
#include "root/scene_layers.h"
#include "wire/connection/connection_signals.h"

namespace app::root {
namespace {

using core::SceneNames;

QString Text(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

void InstallInvitations(engine::Container& c) {
  // Another installer may have declared the signal already, and this check avoids declaring it
  // twice. It sees only declarations made before this installer runs, so the order of the project
  // installers matters.
  if (!c.Signals().IsDeclared<accounts::InvitationToPlayReceivedSignal>()) {
    // No push service and no links in this client: nothing fires it.
    c.DeclareSignal<accounts::InvitationToPlayReceivedSignal>(
        engine::SignalOptions{.may_have_no_subscriber = true});
  }
  // A client put together without the connection manager (a test of the lobby) still gets
  // the routes, which then never run.
  if (!c.Signals().IsDeclared<core::JoinVsFriendRoomSignal>()) {
    c.DeclareSignal<core::JoinVsFriendRoomSignal>();
  }
  // Exposes the game room under a narrower interface: both names lead to the object bound as
  // IGameRoom. The lookup waits until somebody asks for the occupancy, so the room may be bound
  // after this line.
  c.Bind<game::IRoomOccupancy>().AsSingle().FromMethod(
      [](engine::Container& from) -> std::shared_ptr<game::IRoomOccupancy> {
        return from.Resolve<game::IGameRoom>();
      });
  matchmaking::SharedGameVsFriendModelInstaller().InstallBindings(c);
}

// Makes the part the popups have in common and leaves registration to the caller, which appends
// its own installer after the raised-scene one. Widget must be constructible from a TweenManager
// reference, and the caller must pass the same type to RootWidget.
template <class Widget>
engine::SceneDescription Popup(LayerInput input = LayerInput::kWholeLayer) {
  engine::SceneDescription popup;
  popup.root_view = [input](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<Widget>(tweens), input);
  };
  popup.installers.push_back(&InstallRaisedScene);
  return popup;
}

}  // namespace

void RegisterPrivateGameScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back(&InstallInvitations);

  auto count = Popup<matchmaking::ui::ChoosePlayerCountWidget>();
  count.installers.push_back([](engine::Container& c) {
    matchmaking::ChoosePlayerCountInstaller(
        engine::NonOwning<matchmaking::views::IChoosePlayerCountView>(
            RootWidget<matchmaking::ui::ChoosePlayerCountWidget>(c)))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::ChoosePlayerCount_Popup), std::move(count));

  auto unlock = Popup<matchmaking::ui::UnlockPrivateGameWidget>();
  unlock.installers.push_back([](engine::Container& c) {
    matchmaking::UnlockPrivateGameInstaller(
        engine::NonOwning<matchmaking::views::IUnlockPrivateGameView>(
            RootWidget<matchmaking::ui::UnlockPrivateGameWidget>(c)))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::PrivateGamePassPurchase_Popup), std::move(unlock));

  // Unlike the two popups above, which take input over the whole layer, this one takes it only on
  // its children, so the screen below stays usable around the invitation.
  auto invitation = Popup<matchmaking::ui::GameInvitationWidget>(LayerInput::kChildrenOnly);
  invitation.installers.push_back([](engine::Container& c) {
    matchmaking::GameInvitationInstaller(engine::NonOwning<matchmaking::views::IGameInvitationView>(
                                             RootWidget<matchmaking::ui::GameInvitationWidget>(c)))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::Popup_GameInvitation), std::move(invitation));

  engine::SceneDescription search;
  search.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // Only these three texts are replaced; the other fields of the look keep their defaults. The
    // terms are translated when the view is built.
    matchmaking::ui::SearchOpponentsLook look;
    look.searching = Text("private/waiting_friend");
    look.vs = Text("search/vs");
    look.back = Text("back");
    return std::make_unique<QtSceneView>(
        std::make_unique<matchmaking::ui::PrivateSearchWidget>(tweens, look));
  };
  search.installers.push_back(&InstallFadingScene);
  search.installers.push_back([](engine::Container& c) {
    auto& widget = RootWidget<matchmaking::ui::PrivateSearchWidget>(c);
    // The player may be empty where none is bound. It is handed over before the installer binds
    // the widget as the search view.
    widget.SetSoundPlayer(c.TryResolve<core::ISoundPlayer>());
    matchmaking::PrivateFindOpponentInstaller(
        engine::NonOwning<matchmaking::views::ISearchOpponentsPrivateView>(widget))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::PrivateFindOpponent), std::move(search));
}

}  // namespace app::root
