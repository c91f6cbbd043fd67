/*
 * Assembles the client: which services the project container receives and which scenes the
 * registry knows. Installers are gathered in one StartupOptions, some by the scene registration
 * functions that take it, and then handed to the startup scenes, which use them when the project
 * container is built. Much of the code here therefore only records work for later, and what the
 * recorded lambdas need is copied into them. Two small holder types tie process-wide widget hooks
 * to the container's life.
 */
#include "root/client_scenes.h"

#include <filesystem>
#include <memory>

#include "accounts/auth_social/auth_social_popup.h"
#include "accounts/installers/social_management_installer.h"
#include "accounts/links/dynamic_links.h"
#include "accounts/protocol/ostrin_custom_auth_failures.h"
#include "core/startup/startup_scenes.h"
#include "core/storage/disk_storage.h"
#include "core/web_service/web_service_client.h"
#include "kit/debug_tools/debugs_installer.h"
#include "kit/image_loading/image_loading_installer.h"
#include "kit/sound/sound_player.h"
#include "kit/theme/theme_manager.h"
#include "kit/ui/web_images/built_in_avatar_pictures.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/press_sound.h"
#include "ostrin/ostrin_network.h"
#include "platform_stand_ins/desktop_links.h"
#include "platform_stand_ins/desktop_push.h"
#include "platform_stand_ins/json_lines_analytics.h"
#include "platform_stand_ins/share_notice.h"
#include "platform_stand_ins/social_provider_stand_ins.h"
#include "root/advert_services.h"
#include "root/auth_social_scene.h"
#include "root/client_services_installer.h"
#include "root/collection_box_scenes.h"
#include "root/collection_scene.h"
#include "root/collections_scenes.h"
#include "root/friends_scenes.h"
#include "root/loader_scene.h"
#include "root/lobby_popup_scenes.h"
#include "root/lobby_scenes.h"
#include "root/login_scene.h"
#include "root/mail_scene.h"
#include "root/matchmaking_scenes.h"
#include "root/private_game_scenes.h"
#include "root/results_scenes.h"
#include "root/rewards_popup_scene.h"
#include "root/rewards_scenes.h"
#include "root/sound_output.h"
#include "root/store_popup_scenes.h"
#include "root/store_scenes.h"
#include "root/system_message_scene.h"
#include "root/table_scenes.h"
#include "root/task_progress_scene.h"
#include "root/tool_scenes.h"
#include "root/tournaments_scenes.h"
#include "root/window_theme.h"
#include "store/analytics/analytics_installer.h"
#include "store/payments/payment_relay_host.h"
#include "wire/auth/auth_installers.h"
#include "wire/connection/connection_management_installer.h"
#include "wire/connection/connection_settings.h"
#include "wire/messaging/messaging_installer.h"

