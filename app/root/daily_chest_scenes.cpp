/*
 * Supplies the daily chest in three places. Project-wide installers bind its shared logic and a
 * reader of chest rewards; two scenes show the popup and the opening; and a separate function
 * attaches the progress panel to a lobby button. Both scenes bind their views into the scene
 * container while the root view is built, then hand the widget to the scene view, which owns it.
 * The lobby function is called by whoever owns the button and the container.
 */
#include "root/daily_chest_scenes.h"

#include <memory>
#include <string>

#include "collections/chest_info/chest_info.h"
#include "core/scenes/scene_names.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/game_button.h"
#include "rewards/chest_opening/chest_opening.h"
#include "rewards/daily_chest/daily_chest_commands.h"
#include "rewards/daily_chest/daily_chest_lobby.h"
#include "rewards/daily_chest/daily_chest_popup.h"
#include "rewards/ui/chest_opening/open_chest_widget.h"
#include "rewards/ui/daily_chest/chest_lobby_button.h"
#include "rewards/ui/daily_chest/chest_progress_widget.h"
#include "rewards/ui/daily_chest/daily_chest_popup_widget.h"
#include "root/opening_cards.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

// The rewards of chest i: entry i of the chest information.
class ChestInfoHints final : public rewards::daily_chest::IChestRewardsHints {
 public:
  using Inject = engine::Inject<engine::Optional<collections::ChestInfoList>>;
  // The list is injected as optional, so it may be null, and RewardsOf must allow for that.
  explicit ChestInfoHints(std::shared_ptr<collections::ChestInfoList> list)
      : list_(std::move(list)) {}
  std::optional<std::vector<core::Reward>> RewardsOf(int chest) const override {
    // No list, a negative index and one past the end give an empty result. With three records, 0
    // to 2 are answered, while -1 and 3 are not. An empty optional means the chest is unknown; a
    // known chest without rewards gives an empty vector.
    if (!list_ || chest < 0 || chest >= static_cast<int>(list_->Records().size())) {
      return std::nullopt;
    }
    // The rewards are returned as a copy, so the caller may keep them whatever happens to the
    // list.
    return list_->Records()[static_cast<std::size_t>(chest)].rewards;
  }

 private:
  std::shared_ptr<collections::ChestInfoList> list_;
};

}  // namespace

void RegisterDailyChestScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back([](engine::Container& c) {
    rewards::daily_chest::DailyChestInstaller::InstallBindings(c);
    // Bound in the same container as the daily chest's own services, so they can ask for the
    // rewards through the interface without knowing the collections' type.
    c.Bind<rewards::daily_chest::IChestRewardsHints, ChestInfoHints>().AsSingle();
  });

  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto widget = std::make_unique<rewards::ui::DailyChestPopupWidget>();
    // The binding does not own the widget; the scene view returned below does, so the view must
    // not be used after the scene has gone.
    scene.GetContainer().BindInstance<rewards::views::IDailyChestPopupView>(
        engine::NonOwning<rewards::views::IDailyChestPopupView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  popup.installers.push_back([](engine::Container& container) {
    InstallRaisedScene(container);
    rewards::daily_chest::DailyChestSceneInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::PopupDailyChest), std::move(popup));

  engine::SceneDescription opening;
  opening.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget =
        std::make_unique<rewards::ui::OpenChestWidget>(*container.Resolve<engine::TweenManager>());
    container.BindInstance<rewards::views::IOpenChestView>(
        engine::NonOwning<rewards::views::IOpenChestView>(*widget));
    // The cards are built on the widget's card area, so the widget has to exist first and outlive
    // them.
    auto cards = std::make_shared<OpeningCards>(container, widget->CardArea(),
                                                rewards::chest_opening::ChestCardOpeningSettings());
    // Binding the cards keeps them alive past this function; the prize adapter bound next is built
    // on their area.
    container.BindInstance(cards);
    container.BindInstance<rewards::chest_opening::IPrizeCards>(
        std::make_shared<rewards::chest_opening::CardAreaPrizeCards>(cards->area));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  opening.installers.push_back([](engine::Container& container) {
    // The opening fades, while the popup above is installed as a raised scene.
    InstallFadingScene(container);
    rewards::chest_opening::ChestOpeningInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::ChestOpening), std::move(opening));
}

void InstallDailyChestWidget(engine::Container& container, kit::ui::GameButton& button) {
  // The panel belongs to the button it is attached to, so the button must stay alive as long as
  // the container uses the lobby view.
  rewards::ui::ChestProgressWidget& panel = rewards::ui::AttachChestProgress(button);
  // The view is bound before the lobby installer runs, so it is already there for whatever that
  // installer sets up.
  container.BindInstance<rewards::daily_chest::IDailyChestLobbyView>(
      std::make_shared<rewards::daily_chest::DailyChestLobbyView>(
          panel, *container.Resolve<engine::TweenManager>()));
  rewards::daily_chest::DailyChestLobbyInstaller::InstallBindings(container);
}

}  // namespace app::root
