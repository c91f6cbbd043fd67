/*
 * Registers four scenes and adds the chests' shared info to the project-wide installers. Each
 * scene pairs a root view, which makes the widget, with installers that bind its logic. The
 * inventory and the shell game bind their views from the installers, by looking up the root
 * widget; the pack opening and the chest info bind theirs inside root_view, before the widget is
 * moved into the scene view. In both ways the scene view owns the widget and the container only
 * points at it.
 */
#include "root/collections_scenes.h"

#include <memory>
#include <string>

#include "collections/chest_info/chest_info.h"
#include "collections/chest_info/chest_info_popup.h"
#include "collections/inventory/inventory_installer.h"
#include "collections/inventory/inventory_presenter.h"
#include "collections/pack_opening/pack_opening.h"
#include "collections/shell_game/shell_game_installer.h"
#include "collections/ui/chest_info/chest_info_popup_widget.h"
#include "collections/ui/inventory_widget.h"
#include "collections/ui/pack_opening/open_pack_widget.h"
#include "collections/ui/shell_game/mini_game_widget.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/cards/additional_card_widget.h"
#include "kit/ui/cards/unified_card_widget.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/web_images/texture.h"
#include "root/opening_cards.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

QString Translated(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

// The shell mini game: loaded hidden by the collection's offer, shown once its assets are in.
void RegisterShellGame(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // The texts are filled by position, so this order must match the fields of MiniGameTexts. They
    // are looked up when the view is built, not at registration.
    collections::ui::MiniGameTexts texts{
        Translated("shell_game/best_prize"), Translated("shell_game/collect_stars"),
        Translated("shell_game/select_reward"), Translated("shell_game/tap_to_play"),
        Translated("shell_game/open_box")};
    return std::make_unique<QtSceneView>(
        std::make_unique<collections::ui::MiniGameWidget>(tweens, std::move(texts)));
  };
  description.installers.push_back(&InstallFadingScene);
  description.installers.push_back([](engine::Container& container) {
    collections::ShellGameInstaller([](engine::Container& c) {
      // Only the view is bound here; unlike the inventory's callback, this one adds no presenter.
      auto& widget = RootWidget<collections::ui::MiniGameWidget>(c);
      c.Bind<collections::views::IMiniGameView>().FromInstance(
          engine::NonOwning<collections::views::IMiniGameView>(widget));
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::ShellGame), std::move(description));
}

// The pack's cards: the kit's card area and the extra card with its watch button, adopted by
// the area as a flying card of its own.
struct PackCards {
  // The order of steps matters: the card kit is built first from the widget's card area, the extra
  // card takes its provider and factory, the area adopts that card, and only then can pack be made
  // from all of them.
  PackCards(engine::Container& c, collections::ui::OpenPackWidget& widget)
      : cards(c, widget.CardArea(), collections::PackCardOpeningSettings()) {
    auto& tweens = *c.Resolve<engine::TweenManager>();
    extra = new kit::ui::AdditionalCardWidget(tweens, cards.provider, *cards.factory);
    extra->Button().setText(QStringLiteral("\u25B6  ") + Translated("openings/watch_for_card"));
    // A fixed object name lets the button be found by name in the widget tree.
    extra->Button().setObjectName(QString::fromLatin1(collections::ui::kExtraCardWatchName));
    // The face's shadow room, and the watch button's below it.
    const QSizeF over = extra->OverFace();
    // The factors widen the size by 8% and heighten it by 6%: a size of 100 by 150 would be
    // adopted as 108 by 159.
    flying =
        widget.CardArea().AdoptWidget(*extra, QSizeF(1.08 * over.width(), 1.06 * over.height()));
    // The callback captures a copy of the bare pointer instead of this, so it does not depend on
    // the struct. It is valid only while the extra card exists.
    kit::ui::AdditionalCardWidget* shown = extra;
    pack = std::make_shared<collections::CardAreaPackCards>(tweens, cards.area, extra->Logic(),
                                                            *flying, [shown] { shown->hide(); });
    // The extra card starts reset and hidden, and nothing in this struct shows it again.
    extra->Logic().ResetView();
    extra->hide();
  }

  // Members are destroyed in reverse order, so the struct lets go of pack before flying and cards,
  // the parts pack was built from. Keep this order when adding fields.
  OpeningCards cards;
  kit::ui::AdditionalCardWidget* extra = nullptr;  // owned by the card grid
  std::unique_ptr<core::cards::IFlyingCardView> flying;
  std::shared_ptr<collections::CardAreaPackCards> pack;
};

void RegisterPackOpening(engine::SceneRegistry& registry) {
  engine::SceneDescription opening;
  opening.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget = std::make_unique<collections::ui::OpenPackWidget>(
        *container.Resolve<engine::TweenManager>());
    // The widget receives a bare pointer, null when no player is bound, so it does not keep the
    // player alive itself.
    widget->SetSoundPlayer(container.TryResolve<core::ISoundPlayer>().get());
    // The reference stays good after the move at the end, since moving the unique_ptr hands over
    // ownership without moving the widget.
    container.BindInstance<collections::views::IOpenPackView>(
        engine::NonOwning<collections::views::IOpenPackView>(*widget));
    auto cards = std::make_shared<PackCards>(container, *widget);
    // Binding the whole struct keeps it alive after this function returns. With only pack bound,
    // flying would be destroyed here although pack was built on it.
    container.BindInstance(cards);
    container.BindInstance<collections::IPackCards>(cards->pack);
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  opening.installers.push_back([](engine::Container& container) {
    InstallFadingScene(container);
    collections::PackOpeningInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::PackOpening), std::move(opening));
}

// The chest-info popup over the screen that opened it.
void RegisterChestInfoPopup(engine::SceneRegistry& registry) {
  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto widget = std::make_unique<collections::ui::ChestInfoPopupWidget>();
    // Bound while the view is built, so the installer below has no need to look up the root
    // widget.
    scene.GetContainer().BindInstance<collections::views::IChestInfoPopupView>(
        engine::NonOwning<collections::views::IChestInfoPopupView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  popup.installers.push_back([](engine::Container& container) {
    // Installed as a raised scene, where the other three scenes here use the fading one.
    InstallRaisedScene(container);
    collections::ChestInfoPopupInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::Popup_ChestInfo), std::move(popup));
}

}  // namespace

void RegisterCollectionsScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  // Appended to the project-wide list, so the chests' info does not belong to one scene and its
  // popup can share it with other screens.
  startup.project_installers.push_back([](engine::Container& c) {
    collections::ChestInfoSharedInstaller::InstallBindings(c);
    collections::ChestInfoSharedModelInstaller::InstallBindings(c);
  });
  engine::SceneDescription inventory;
  inventory.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    auto widget = std::make_unique<collections::ui::InventoryWidget>(tweens);
    // The items' previews through the remote assets, when the client has them.
    auto& c = scene.GetContainer();
    auto assets = c.TryResolve<kit::IRemoteAssetSystem>();
    auto codec = c.TryResolve<kit::IImageCodec>();
    if (assets && codec) {
      // The pointers are captured by value and the built-in assets are looked up once, when the
      // loader is set; each call then makes its own provider. If assets or codec is missing, no
      // loader is set.
      widget->SetSpriteLoaders([assets, codec, built_in = c.TryResolve<kit::BuiltInAssets>()] {
        return std::make_unique<kit::RemoteSpriteProvider>(assets, codec, built_in);
      });
    }
    // Over the lobby's background, leaving the bars their presses.
    widget->SetBackdrop(false);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  inventory.installers.push_back(&InstallFadingScene);
  inventory.installers.push_back([](engine::Container& container) {
    collections::InventoryInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::InventoryWidget>(c);
      c.Bind<collections::views::IInventoryView>().FromInstance(
          engine::NonOwning<collections::views::IInventoryView>(widget));
      // One widget serves as both views, so the two bindings point at the same object and end with
      // it.
      c.Bind<collections::views::IRewardsInfoPopupView>().FromInstance(
          engine::NonOwning<collections::views::IRewardsInfoPopupView>(widget));
      c.BindInterfacesAndSelfTo<collections::InventoryPresenter>().AsSingle();
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::Inventory), std::move(inventory));
  RegisterPackOpening(registry);
  RegisterChestInfoPopup(registry);
  RegisterShellGame(registry);
}

}  // namespace app::root
