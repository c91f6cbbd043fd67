/*
 * Registers the settings, profile and rate-us popups and queues the project-wide bindings they
 * lean on. Each popup follows the same path: the root view builds the widget with the tween
 * manager, the scene is raised, the widget is bound as the feature's view, and the lobby's own
 * installer adds the rest. The project installers supply what lies outside the lobby feature: the
 * way back to the login screen, avatar frames, and the review and mail services. Two of them first
 * check what is already bound, so their result depends on what ran before them.
 */
#include "root/lobby_popup_scenes.h"

// The features' cores before any Qt header: the table's room properties name a member "slots",
// which Qt defines as a macro.
// clang-format off
#include "accounts/commands/account_commands.h"
#include "kit/avatar_frames/avatar_frames.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/profile/profile_popup.h"
#include "lobby/rate_us/rate_us_commands.h"
#include "lobby/rate_us/rate_us_presenter.h"
#include "lobby/settings/settings_popup_installer.h"
#include "wire/connection/connection_settings.h"
// clang-format on

#include <QSysInfo>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "core/feature_signals/account_signals.h"
#include "core/scenes/scene_names.h"
#include "core/settings/persistent_storage_url.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine_backend/qt_scene_view.h"
#include "engine_backend/qt_url_opener.h"
#include "lobby/ui/profile_popup_widget.h"
#include "lobby/ui/rate_us_popup_widget.h"
#include "lobby/ui/settings_popup_widget.h"
#include "platform_stand_ins/desktop_review.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

using core::SceneNames;

// Lets the lobby ask for the login screen through its own interface, while the accounts command
// does the move.
class AccountsMoveToLoginScreen final : public lobby::IMoveToLoginScreen {
 public:
  using Inject = engine::Inject<accounts::MoveToLoginScreenCommand>;
  explicit AccountsMoveToLoginScreen(std::shared_ptr<accounts::MoveToLoginScreenCommand> move)
      : move_(std::move(move)) {}
  void MoveToLoginScreen() override { move_->Run(); }

 private:
  std::shared_ptr<accounts::MoveToLoginScreenCommand> move_;
};

// The frames the profile draws, where no other scene bound them first.
void BindAvatarFrames(engine::Container& c) {
  if (!c.HasBinding<core::avatar_frames::IAvatarFramesProvider>()) {
    core::avatar_frames::AvatarFrameRootInstaller::InstallBindings(c);
  }
}

void BindAccountRoads(engine::Container& c) {
  // Checked once, when this installer runs, so the accounts command has to be bound by then.
  // Otherwise both the adapter and the logout reaction are left out, and a client without accounts
  // still starts.
  if (!c.HasBinding<accounts::MoveToLoginScreenCommand>()) return;
  c.Bind<lobby::IMoveToLoginScreen, AccountsMoveToLoginScreen>().AsSingle();
  // A logout signal runs the chain, which FromResolve takes from the container, so it has to be
  // bound there as well.
  c.BindSignal<core::LogoutSignal>()
      .ToMethod<accounts::MoveToLoginScreenAfterLogoutChain>(
          [](accounts::MoveToLoginScreenAfterLogoutChain& chain, core::LogoutSignal&) {
            chain.Run();
          })
      .FromResolve();
}

void RegisterSettingsPopup(engine::SceneRegistry& registry) {
  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::SettingsPopupWidget>(
        *scene.GetContainer().Resolve<engine::TweenManager>()));
  };
  popup.installers.push_back(&InstallRaisedScene);
  popup.installers.push_back([](engine::Container& c) {
    // The view binding does not own the widget; the scene's QtSceneView does. The type has to
    // match the widget made in root_view.
    c.Bind<lobby::views::ISettingsView>().FromInstance(
        engine::NonOwning<lobby::views::ISettingsView>(
            RootWidget<lobby::ui::SettingsPopupWidget>(c)));
    lobby::SettingsPopupConfig config;
    config.version = core::connection::BuildVersion();
    // The page addresses are optional: with no config bound, config.pages keeps its default value.
    // Otherwise the bound one is copied, so this popup's config is separate from it.
    if (auto pages = c.TryResolve<core::PersistentStorageURLConfig>()) config.pages = *pages;
    // The installer takes the config by value here, so version and pages have to be filled in
    // before this line.
    lobby::SettingsPopupInstaller{config}.InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::Popup_Settings), std::move(popup));
}

