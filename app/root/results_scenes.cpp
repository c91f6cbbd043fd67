#include "root/results_scenes.h"

// The results core before any Qt header: the table's room properties name a member "slots",
// which Qt defines as a macro.
// clang-format off
#include "results/cashback/cashback_installer.h"
#include "results/installers/game_over_installer.h"
#include "results/presenters/game_over_presenter.h"
// clang-format on

#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

QString Text(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

// The results' texts in the current language.
results::ui::GameOverLook GameOverTexts() {
  results::ui::GameOverLook look;
  look.lobby_text = Text("results/lobby");
  look.play_again_text = Text("results/play_again");
  look.play_again_bet_text = Text("results/play_again_bet");
  look.you_text = Text("results/you");
  look.rematch_text = Text("results/rematch");
  look.tournament_text = Text("lobby/tournament");
  look.waiting_for_local = Text("results/waiting_for_local");
  look.waiting_for_others = Text("results/waiting_for_others");
  look.rematch_cancelled = Text("results/rematch_cancelled");
  return look;
}

results::ui::CashbackLook CashbackTexts() {
  results::ui::CashbackLook look;
  look.title = Text("cashback/title");
  look.hint = Text("cashback/hint");
  look.claim_text = Text("cashback/claim");
  look.cancel_text = Text("cashback/cancel");
  return look;
}

// The loaded results scene's model: the popup's container is a sibling of the results
// scene's, not its child.
struct ResultsModelLink {
  std::weak_ptr<results::GameOver> model;
};

}  // namespace

void RegisterResultsScenes(engine::SceneRegistry& registry) {
  auto link = std::make_shared<ResultsModelLink>();

  engine::SceneDescription game_over;
  game_over.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<results::ui::GameOverWidget>(tweens, GameOverTexts()));
  };
  game_over.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    auto widget = engine::NonOwning(RootWidget<results::ui::GameOverWidget>(container));
    results::GameOverInstaller().InstallBindings(container);
    container.Bind<results::views::IGameOverView>().FromInstance(widget);
    container.BindInterfacesAndSelfTo<results::GameOverPresenter>().AsSingle();
    link->model = container.Resolve<results::GameOver>();
    // Hidden, the screen returns to the start of its entry animation.
    auto& scene = *container.Resolve<engine::Scene>();
    container.Signals().Subscribe<core::SceneDeactivatedSignal>(
        scene.GetLifetime(), [widget](core::SceneDeactivatedSignal& signal) {
          if (signal.SceneName() == core::SceneNames::GameOver) widget->ResetAnimatedValues();
        });
  });
  registry.Register(std::string(core::SceneNames::GameOver), std::move(game_over));

  engine::SceneDescription cashback;
  cashback.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<results::ui::CashbackWidget>(tweens, CashbackTexts()));
  };
  cashback.installers.push_back([link](engine::Container& container) {
    InstallFadingScene(container);
    // Only the results activate the popup, so their model is there; a popup loaded alone
    // works on an empty one and offers nothing.
    auto model = link->model.lock();
    if (!model) model = std::make_shared<results::GameOver>();
    results::CashbackInstaller(
        engine::NonOwning(RootWidget<results::ui::CashbackWidget>(container)), model)
        .InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::PopupCashback), std::move(cashback));
}

}  // namespace app::root