namespace app::root {
namespace {

// The analytics of every feature, sent to the desktop's analytics service (JSON lines in the
// data folder).
void InstallAnalyticsServices(engine::Container& c) {
  c.Bind<store::IAnalyticsService, stand_ins::JsonLinesAnalytics>().AsSingle().FromMethod(
      [](engine::Container&) {
        // The path is read when the service is first created, not when it is bound, so the data
        // folder must be set by then.
        return std::make_shared<stand_ins::JsonLinesAnalytics>(
            std::filesystem::path(core::DiskStorage::AbsolutePath()) /
            stand_ins::JsonLinesAnalytics::kFileName);
      });
  store::InstallAnalytics(c);
}

// What the login asks of the platform: the real-time client's custom-authentication refusals
// (the advertising consent is the advert layer's, see advert_services.h).
void InstallSignInServices(engine::Container& c) {
  // Built at once, while the installer runs, over the same process-wide client that the services
  // and the table scenes receive.
  c.BindInstance<accounts::ICustomAuthFailures>(
      std::make_shared<accounts::protocol::OstrinCustomAuthFailures>(
          ostrin::OstrinNetwork::Client()));
}

// The avatars and remote assets of the process over the web client, decoded with Qt; the
// avatar views draw what the project's loader brings for as long as the container lives.
void InstallImageLoading(engine::Container& c) {
  kit::ImageLoadingSetup setup;
  setup.codec = std::make_shared<kit::ui::QtImageCodec>();
  setup.default_avatar = kit::ui::MakeBuiltInAvatars();
  setup.data_folder = core::DiskStorage::AbsolutePath();
  // The installer is called on the spot, so setup must be complete before this line; it is moved
  // away here.
  kit::ImageLoadingInstaller(std::move(setup))(c);
  InstallChosenSkins(c);
  // The avatar views take their loader from a static setting, not from the container. This holder
  // sets it when constructed and clears it when destroyed, so the views do not keep a loader from
  // a container that has gone.
  struct AvatarViewsLoader {
    explicit AvatarViewsLoader(std::shared_ptr<kit::IAvatarLoader> loader) {
      kit::ui::AvatarPicture::SetLoader(std::move(loader));
    }
    ~AvatarViewsLoader() { kit::ui::AvatarPicture::SetLoader(nullptr); }
  };
  // Nothing asks for the holder by type, so a lazy binding would never create it and the avatars
  // would have no loader. NonLazy makes the container build it by itself.
  c.Bind<AvatarViewsLoader>().NonLazy().FromMethod([](engine::Container& from) {
    return std::make_shared<AvatarViewsLoader>(from.Resolve<kit::IAvatarLoader>());
  });
}

// The kit's buttons click through the project's sound player for as long as the container
// lives.
void InstallButtonSounds(engine::Container& c) {
  // The same pattern as the avatar loader: the press sound's player is a static setting, held only
  // between this object's construction and destruction.
  struct ButtonSounds {
    explicit ButtonSounds(std::shared_ptr<core::ISoundPlayer> player) {
      kit::ui::PressSound::SetPlayer(std::move(player));
    }
    // Clearing the player lets go of the shared pointer, so the sound player is not kept alive
    // after its container.
    ~ButtonSounds() { kit::ui::PressSound::SetPlayer(nullptr); }
  };
  // NonLazy again, because the object exists for its side effect and no other class resolves it.
  c.Bind<ButtonSounds>().NonLazy().FromMethod([](engine::Container& from) {
    return std::make_shared<ButtonSounds>(from.Resolve<core::ISoundPlayer>());
  });
}

}  // namespace

// Fills startup in order, then gives it away to the startup scenes. Options that are empty or null
// leave out their part: no data folder means no push or log sharing, and no link service means no
// link installer.
void RegisterClientScenes(engine::SceneRegistry& registry, ClientOptions options) {
  constexpr int kReferenceWidth = 1280;
  constexpr int kReferenceHeight = 720;
  core::StartupOptions startup;
  startup.main_settings = options.main_settings;
  startup.reference_width = kReferenceWidth;
  startup.reference_height = kReferenceHeight;
  // A reference into options, good only during this call. The lambdas below run later, so they
  // capture addresses by value.
  const ClientAddresses& addresses = options.addresses;
  // After the core installer: the account signals are declared there, and the debug tools
  // hook into AppStartSignal.
  startup.project_installers.push_back(&core::theming::InstallTheming);
  startup.project_installers.push_back(&InstallWindowTheme);
  startup.project_installers.push_back([addresses](engine::Container& c) {
    c.BindInstance(std::make_shared<ClientAddresses>(addresses));
  });
  startup.messaging_bindings = &core::InstallMessagingBindings;
  // Whether the client is silent is decided here, once, while the scenes are registered, and not
  // each time a sound plays.
  startup.sound_bindings = core::SoundInstaller(MakeClientSoundData(ShouldBeSilent()));
  startup.project_installers.push_back(ClientServicesInstaller(ostrin::OstrinNetwork::Client()));
  startup.project_installers.push_back(&InstallImageLoading);
  startup.project_installers.push_back(&InstallButtonSounds);
  startup.project_installers.push_back(&InstallAnalyticsServices);
  startup.project_installers.push_back(&InstallSignInServices);
  startup.project_installers.push_back(accounts::SocialManagementInstaller(
      stand_ins::SocialProviderStandIns(stand_ins::DialogTestAccountPrompt())));
  startup.project_installers.push_back(&accounts::AuthSocialInstaller::InstallBindings);
  // The connection installer gets its own copy of the host and port; changing ClientAddresses in
  // the container later would not move the connection.
  core::connection::MasterServerSettings master;
  master.host = addresses.server_host;
  master.port = addresses.server_port;
  startup.project_installers.push_back(core::connection::ConnectionManagementInstaller(master));
  startup.project_installers.push_back(core::auth::ExternalAuthInstaller());
  startup.project_installers.push_back([addresses](engine::Container& c) {
    // The web client's settings hold the full base address with its scheme, although the field is
    // called host.
    c.BindInstance(std::make_shared<core::WebServiceSettings>(
        core::WebServiceSettings{.host = addresses.web_service}));
    c.Bind<core::IWebServiceClient, core::WebServiceClient>().AsSingle();
  });
  startup.project_installers.push_back(core::auth::AccountDeletionInstaller());
  startup.project_installers.push_back(
      AdvertServicesInstaller(options.adverts, addresses.web_service));
  // The payment relay: its confirmation page opens in the system browser, and coming back to
  // the window runs the check after a return (the desktop needs no custom link scheme).
  startup.project_installers.push_back([links = options.links](engine::Container& c) {
    store::InstallPaymentRelay(c);
    if (!links) return;
    // The links the program is opened with reach the relay too (its return from the page).
    std::weak_ptr<store::PaymentRelayHost> host = c.Resolve<store::PaymentRelayHost>();
    links->SetReturnLinkHandler([host](std::string url) {
      if (auto relay = host.lock()) relay->OpenReturnLink(url);
    });
  });
  // An empty data folder is passed on as an empty path. Joining it with the file name would give a
  // relative path and put the file in the working directory.
  RegisterStoreScenes(registry, startup,
                      options.data_folder.empty() ? std::filesystem::path()
                                                  : options.data_folder / "sandbox_store.json",
                      options.sandbox_confirm);
  // Push and log sharing both work on files under the data folder, so without one neither is
  // bound.
  if (!options.data_folder.empty()) {
    startup.project_installers.push_back(stand_ins::DesktopPushInstaller(
        options.data_folder, addresses.web_service, options.push_json));
    // The folder is copied into the lambda because options ends with this call, before the
    // installer runs. Logs are shared from the "logs" folder inside it.
    startup.project_installers.push_back([folder = options.data_folder](engine::Container& c) {
      c.Bind<accounts::ILogSharing>().FromInstance(
          std::make_shared<stand_ins::LogFolderSharing>(folder / "logs"));
    });
  }
  // The same link service that received the return handler above goes to the links installer, so
  // both uses see the links from one source.
  if (options.links) {
    startup.project_installers.push_back(
        accounts::LinksInstaller({options.links, std::make_shared<stand_ins::ClipboardShareSheet>(),
                                  nullptr, accounts::DynamicLinkSettings{addresses.web_service}}));
  }
  if (options.debug_tools) {
    startup.project_installers.push_back(&core::debug_tools::DebugsInstaller::InstallBindings);
  }
  // The calls that take startup must stay above RegisterStartupScenes, which moves it away. An
  // installer added after that would never reach the project container.
  RegisterTableScenes(registry, startup, ostrin::OstrinNetwork::Client());
  RegisterLobbyScenes(registry, startup);
  RegisterLobbyPopupScenes(registry, startup);
  RegisterMatchmakingScenes(registry, startup);
  RegisterPrivateGameScenes(registry, startup);
  RegisterFriendsScenes(registry, startup);
  RegisterCollectionsScenes(registry, startup);
  RegisterCollectionScene(registry);
  RegisterCollectionBoxScenes(registry, startup);
  RegisterTaskProgressScene(registry, startup);
  // Startup is moved from here and must not be read below. The remaining registrations need only
  // the registry, and the reference height comes from the constant.
  core::RegisterStartupScenes(registry, std::move(startup));
  RegisterSystemMessageScene(registry, kReferenceHeight);
  RegisterRewardsPopupScene(registry);
  RegisterAuthSocialScene(registry);
  RegisterLoginScene(registry);
  RegisterDebugsScene(registry);
  RegisterPointerHelperScene(registry);
  RegisterLoaderScene(registry);
  RegisterResultsScenes(registry);
  RegisterTournamentsScenes(registry);
  RegisterMailScene(registry);
  RegisterRewardsScenes(registry);
  RegisterStorePopupScenes(registry);
  RegisterLobbyTabPlaceholderScenes(registry);
}

}  // namespace app::root
