/*
 * Connects the table feature to the client: project-wide bindings for the game room, settings,
 * shared game models and chat, then the descriptions of the game, round scoreboard and rules
 * scenes. Durations run from the separate settings records into one GameSettings, and from there
 * through ScreenTiming into the table screen. Each scene's root view creates a screen; its install
 * function then passes that screen or its parts to the table's installers as non-owning view
 * pointers, so the screen has to outlive what they bind.
 */
#include "root/table_scenes.h"

// Before any Qt header: Qt defines `slots` as a macro, and the room properties have a member
// of that name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/startup/game_settings.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/bones/bone_skin_picture.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "root/raise_on_show_activity.h"
#include "root/scene_layers.h"
#include "store/adverts/ad_commands.h"
#include "table/chat/chat_installers.h"
#include "table/chat/chat_presenter.h"
#include "table/installers/bone_provider_installer.h"
#include "table/installers/game_chat_installer.h"
#include "table/installers/game_commons_installer.h"
#include "table/installers/game_installer.h"
#include "table/installers/round_finished_installer.h"
#include "table/installers/table_presentation_installer.h"
#include "table/leave/leave_installer.h"
#include "table/protocol/ostrin_game_room.h"
#include "table/rules/rules_installer.h"
#include "table/rules/rules_model.h"
#include "table/skins/table_skin_presenter.h"
#include "table/sound/table_sound_installer.h"
#include "table/ui/game_table_screen.h"
#include "table/ui/round_finished_screen.h"
#include "table/ui/rules_popup_widget.h"
#include "wire/messaging/response_cache.h"