void RegisterProfilePopup(engine::SceneRegistry& registry) {
  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::ProfilePopupWidget>(
        *scene.GetContainer().Resolve<engine::TweenManager>()));
  };
  popup.installers.push_back(&InstallRaisedScene);
  popup.installers.push_back([](engine::Container& c) {
    // Binds the very widget that root_view made, before the profile installer adds the parts that
    // work with IProfileView.
    c.Bind<lobby::views::IProfileView>().FromInstance(engine::NonOwning<lobby::views::IProfileView>(
        RootWidget<lobby::ui::ProfilePopupWidget>(c)));
    lobby::ProfilePopupInstaller::InstallBindings(c);
  });
  registry.Register(std::string(SceneNames::Popup_Profile), std::move(popup));
}

// The platform's review flow and mail client (desktop stand-ins), and what the feedback mail
// says about this client.
void BindRateUsServices(engine::Container& c) {
  c.Bind<lobby::IStoreReview, stand_ins::DesktopStoreReview>().AsSingle();
  // Built by a function because the composer needs a callback made from whichever URL opener is
  // bound, and AsSingle keeps one composer for the container.
  c.Bind<lobby::IMailComposer, stand_ins::DesktopMailComposer>().AsSingle().FromMethod(
      [](engine::Container& from) {
        // Through the web addresses' hand-off to the system (a test's hook sees it too).
        auto opener = std::dynamic_pointer_cast<QtUrlOpener>(from.TryResolve<core::IUrlOpener>());
        // Stays empty without a QtUrlOpener, and the composer then receives an empty function.
        std::function<bool(const std::string&)> open;
        if (opener) {
          // The lambda keeps its own shared pointer to the opener, so it does not depend on the
          // local variable, which is gone once the composer is built.
          open = [opener](const std::string& mailto) {
            return opener->HandToSystem(QUrl(QString::fromStdString(mailto)));
          };
        }
        return std::make_shared<stand_ins::DesktopMailComposer>(std::move(open));
      });
  auto mail = std::make_shared<lobby::FeedbackMailSettings>();
  mail->version = core::connection::BuildVersion();
  mail->platform = QSysInfo::prettyProductName().toStdString();
  // On a 64-bit Intel machine this gives "x86_64 desktop".
  mail->device_model = QSysInfo::currentCpuArchitecture().toStdString() + " desktop";
  // Moved into the container only after all three fields are set, so whoever resolves the settings
  // sees them complete.
  c.BindInstance(std::move(mail));
}

void RegisterRateUsPopup(engine::SceneRegistry& registry) {
  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<lobby::ui::RateUsPopupWidget>(
        *scene.GetContainer().Resolve<engine::TweenManager>()));
  };
  popup.installers.push_back(&InstallRaisedScene);
  popup.installers.push_back([](engine::Container& c) {
    c.Bind<lobby::views::IRateUsView>().FromInstance(
        engine::NonOwning<lobby::views::IRateUsView>(RootWidget<lobby::ui::RateUsPopupWidget>(c)));
    lobby::RateUsInstaller::InstallBindings(c);
    // Created along with the scene instead of on first request, because nothing in this installer
    // resolves the presenter.
    c.BindInterfacesAndSelfTo<lobby::RateUsPresenter>().AsSingle().NonLazy();
  });
  registry.Register(std::string(SceneNames::Popup_RateUs), std::move(popup));
}

}  // namespace

// Nothing is bound yet at this point: the project installers are only queued and the scenes only
// described. The queue order is account roads, avatar frames, then rate-us services.
void RegisterLobbyPopupScenes(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back(&BindAccountRoads);
  startup.project_installers.push_back(&BindAvatarFrames);
  RegisterSettingsPopup(registry);
  RegisterProfilePopup(registry);
  startup.project_installers.push_back(&BindRateUsServices);
  RegisterRateUsPopup(registry);
}

}  // namespace app::root
