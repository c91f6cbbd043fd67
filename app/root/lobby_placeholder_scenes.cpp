/*
 * Registers three simple lobby scenes through one helper, which gives each its view and the same
 * fade setup. The main scene adds an installer of its own that listens for scene activation, reads
 * the player's name from the cached player-info reply and hands it to the widget to paint. Until a
 * name arrives, or when the cache has none, the widget shows a plain title instead.
 */
#include "root/lobby_placeholder_scenes.h"

#include <QPainter>
#include <memory>
#include <string>

#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/fade_out_activity.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/response_cache.h"

namespace app::root {
namespace {

class BackdropWidget final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    kit::ui::PaintBackdrop(painter, rect(), kit::ui::PaletteOf(this));
  }
};

// Says where the lobby will be, with the player's name once the player info is in.
class MainWidget final : public QWidget {
 public:
  void SetPlayer(QString name) {
    player_ = std::move(name);
    // Only schedules a repaint; the new name shows when Qt next calls paintEvent.
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double unit = kit::ui::UnitOf(this);
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Title, unit));
    // The title strip starts at 35 percent of the height and the second line right below it. At
    // height 1000 and unit 1 the title takes 350 to 430 and the body text 430 to 490.
    kit::ui::PaintLabel(painter, QRectF(0, height() * 0.35, width(), 80 * unit),
                        player_.isEmpty() ? QString("Lobby") : "Welcome, " + player_, palette.text,
                        unit, false);
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Body, unit));
    kit::ui::PaintLabel(painter, QRectF(0, height() * 0.35 + 80 * unit, width(), 60 * unit),
                        "The lobby is on its way.", palette.text_muted, unit, false);
  }

 private:
  QString player_;
};

// The player's name from the cached player-info reply (key 4), empty without one.
std::string PlayerName(const core::IResponseCache& cache) {
  // Each step may come up empty: no reply, a reply without a value, no entry under the key, or an
  // entry that is not a string. All of these give an empty name, which the widget paints as
  // "Lobby".
  const auto info = cache.GetEventResponse(core::ResponseKey::Info());
  if (!info || !info->Value()) return {};
  const ostrin::Value* name = info->Value()->Find(core::HashtableKeys::Byte4);
  const std::string* text = name != nullptr ? name->AsString() : nullptr;
  return text != nullptr ? *text : std::string();
}

// Fades in on activation; loaded hidden.
void InstallFade(engine::Container& container) {
  auto& scene = *container.Resolve<engine::Scene>();
  // Dereferenced at once, so the scene's view has to exist before this installer runs.
  engine::ISceneView& view = *scene.View();
  // The canvas and the canvas group wrap the same view, so the fade works on the whole layer, not
  // on single widgets.
  auto fade = scene.AddBehaviour<core::FadeOutActivity>(
      *container.Resolve<engine::TweenManager>(),
      std::vector<std::shared_ptr<core::ICanvas>>{std::make_shared<core::SceneViewCanvas>(view)},
      std::make_shared<core::SceneViewCanvasGroup>(view));
  scene.AddBehaviour<core::DefaultSceneActiveState>(fade, false);
  // The same fade object serves the default state above and the scene setup here, so both act on
  // one fade.
  core::InstallSceneSetup(container, {std::make_shared<core::SceneViewCanvas>(view), fade, {}});
}

void Register(engine::SceneRegistry& registry, std::string_view name, engine::SceneViewFactory view,
              engine::Installer extra = {}) {
  engine::SceneDescription description;
  description.root_view = std::move(view);
  description.installers.push_back(&InstallFade);
  // An empty installer is left out, as calling an empty std::function would throw. The extra one
  // is queued after the fade setup.
  if (extra) description.installers.push_back(std::move(extra));
  registry.Register(std::string(name), std::move(description));
}

}  // namespace

void RegisterLobbyPlaceholderScenes(engine::SceneRegistry& registry) {
  Register(registry, core::SceneNames::Lobby_Background, [](engine::Scene&) {
    return std::make_unique<QtSceneView>(std::make_unique<BackdropWidget>());
  });
  Register(registry, core::SceneNames::Lobby_Bars, [](engine::Scene&) {
    // The bar layer is a bare QWidget without children, and with input on children only it takes
    // no presses from the layers below.
    return std::make_unique<QtSceneView>(std::make_unique<QWidget>(), LayerInput::kChildrenOnly);
  });
  Register(
      registry, core::SceneNames::Lobby_Main,
      [](engine::Scene&) { return std::make_unique<QtSceneView>(std::make_unique<MainWidget>()); },
      [](engine::Container& container) {
        auto& scene = *container.Resolve<engine::Scene>();
        // Neither cast is checked at run time: they hold because the view factory just above makes
        // a QtSceneView around a MainWidget. Change both together.
        auto* widget = static_cast<MainWidget*>(static_cast<QtSceneView*>(scene.View())->Widget());
        auto cache = container.Resolve<core::IResponseCache>();
        // An owned copy of the name, since the filter below keeps it after this installer has
        // returned.
        const std::string name(core::SceneNames::Lobby_Main);
        // The signal carries the name of the activated scene, so the filter keeps other scenes'
        // activations from running this handler.
        container.BindSignal<core::SceneActivatedSignal>()
            .When([name](const core::SceneActivatedSignal& s) { return s.SceneName() == name; })
            .ToFunction([widget, cache](core::SceneActivatedSignal&) {
              engine::Log::Channel(engine::log_channels::kApp)
                  .Info("Lobby_Main shown (a placeholder until the lobby's own scene)");
              // Read at each activation rather than once at load, so a reply cached while the
              // scene was still hidden is seen. The lambda shares ownership of the cache but holds
              // the widget as a raw pointer.
              widget->SetPlayer(QString::fromStdString(PlayerName(*cache)));
            });
      });
}

}  // namespace app::root
