/*
 * Connects the friends feature to the client in two steps: project-wide installers bind the model
 * and two adapters, and each scene description pairs a widget with the presenter that drives it.
 * The adapters let the feature ask for friend ids and set up a challenge through its own
 * interfaces, while the social manager and the quick game's pregame do the work. In each scene the
 * widget is created by the root view first, and the installers then bind that same widget as the
 * feature's view. Registering only stores these functions; they do their binding later, when
 * handed a container.
 */
#include "root/friends_scenes.h"

// The features' cores before any Qt header: the table's room properties (reached through the
// matchmaking pregame) name a member "slots", which Qt defines as a macro.
// clang-format off
#include "accounts/social/social_manager.h"
#include "friends/installers/friends_installers.h"
#include "friends/presenters/friends_presenters.h"
#include "matchmaking/models/quick_game_pregame.h"
// clang-format on

#include <memory>
#include <string>

#include "core/feature_signals/friends_signals.h"
#include "core/scenes/scene_names.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/signal_bus.h"
#include "engine_backend/qt_scene_view.h"
#include "friends/ui/friends_widgets.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

using core::SceneNames;

// The signed-in social account's friend ids, asked of the social manager; without one (a
// client put together without sign-in) nobody.
class SocialFriendsSource final : public friends::IUserFriendsSource {
 public:
  using Inject = engine::Inject<engine::Optional<accounts::SocialManager>, engine::SignalBus>;
  // The social manager is an optional dependency and may be null here; the bus is required,
  // because the answer without a manager goes through it.
  SocialFriendsSource(std::shared_ptr<accounts::SocialManager> social,
                      std::shared_ptr<engine::SignalBus> bus)
      : social_(std::move(social)), bus_(std::move(bus)) {}
  void GetUserFriends() override {
    if (social_) {
      social_->GetUserFriends();
    } else {
      // An empty answer is still an answer: whoever waits for GotUserFriendsSignal hears back
      // instead of waiting on a manager that is not there.
      bus_->Fire(core::GotUserFriendsSignal{});
    }
  }

 private:
  std::shared_ptr<accounts::SocialManager> social_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// A challenge sets the quick game's pregame up.
class ChallengePregame final : public friends::IChallengePregame {
 public:
  using Inject = engine::Inject<matchmaking::IQuickGamePregame>;
  explicit ChallengePregame(std::shared_ptr<matchmaking::IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  void SetVsFriends(bool vs_friends) override { pregame_->SetVsFriends(vs_friends); }
  void SetPlayersCount(int count) override { pregame_->SetPlayersCount(count); }

 private:
  std::shared_ptr<matchmaking::IQuickGamePregame> pregame_;
};

// Both popups share the widget type and the raised layer; the bind function adds the installer and
// presenter in which they differ.
void RegisterPopup(engine::SceneRegistry& registry, std::string_view name,
                   std::function<void(engine::Container&)> bind) {
  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<friends::ui::FriendsPopupWidget>());
  };
  popup.installers.push_back(&InstallRaisedScene);
  popup.installers.push_back([bind = std::move(bind)](engine::Container& c) {
    // Bound without ownership, since the QtSceneView made above holds the widget. The type given
    // to RootWidget has to be the one root_view creates.
    c.Bind<friends::views::IFriendsPopupView>().FromInstance(
        engine::NonOwning<friends::views::IFriendsPopupView>(
            RootWidget<friends::ui::FriendsPopupWidget>(c)));
    // Runs after the view is bound, so the presenter added here finds its IFriendsPopupView.
    bind(c);
  });
  registry.Register(std::string(name), std::move(popup));
}

}  // namespace

void RegisterFriendsScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back([](engine::Container& c) {
    friends::FriendsModelsInstaller().InstallBindings(c);
    c.Bind<friends::IUserFriendsSource, SocialFriendsSource>().AsSingle();
    c.Bind<friends::IChallengePregame, ChallengePregame>().AsSingle();
  });

  engine::SceneDescription screen;
  screen.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    // Input goes to the child widgets only, so presses on the bare parts of this layer can reach
    // what lies below.
    return std::make_unique<QtSceneView>(std::make_unique<friends::ui::FriendsWidget>(),
                                         LayerInput::kChildrenOnly);
  };
  screen.installers.push_back(&InstallFadingScene);
  screen.installers.push_back([](engine::Container& c) {
    friends::FriendsInstaller().InstallBindings(c);
    c.Bind<friends::views::IFriendsView>().FromInstance(
        engine::NonOwning<friends::views::IFriendsView>(RootWidget<friends::ui::FriendsWidget>(c)));
    // NonLazy creates the presenter with the scene; nothing here resolves it by hand, so a lazy
    // one could leave the screen without its logic.
    c.BindInterfacesAndSelfTo<friends::FriendsPresenter>().NonLazy();
  });
  registry.Register(std::string(SceneNames::Friends), std::move(screen));

  RegisterPopup(registry, SceneNames::Popup_EditFriendsList, [](engine::Container& c) {
    friends::FriendsEditPopupInstaller().InstallBindings(c);
    c.BindInterfacesAndSelfTo<friends::FriendsEditPopupPresenter>().NonLazy();
  });
  RegisterPopup(registry, SceneNames::Popup_InviteFriend, [](engine::Container& c) {
    friends::InviteFriendPopupInstaller().InstallBindings(c);
    c.BindInterfacesAndSelfTo<friends::InviteFriendPopupPresenter>().NonLazy();
  });
}

}  // namespace app::root
