#include "root/tournaments_scenes.h"

// The tournaments core before any Qt header: the table's room properties name a member
// "slots", which Qt defines as a macro.
// clang-format off
#include "tournaments/installers/tournament_installers.h"
// clang-format on

#include <memory>
#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "root/scene_layers.h"
#include "tournaments/signals/tournament_signals.h"
#include "tournaments/ui/tournament_details_widget.h"
#include "tournaments/ui/tournament_popups_widgets.h"
#include "tournaments/ui/tournaments_widget.h"

namespace app::root {
namespace {

using core::SceneNames;

// The end popup's claim button as the claim flow drives it.
class EndPopupClaimButton final : public tournaments::IClaimButton {
 public:
  explicit EndPopupClaimButton(tournaments::views::ITournamentEndPopupView& view) : view_(view) {}
  void SetClaimButtonState(tournaments::ClaimButtonState state) override {
    view_.SetClaimRequesting(state == tournaments::ClaimButtonState::Requesting);
  }

 private:
  tournaments::views::ITournamentEndPopupView& view_;
};

}  // namespace

void RegisterTournamentsScenes(engine::SceneRegistry& registry) {
  auto link = std::make_shared<tournaments::TournamentsModels>();

  engine::SceneDescription list;
  list.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<tournaments::ui::TournamentsWidget>(tweens));
  };
  list.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    auto widget = engine::NonOwning<tournaments::views::ITournamentsView>(
        RootWidget<tournaments::ui::TournamentsWidget>(container));
    tournaments::TournamentsInfoInstaller(widget, link).InstallBindings(container);
  });
  registry.Register(std::string(SceneNames::TournamentsInfo), std::move(list));

  engine::SceneDescription details;
  details.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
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
    auto& popup = RootWidget<tournaments::ui::TournamentEndPopupWidget>(container);
    auto widget = engine::NonOwning<tournaments::views::ITournamentEndPopupView>(popup);
    tournaments::TournamentClaimRewardInstaller(std::make_shared<EndPopupClaimButton>(popup), link,
                                                widget)
        .InstallBindings(container);
  });
  registry.Register(std::string(SceneNames::Popup_TournamentClaimReward), std::move(end));
}

}  // namespace app::root
