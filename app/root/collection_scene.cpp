/*
 * Registers one scene whose root view builds the collection screen and puts the shell game's gift
 * bar inside it. Two installers then bind the parts: the first the screen's view and presenter,
 * the second the gift bar as the view of the shell game's offer. Both start from the same root
 * widget, so the view, with its bar, must exist before they run. Sprite and emoji sources are
 * worked out from the container while the screen is built.
 */
#include "root/collection_scene.h"

#include <QVBoxLayout>
#include <memory>
#include <string>

#include "collections/collection/collection_presenter.h"
#include "collections/collection/collections_installer.h"
#include "collections/shell_game/shell_game_offer.h"
#include "collections/ui/collection_widget.h"
#include "collections/ui/shell_game/gift_bar_widget.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/emoji/emojis.h"
#include "kit/web_images/texture.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

// Sprites through the remote assets when the container has them; emojis through the
// project's provider, else the built-in ones.
collections::ui::PreviewSources SourcesOf(engine::Container& c) {
  collections::ui::PreviewSources sources;
  auto assets = c.TryResolve<kit::IRemoteAssetSystem>();
  auto codec = c.TryResolve<kit::IImageCodec>();
  // Without both the asset system and the codec, sources.sprites stays unset.
  if (assets && codec) {
    auto built_in = c.TryResolve<kit::BuiltInAssets>();
    // A factory rather than a provider: each call makes a new provider, and the captured pointers
    // are shared between them. The built-in assets may be null.
    sources.sprites = [assets, codec, built_in] {
      return std::make_unique<kit::RemoteSpriteProvider>(assets, codec, built_in);
    };
  }
  sources.emojis = c.TryResolve<core::emoji::IEmojisProvider>();
  if (!sources.emojis) {
    // The fallback needs the frame loop, which is resolved only on this path. The provider made
    // here is not bound in the container, so it belongs to this screen's sources alone.
    sources.emojis = std::make_shared<core::emoji::EmojisProvider>(
        c.Resolve<engine::FrameLoop>(), std::make_shared<core::emoji::BuiltInEmojis>());
  }
  return sources;
}

QString Translated(std::string_view term) {
  // The result is a copy, so a text already handed to a widget does not follow a later change of
  // language.
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

// The shell game's gift bar, in the place the collection screen keeps for it.
collections::ui::GiftBarWidget& AddGiftBar(collections::ui::CollectionWidget& screen,
                                           engine::TweenManager& tweens) {
  QWidget* place = screen.GiftBarPlace();
  // Being created with place as its parent, the bar is deleted by Qt together with the screen, so
  // the bare pointer needs no delete. The two texts are given by position: play first, then more
  // info.
  auto* bar = new collections::ui::GiftBarWidget(
      tweens, {Translated("play"), Translated("more_info")}, place);
  auto* layout = new QVBoxLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  return *bar;
}

}  // namespace

void RegisterCollectionScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& c = scene.GetContainer();
    auto widget = std::make_unique<collections::ui::CollectionWidget>(
        *c.Resolve<engine::FrameLoop>(), *c.Resolve<engine::TweenManager>(), SourcesOf(c));
    // Over the lobby's background, leaving the bars their presses.
    widget->SetBackdrop(false);
    // The bar must be added here, while the view is built, because the second installer below
    // searches for it in the same place.
    AddGiftBar(*widget, *c.Resolve<engine::TweenManager>());
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  description.installers.push_back(&InstallFadingScene);
  description.installers.push_back([](engine::Container& container) {
    collections::CollectionsInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::CollectionWidget>(c);
      c.Bind<collections::views::ICollectionView>().FromInstance(
          engine::NonOwning<collections::views::ICollectionView>(widget));
      c.BindInterfacesAndSelfTo<collections::CollectionPresenter>().AsSingle();
    }).InstallBindings(container);
    collections::ShellGameOfferInstaller([](engine::Container& c) {
      auto& widget = RootWidget<collections::ui::CollectionWidget>(c);
      // findChild gives null when the place holds no such bar, and the result is dereferenced
      // next. It works because root_view has already added exactly one GiftBarWidget there.
      auto* bar = widget.GiftBarPlace()->findChild<collections::ui::GiftBarWidget*>();
      c.Bind<collections::views::IGiftBarView>().FromInstance(
          engine::NonOwning<collections::views::IGiftBarView>(*bar));
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::Collection), std::move(description));
}

}  // namespace app::root
