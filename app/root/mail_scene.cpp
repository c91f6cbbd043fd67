/*
 * Registers the mail screen. The factory does most of the work: it builds the widget with its
 * texts and back action and puts it in the empty state, so the installers only add the fade and
 * the kit's mail bindings.
 */
#include "root/mail_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/mail/mail_installer.h"
#include "kit/ui/mail/messages_widget.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

// Looks the term up at the moment of the call, so the texts passed to the widget are in the
// language current when its view is built.
QString Text(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

}  // namespace

void RegisterMailScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    // The back action captures this pointer, so the container has to outlive the widget. Firing
    // HomeSignal leaves the navigation to its subscribers.
    engine::Container* scope = &container;
    auto widget = std::make_unique<kit::ui::MessagesWidget>(
        *container.Resolve<engine::TweenManager>(),
        kit::ui::MessagesTexts{Text("mail/empty_title"), Text("mail/empty_text"), Text("back")},
        [scope] { scope->Signals().Fire(core::HomeSignal{}); });
    // No source of messages exists in the client: the list stays empty.
    widget->ShowEmptyMessage(true);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  // Fades in and out like the lobby's other tabs, loaded hidden.
  description.installers.push_back(&InstallFadingScene);
  description.installers.push_back(&kit::mail::MailInstaller::InstallBindings);
  registry.Register(std::string(core::SceneNames::Mail), std::move(description));
}

}  // namespace app::root
