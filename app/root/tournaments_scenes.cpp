/*
 * Registers five scenes, each from a description whose root view builds the widget and whose
 * installer finds that widget again through RootWidget and hands it, unowned, to the feature's
 * installer. The list, details, leaderboard and claim scenes share one models object captured by
 * their installers, which is how they work on the same data. The cards opening takes no models; it
 * wires its screen to a cards provider put together from the services its container can resolve,
 * with fallbacks for the assets and the theme.
 */
#include "root/tournaments_scenes.h"

// The tournaments core before any Qt header: the table's room properties name a member
// "slots", which Qt defines as a macro.
// clang-format off
#include "tournaments/installers/tournament_installers.h"
#include "tournaments/opening/cards_opening_installer.h"
// clang-format on

#include <memory>
#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/cards/cards_provider.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "root/scene_layers.h"
#include "tournaments/signals/tournament_signals.h"
#include "tournaments/ui/cards_opening_widget.h"
#include "tournaments/ui/tournament_details_widget.h"
#include "tournaments/ui/tournament_popups_widgets.h"
#include "tournaments/ui/tournaments_widget.h"

namespace app::root {
namespace {

using core::SceneNames;

// The end popup's claim button as the claim flow drives it.
class EndPopupClaimButton final : public tournaments::IClaimButton {
 public:
  // Keeps a bare reference, so the popup must outlive this adapter; both are used within one
  // scene.
  explicit EndPopupClaimButton(tournaments::views::ITournamentEndPopupView& view) : view_(view) {}
  void SetClaimButtonState(tournaments::ClaimButtonState state) override {
    // Several claim states fold into two looks: Requesting switches the waiting look on, and every
    // other state switches it off.
    view_.SetClaimRequesting(state == tournaments::ClaimButtonState::Requesting);
  }

 private:
  tournaments::views::ITournamentEndPopupView& view_;
};

// The reward cards opening's screen: its cards made by the kit's cards provider, faces under
// the screen's card area, pictures through the client's remote assets.
void InstallCardsOpeningScene(engine::Container& container) {
  InstallFadingScene(container);
  auto& screen = RootWidget<tournaments::ui::CardsOpeningWidget>(container);
  // Both asset sources are optional in the container. A missing one is replaced by a default
  // object, so the factory below gets a non-null pointer either way.
  auto assets = container.TryResolve<kit::IRemoteAssetSystem>();
  if (!assets) assets = std::make_shared<kit::NoRemoteAssets>();
  auto built_in = container.TryResolve<kit::BuiltInAssets>();
  if (!built_in) built_in = std::make_shared<kit::BuiltInAssets>();
  auto loop = container.Resolve<engine::FrameLoop>();
  // The area's address goes into the factory, so the screen has to stay alive for as long as cards
  // are made in it.
  auto factory = std::make_shared<kit::ui::CardViewFactory>(
      *loop, assets, std::make_shared<kit::ui::QtImageCodec>(), built_in, &screen.Area());
  // The provider gets the theme as a function, not as a value, so it reads the current theme at
  // each call and a switch made after loading is seen. The lambda's copy of the pointer keeps the
  // manager alive; with no manager bound the answer is White.
  auto themes = container.TryResolve<core::theming::IThemeManager>();
  auto provider = std::make_shared<core::cards::CardsProvider>(
      *loop, std::make_shared<core::cards::PackCardsSettings>(kit::ui::KitPackCardsSettings()),
      factory, container.TryResolve<core::emoji::IEmojisProvider>(),
      [themes] { return themes ? themes->GetCurrentTheme() : core::theming::Theme::White; });
  // Null when no sound player is bound, and Attach then receives a null pointer.
  auto sounds = container.TryResolve<core::ISoundPlayer>();
  // The widget keeps the provider; the sound player lives in the project-wide container.
  screen.Attach(provider, sounds.get());
  // Comes after Attach, so the screen already has its provider when it is bound as the view.
  tournaments::opening::CardsOpeningInstaller(
      engine::NonOwning<tournaments::views::ICardsOpeningView>(screen))
      .InstallBindings(container);
}

}  // namespace

void RegisterTournamentsScenes(engine::SceneRegistry& registry) {
  // Created once per registration and not per load: each installer below holds a copy of this
  // pointer, so the models outlive any single scene and are the same object when a scene is loaded
  // again.
  auto link = std::make_shared<tournaments::TournamentsModels>();

  engine::SceneDescription list;
  list.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // Over the lobby's backdrop and under its bars, which stay pressable.
    return std::make_unique<QtSceneView>(
        std::make_unique<tournaments::ui::TournamentsWidget>(tweens), LayerInput::kChildrenOnly);
  };
  list.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    // The type given to RootWidget is the concrete widget built by the root view above, so the two
    // must be changed together. The scene's view owns the widget; the wrapper only lends it to the
    // container.
    auto widget = engine::NonOwning<tournaments::views::ITournamentsView>(
        RootWidget<tournaments::ui::TournamentsWidget>(container));
    tournaments::TournamentsInfoInstaller(widget, link).InstallBindings(container);
  });
  registry.Register(std::string(SceneNames::TournamentsInfo), std::move(list));

  engine::SceneDescription details;
  details.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // No input mode is passed here, so the view's default applies, unlike the list, which limits
    // input to its children.
    return std::make_unique<QtSceneView>(
        std::make_unique<tournaments::ui::TournamentDetailsWidget>(tweens));
  };
  details.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    auto widget = engine::NonOwning<tournaments::views::ITournamentDetailsView>(
        RootWidget<tournaments::ui::TournamentDetailsWidget>(container));
    tournaments::TournamentDetailsInstaller(link, widget).InstallBindings(container);
  });
  registry.Register(std::string(SceneNames::TournamentDetails), std::move(details));

  engine::SceneDescription leaderboard;
  // The leaderboard widget takes no tween manager, so nothing is resolved from the scene here.
  leaderboard.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(
        std::make_unique<tournaments::ui::TournamentLeaderboardWidget>());
  };
  leaderboard.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    auto widget = engine::NonOwning<tournaments::views::ITournamentLeaderboardView>(
        RootWidget<tournaments::ui::TournamentLeaderboardWidget>(container));
    tournaments::TournamentLeaderboardInstaller(link, widget).InstallBindings(container);
  });
  registry.Register(std::string(SceneNames::Popup_TournamentLeaderboard), std::move(leaderboard));

  engine::SceneDescription end;
  end.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<tournaments::ui::TournamentEndPopupWidget>(tweens));
  };
  end.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    // One widget plays two parts: the adapter lets the claim flow drive its button, and the same
    // object is passed as the popup's view. It is kept under its concrete type first so that both
    // can be made from it.
    auto& popup = RootWidget<tournaments::ui::TournamentEndPopupWidget>(container);
    auto widget = engine::NonOwning<tournaments::views::ITournamentEndPopupView>(popup);
    tournaments::TournamentClaimRewardInstaller(std::make_shared<EndPopupClaimButton>(popup), link,
                                                widget)
        .InstallBindings(container);
  });
  registry.Register(std::string(SceneNames::Popup_TournamentClaimReward), std::move(end));

  engine::SceneDescription opening;
  opening.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<tournaments::ui::CardsOpeningWidget>(tweens));
  };
  // Captures no models, so this scene can be installed without any data from the list.
  opening.installers.push_back(
      [](engine::Container& container) { InstallCardsOpeningScene(container); });
  registry.Register(std::string(SceneNames::CardsOpening), std::move(opening));
}

}  // namespace app::root