namespace app::root {
namespace {

using core::SceneNames;

// The settings record of the table, from the records the main settings bound one by one.
void BindTableSettings(engine::Container& c) {
  c.Bind<core::GameSettings>().AsSingle().FromMethod([](engine::Container& from) {
    auto settings = std::make_shared<core::GameSettings>();
    if (auto desk = from.TryResolve<core::DeskSettings>()) settings->desk = *desk;
    if (auto boneyard = from.TryResolve<core::BoneyardSettings>()) settings->boneyard = *boneyard;
    if (auto hud = from.TryResolve<core::PlayerInfoSettings>()) settings->hud = *hud;
    if (auto tasks = from.TryResolve<core::TaskProgressSettings>()) {
      settings->task_progress = *tasks;
    }
    return settings;
  });
}

// The table's timings from the settings record, so the views and presenters agree.
game::ui::GameTableScreen::Timing ScreenTiming(const core::GameSettings& s) {
  game::ui::GameTableScreen::Timing timing;
  timing.table.bone_flight = s.desk.bone_on_hand_to_desk_movement_duration;
  timing.table.hand_flight = s.boneyard.boneyard_to_hand_movement_duration;
  timing.table.boneyard_slide = s.boneyard.open_duration;
  timing.table.sweep = s.desk.sweep_off_duration;
  timing.table.min_drag_angle = s.desk.min_drag_angle_for_bone;
  timing.banner.show = s.desk.connection_message_show_animation_duration;
  timing.banner.hide = s.desk.connection_message_hide_animation_duration;
  timing.banner.reconnected_hold = s.desk.reconnected_hide_delay;
  timing.bubble.show = s.hud.chat_bubble_show_duration;
  timing.bubble.hide = s.hud.chat_bubble_hide_duration;
  timing.bubble.pass_visible = s.hud.pass_bubble_visibile_duration;
  timing.reveal.reveal = s.desk.bones_reveal_duration;
  timing.reveal.stay = s.desk.delay_before_removing_revealed_bones;
  timing.reveal.removal = s.desk.bone_removal_duration;
  return timing;
}

// The casts rely on the root_view in RegisterTableScenes creating a GameTableScreen inside a
// QtSceneView; nothing checks them at run time.
void InstallGameScene(engine::Container& container) {
  InstallFadingScene(container);
  auto& view = static_cast<QtSceneView&>(*container.Resolve<engine::Scene>()->View());
  auto& screen = static_cast<game::ui::GameTableScreen&>(*view.Widget());
  game::ui::TableWidget& table = screen.Table();

  game::TablePresentationViews views;
  views.local_hand = engine::NonOwning<game::views::ILocalHandView>(table.Hand());
  views.drop_area = engine::NonOwning<game::views::IDeskDropArea>(table.Desk());
  views.boneyard = engine::NonOwning<game::views::IBoneyardView>(table.Boneyard());
  // There are three opponent hands, 0 to 2, but four panels, 0 to 3, since the local player has a
  // panel too.
  for (int seat = 0; seat < 3; ++seat) {
    views.opponent_hands[static_cast<std::size_t>(seat)] =
        engine::NonOwning(table.OpponentHand(seat));
  }
  for (int seat = 0; seat < 4; ++seat) {
    views.panels[static_cast<std::size_t>(seat)] = engine::NonOwning(table.Panel(seat));
  }
  views.star = engine::NonOwning(table.Star());
  views.top_bar = engine::NonOwning<game::views::ITopBarView>(screen.TopBar());
  views.reconnection = engine::NonOwning<game::views::IReconnectionView>(screen.Banner());
  views.seats = engine::NonOwning<game::views::IOpponentSeatsView>(screen);
  views.revealed = engine::NonOwning<game::views::IRevealedBonesView>(screen.Reveal());

  // The roads away from the table: the leave chains (the advert step, then the results or the
  // lobby), bound in this scene right after GameInstaller.
  game::LeaveRoads leave =
      game::MakeLeaveRoads(container.TryResolve<store::ShowInterstitialCommand>());
  // The roads go into GameInstaller, while the bindings behind them follow in leave.installer;
  // both come from one MakeLeaveRoads call and belong together.
  game::GameInstaller({engine::NonOwning<game::views::IDeskView>(table.Desk()),
                       nullptr,
                       {[views](engine::Container& c) {
                         game::TablePresentationInstaller(views).InstallBindings(c);
                       }}},
                      leave.roads)
      .InstallBindings(container);
  container.Install(leave.installer);
  game::ChatInstaller(engine::NonOwning<game::views::IChatPanelView>(screen.Chat()))
      .InstallBindings(container);
  // The bubbles show the chat's messages and the pass notices.
  game::GameChatBubbles bubbles;
  // Bubble 0 belongs to the local player, so an opponent's bubble is its seat plus one: seat 0
  // uses bubble 1 and seat 2 uses bubble 3.
  bubbles.local = engine::NonOwning<game::views::IBubbleView>(screen.Bubble(0));
  for (int seat = 0; seat < 3; ++seat) {
    bubbles.opponents[static_cast<std::size_t>(seat)] =
        engine::NonOwning<game::views::IBubbleView>(screen.Bubble(seat + 1));
  }
  game::GameChatInstaller(bubbles, game::TableChatPresenterInstaller([](engine::Container& c) {
                            return game::TableChatMessagesOf(*c.Resolve<game::IReactiveChat>());
                          }))
      .InstallBindings(container);
  // The table's own sounds (draws, the game's music) through the client's sound player.
  game::TableSoundInstaller{}.InstallBindings(container);
  game::InstallTableSkins(container, engine::NonOwning<game::views::ITableSkinView>(table));
}

// A bone-skin asset is a picture whose colours make the skin; bytes that are no picture give
// no skin, and the table keeps its own.
table::BoneSkinProvider::Decoder BoneSkinDecoder() {
  // The decoder is a copyable function, so the codec sits behind a shared pointer and its copies
  // use the same one.
  auto codec = std::make_shared<kit::ui::QtImageCodec>();
  return [codec](const std::string& bytes) -> std::shared_ptr<const table::BoneSkinAsset> {
    const std::optional<kit::Texture> picture = codec->Decode(bytes);
    // Decoding the bytes and making a skin from the picture can each fail; both end in a null
    // skin, so one check covers them.
    auto skin = picture ? kit::bones::BoneSkinFromPicture(*picture) : nullptr;
    if (!skin) return nullptr;
    return std::make_shared<const table::BoneSkinAsset>(table::BoneSkinAsset{std::move(skin)});
  };
}

// The scene "Round Finished": the round scoreboard in a layer over the table, loaded and shown
// with it; the board itself stays hidden until the top bar's button toggles it.
void InstallRoundFinishedScene(engine::Container& container) {
  // The installer gets the scoreboard inside this screen rather than the screen itself, so the
  // board can be toggled while the scene stays shown.
  auto& screen = RootWidget<game::ui::RoundFinishedScreen>(container);
  InstallRaisedScene(container);
  game::RoundFinishedInstaller(engine::NonOwning<game::views::IScoreboardView>(screen.Scoreboard()))
      .InstallBindings(container);
}

// The scene "Rules_Popup": the popup over the screen that opened it, shown and hidden with its
// scene, raised over the others when it shows.
void InstallRulesScene(engine::Container& container) {
  auto& popup = RootWidget<game::ui::RulesPopupWidget>(container);
  // The behaviours are added now, but the set-up is held back until the rules are bound;
  // InstallRaisedScene would install it at once.
  core::SceneSetup setup = AddRaisedSceneBehaviours(container);
  game::RulesInstaller(engine::NonOwning<game::views::IRulesPopupView>(popup))
      .InstallBindings(container);
  core::InstallSceneSetup(container, std::move(setup));
}

}  // namespace

// RegisterTableScenes does not do this step, so bone skins have to be installed by a separate call
// on the container that is to provide them.
void InstallChosenSkins(engine::Container& container) {
  game::BoneProviderInstaller(BoneSkinDecoder(), nullptr).InstallBindings(container);
}

// Adds a project installer to the start-up options, so it has to be called before that list is
// run. The realtime client is captured by reference and has to outlive the container, because the
// game room is made from it in a factory.
void RegisterTableScenes(engine::SceneRegistry& registry, core::StartupOptions& startup,
                         ostrin::OstrinClient& realtime) {
  startup.project_installers.push_back([&realtime](engine::Container& c) {
    c.Bind<game::IGameRoom>().AsSingle().FromMethod([&realtime](engine::Container& from) {
      // One cache object fills two of the room's constructor parameters, so both roles work on the
      // same responses.
      auto cache = from.Resolve<core::ServerResponseCache>();
      return std::make_shared<game::protocol::OstrinGameRoom>(realtime, cache, cache);
    });
    BindTableSettings(c);
    game::GameCommonsInstaller().InstallBindings(c);
    game::ChatSharedModelInstaller().InstallBindings(c);
  });

  engine::SceneDescription game;
  game.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto& tweens = *container.Resolve<engine::TweenManager>();
    // The timings are read once, while the screen is built; a change to GameSettings after that
    // does not reach a table already open.
    auto screen = std::make_unique<game::ui::GameTableScreen>(
        tweens, ScreenTiming(*container.Resolve<core::GameSettings>()));
    return std::make_unique<QtSceneView>(std::move(screen));
  };
  game.installers.push_back(&InstallGameScene);
  registry.Register(std::string(SceneNames::Game), std::move(game));

  engine::SceneDescription round_finished;
  round_finished.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // kChildrenOnly leaves the presses beside this screen's own widgets to the table below, so the
    // layer can stay shown during play.
    return std::make_unique<QtSceneView>(std::make_unique<game::ui::RoundFinishedScreen>(
                                             tweens, game::ui::ScoreboardWidget::Timing{}),
                                         LayerInput::kChildrenOnly);
  };
  round_finished.installers.push_back(&InstallRoundFinishedScene);
  registry.Register(std::string(SceneNames::RoundFinished), std::move(round_finished));

  engine::SceneDescription rules;
  rules.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // Timing{} takes the popup's default durations; unlike the table screen, this widget is not
    // given values from GameSettings.
    return std::make_unique<QtSceneView>(
        std::make_unique<game::ui::RulesPopupWidget>(tweens, game::ui::RulesPopupWidget::Timing{}));
  };
  rules.installers.push_back(&InstallRulesScene);
  registry.Register(std::string(SceneNames::Popup_Rules), std::move(rules));
}

}  // namespace app::root
