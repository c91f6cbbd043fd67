/*
 * Registers the scenes the lobby is made of and joins them to the shared pregame model. A scene is
 * recorded as a factory for its Qt view plus a list of installers; where a feature needs the
 * widget, an installer fetches the one the factory built and hands it on as a non-owning view. The
 * shared models go through a project installer instead, because they belong to no single scene.
 * Placeholder screens are a separate, last step: they fill the names still free in the registry
 * and lead back by HomeSignal or by closing themselves.
 */
#include "root/lobby_scenes.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/widgets/game_button.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/components/bounce_animator.h"
#include "lobby/installers/lobby_bars_installer.h"
#include "lobby/installers/lobby_main_installer.h"
#include "lobby/installers/lobby_shared_model_installer.h"
#include "lobby/ui/lobby_background_widget.h"
#include "lobby/ui/lobby_bars_widget.h"
#include "lobby/ui/lobby_main_widget.h"
#include "lobby/ui/placeholder_screen.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "root/daily_chest_scenes.h"
#include "root/overlay_scenes.h"
#include "root/scene_layers.h"
#include "root/wheel_scene.h"

namespace app::root {
namespace {

using core::SceneNames;

// The lobby's "with friends" switch over the quick game's pregame model.
class PregameVsFriends final : public lobby::IQuickGameVsFriends {
 public:
  using Inject = engine::Inject<matchmaking::IQuickGamePregame>;
  explicit PregameVsFriends(std::shared_ptr<matchmaking::IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  // Writes straight through to the shared model and keeps no copy here, so there is no second
  // value to hold in step.
  void SetVsFriends(bool vs_friends) override { pregame_->SetVsFriends(vs_friends); }

 private:
  std::shared_ptr<matchmaking::IQuickGamePregame> pregame_;
};

// The lobby's music through the client's sound player; the table's music stops for it. Silent
// where the container has no sound player.
class SoundPlayerLobbyMusic final : public lobby::ILobbyMusic {
 public:
  explicit SoundPlayerLobbyMusic(std::shared_ptr<core::ISoundPlayer> player)
      : player_(std::move(player)) {}
  void PlayLobbyMusic() override {
    if (!player_) return;
    player_->Stop(core::Sounds::MusicGame);
    player_->Play(core::Sounds::MusicLobby);
  }

 private:
  std::shared_ptr<core::ISoundPlayer> player_;
};

// Handed to the shared-model installer as a hook. The music is built by a method because its
// player may be absent, which TryResolve allows. PregameVsFriends is built from its Inject list,
// so the container must also have QuickGamePregame bound under its interface.
void BindPregame(engine::Container& container) {
  container.Bind<lobby::ILobbyMusic>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<SoundPlayerLobbyMusic>(c.TryResolve<core::ISoundPlayer>());
  });
  container.BindInterfacesAndSelfTo<matchmaking::QuickGamePregame>().AsSingle();
  container.Bind<lobby::IQuickGameVsFriends, PregameVsFriends>().AsSingle();
}

// The string views own no text, so a row must name strings that outlive it.
struct Placeholder {
  std::string_view scene;
  std::string_view title_term;
  bool popup;  // closes itself; a screen goes home instead
};

const Placeholder kPlaceholders[] = {
    {SceneNames::Inventory, "placeholder/inventory", false},
    {SceneNames::DailyMissions, "placeholder/daily_missions", false},
    {SceneNames::Mail, "placeholder/mail", false},
    {SceneNames::QuickGamePregame, "placeholder/quick_game", false},
};

// A placeholder's texts in the current language; a popup's button closes it, a screen's goes
// home.
lobby::ui::PlaceholderScreen::Texts PlaceholderTexts(const Placeholder& placeholder) {
  // Terms are looked up when the screen is built, not when it is registered. The Mail row, with
  // popup false, gives the title "placeholder/mail", the shared notice and the button
  // "placeholder/back_to_lobby".
  auto t = [](std::string_view term) {
    return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
  };
  return {t(placeholder.title_term), t("placeholder/notice"),
          t(placeholder.popup ? "placeholder/close" : "placeholder/back_to_lobby")};
}

}  // namespace

void RegisterLobbyScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  // This only queues the installer; it runs later on the project-wide container, so the queueing
  // has to come before that container is set up.
  startup.project_installers.push_back([](engine::Container& c) {
    lobby::LobbySharedModelInstaller(&BindPregame).InstallBindings(c);
  });
  RegisterWheelScene(registry, startup);
  RegisterDailyChestScenes(registry, startup);

  engine::SceneDescription background;
  background.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::LobbyBackgroundWidget>());
  };
  background.installers.push_back(&InstallFadingScene);
  registry.Register(std::string(SceneNames::Lobby_Background), std::move(background));

  engine::SceneDescription bars;
  bars.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    // The reference does not keep the tween manager alive: the container has to hold it for as
    // long as the widget exists.
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // With kChildrenOnly the bare parts of this layer take no input, so a click there reaches the
    // layer below. The layer is also masked to its children, so anything painted on the root
    // widget itself would not show.
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::LobbyBarsWidget>(tweens),
                                         LayerInput::kChildrenOnly);
  };
  bars.installers.push_back(&InstallFadingScene);
  bars.installers.push_back([](engine::Container& c) {
    // The type named here must be the one the factory above created. The view keeps ownership of
    // the widget; the installer gets non-owning pointers to its top and bottom bars.
    auto& widget = RootWidget<lobby::ui::LobbyBarsWidget>(c);
    lobby::LobbyBarsInstaller(engine::NonOwning<lobby::views::ITopBarView>(widget),
                              lobby::ui::BottomBarOf(widget))
        .InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::Lobby_Bars), std::move(bars));

  engine::SceneDescription main;
  main.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::LobbyMainWidget>(tweens),
                                         LayerInput::kChildrenOnly);
  };
  main.installers.push_back(&InstallFadingScene);
  main.installers.push_back([](engine::Container& c) {
    auto& widget = RootWidget<lobby::ui::LobbyMainWidget>(c);
    // The cast is unchecked: the widget behind the DailyChest slot must really be a GameButton,
    // and the same holds for the Roulette slot below. Changing either button's class means
    // changing these lines too.
    InstallDailyChestWidget(c, static_cast<kit::ui::GameButton&>(
                                   *widget.ButtonWidget(lobby::views::MainButton::DailyChest)));
    lobby::LobbyMainInstaller(
        lobby::LobbyMainPresenters(engine::NonOwning<lobby::views::IMainView>(widget)))
        .InstallBindings(c);
    InstallWheelButton(c, static_cast<kit::ui::GameButton&>(
                              *widget.ButtonWidget(lobby::views::MainButton::Roulette)));
    // The daily chest bounces now and then to draw the eye.
    c.Resolve<engine::Scene>()->AddBehaviour<lobby::BounceAnimatorViewComponent>(
        *c.Resolve<engine::TweenManager>(), widget.ChestBounceTarget());
  });
  registry.Register(std::string(SceneNames::Lobby_Main), std::move(main));

  // The flying rewards the lobby keeps shown over its screens.
  RegisterOverlayScenes(registry);
}

void RegisterLobbyTabPlaceholderScenes(engine::SceneRegistry& registry) {
  for (const Placeholder& placeholder : kPlaceholders) {
    // A name already registered wins, which is why this runs after the other scenes. If the real
    // mail scene is in the registry, the Mail row is skipped and the other three rows are still
    // tried.
    if (registry.Contains(placeholder.scene)) continue;
    engine::SceneDescription description;
    // An owned copy, because the factory and the button's action keep the name long after this
    // loop has ended.
    const std::string name(placeholder.scene);
    description.root_view = [placeholder,
                             name](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
      engine::Container* container = &scene.GetContainer();
      // Runs on the button press, so the services are resolved then and the scene's container must
      // still exist. A popup is deactivated first and the Lobby context is made active after it; a
      // screen only fires HomeSignal and leaves the navigation to the subscribers.
      auto back = [container, name, popup = placeholder.popup] {
        if (popup) {
          container->Resolve<core::SceneTransitionController>()->Deactivate(name, false);
          container->Resolve<core::IContextManger>()->ActivateContext(
              core::ExecutionContext::Lobby);
        } else {
          container->Signals().Fire(core::HomeSignal{});
        }
      };
      return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::PlaceholderScreen>(
          PlaceholderTexts(placeholder), std::move(back)));
    };
    description.installers.push_back(&InstallFadingScene);
    registry.Register(name, std::move(description));
  }
}

}  // namespace app::root
