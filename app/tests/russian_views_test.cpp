// Every scene the client registers, shown in Russian in the whole client against the stand-in,
// shows only the localisation table's Russian texts: the road a player takes (the login, the
// lobby, the quick game, the search, a game played to its results) and then every registered
// scene the road did not show, opened from the lobby by name. A text that is English, or a
// literal no term holds, fails with the scenes that showed it; names, numbers and the product's
// name are the only exceptions. A scene registered later is opened and read without edits here.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/testing/table_texts.h"
#include "engine/scene/scene_registry.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/ui/debug_tools/debug_panel_widget.h"
#include "kit/ui/testing/painted_texts.h"
#include "results/ui/cashback_widget.h"
#include "results/ui/game_over_widget.h"
#include "root/client_scenes.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table_player.h"

namespace app {
namespace {

// The names a Russian screen may show untranslated besides the players': the product's.
const char* const kProductName = "Tessoria";

// The stand-in's bots' names.
std::vector<std::string> BotNames() {
  std::ifstream in(std::filesystem::path(STAND_IN_DATA_DIR) / "game_rooms.json");
  const auto rooms = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (!rooms.is_object()) return names;
  for (const auto& bot : rooms.value("bots", nlohmann::json::array())) {
    names.push_back(bot.value("name", ""));
  }
  return names;
}

class RussianViews : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    shot_prefix_ = "ru_";
    debug_tools_ = true;
    StartClient(0, QLocale(QLocale::Russian));
  }

  // The scenes on screen now: loaded, and their view shown (or without a view).
  std::vector<std::string> ShownScenes() {
    std::vector<std::string> shown;
    for (const std::string& name : runtime_->Scenes().LoadedSceneNames()) {
      engine::Scene* scene = runtime_->Scenes().Find(name);
      if (scene == nullptr) continue;
      QWidget* widget =
          scene->View() != nullptr ? static_cast<QtSceneView&>(*scene->View()).Widget() : nullptr;
      if (widget == nullptr || widget->isVisible()) shown.push_back(name);
    }
    return shown;
  }

  // Reads the window's texts at the wide phone's window; each one outside the table is kept
  // with the scenes that were shown.
  void Look() {
    runtime_->Window().resize(1560, 720);
    for (int i = 0; i < 3; ++i) Frame();
    std::vector<std::string> excepted = BotNames();
    excepted.emplace_back(kProductName);
    if (runtime_->Scenes().Find("Root") != nullptr) {
      excepted.push_back(Project().Resolve<core::IPlayerGlobalData>()->Username());
    }
    const core::testing_support::TableTexts table("Russian", std::move(excepted));
    std::string scenes;
    for (const std::string& scene : ShownScenes()) {
      looked_at_.insert(scene);
      scenes += (scenes.empty() ? "" : ", ") + scene;
    }
    for (const QString& text : kit::ui::testing::ShownTexts(runtime_->Window())) {
      if (!table.Holds(text.toStdString())) outside_[text.toStdString()].insert(scenes);
    }
    runtime_->Window().resize(1280, 720);
  }

  // The local seat's turns through the table widget until the results show, looking at the
  // table now and then.
  void PlayToTheResults() {
    game::ui::TableWidget& table = TableScreen()->Table();
    engine::Container& game_scene = runtime_->Scenes().Find("Game")->GetContainer();
    auto& players = *Project().Resolve<game::IPlayers>();
    auto& turn = *game_scene.Resolve<game::IActiveTurn>();
    auto& boneyard = *game_scene.Resolve<game::IBoneyard>();
    int turns = 0;
    const Limit deadline(*this, 240);
    while (!Active("GameOver") && !deadline.Passed()) {
      Frame();
      if (Active("Round Finished") && !looked_at_.contains("Round Finished")) Look();
      if (!players.LocalPlayer().IsActive()) continue;
      for (int i = 0; i < 20; ++i) Frame();
      if (turns++ % 4 == 1) Look();
      testing::PlayOneAction(table, players, turn, boneyard);
    }
  }

  std::set<std::string> looked_at_;
  // Each text outside the table, with the scenes shown when it was seen.
  std::map<std::string, std::set<std::string>> outside_;
};

TEST_F(RussianViews, EveryRegisteredSceneShowsOnlyTheTablesRussianTexts) {
  // The road: the start, the login, the lobby with its debug panel open, the quick game, the
  // search, the table, the results.
  Look();
  ASSERT_TRUE(PumpUntil([&] { return Active("Login"); })) << "no login";
  Advance(1.0);  // the login's buttons fade in
  Look();
  Shoot("login");
  ASSERT_TRUE(Press(accounts::ui::kGuestButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main"); })) << "no lobby";
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  Advance(1.0);
  Look();
  Shoot("lobby");
  // Release builds leave the debug tools out.
  if (auto* debug_panel = Find<kit::ui::DebugPanelWidget>()) {
    debug_panel->SetContentEnabled(true);
    Look();
    debug_panel->SetContentEnabled(false);
  } else {
#ifndef NDEBUG
    ADD_FAILURE() << "no debug panel in a debug build";
#endif
  }
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << "no quick game";
  Advance(0.5);
  Look();
  Shoot("quick_game");
  ASSERT_TRUE(Press("BetPlay1"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Search Opponents"); })) << "no search";
  Look();
  ASSERT_TRUE(PumpUntil([&] { return TableShown(); })) << "no table; shown: " << ActiveScenes();
  PlayToTheResults();
  ASSERT_TRUE(Active("GameOver")) << "no results; shown: " << ActiveScenes();
  ASSERT_TRUE(PumpUntil([&] {
    return Button(results::ui::kMoveToLobbyButtonName) != nullptr ||
           Button(results::ui::kCancelButtonName) != nullptr;
  })) << "no results buttons";
  Look();
  Shoot("results");
  if (Button(results::ui::kCancelButtonName) != nullptr) {
    ASSERT_TRUE(Press(results::ui::kCancelButtonName));
    ASSERT_TRUE(PumpUntil([&] { return !Active("Cashback Popup"); }));
    Advance(1.0);
    Look();
  }
  ASSERT_TRUE(Press(results::ui::kMoveToLobbyButtonName));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("GameOver"); }));
  Advance(1.0);

  // Every other registered scene, opened alone from the lobby.
  engine::SceneRegistry registry;
  root::RegisterClientScenes(registry, {});
  // A scene without a view of its own shows nothing to read; release builds never show the
  // debug tools.
  const auto shows = [&](const std::string& scene) {
#ifdef NDEBUG
    if (scene == core::SceneNames::Debugs) return false;
#endif
    return static_cast<bool>(registry.Find(scene)->root_view);
  };
  for (const std::string& scene : registry.Names()) {
    if (looked_at_.contains(scene) || !shows(scene)) continue;
    const std::vector<std::string> before = Controller().GetActiveScenes();
    Controller().LoadAndActivate(scene);
    if (!PumpUntil([&] { return Active(scene); }, std::chrono::milliseconds(10000))) {
      ADD_FAILURE() << scene << " does not show when opened alone: show it on the road above";
      continue;
    }
    Advance(1.0);
    Look();
    // Each scene once in Russian on the wide phone, to look at.
    std::string file = scene;
    std::replace(file.begin(), file.end(), ' ', '_');
    const auto& phone = kit::ui::testing::ScreenSizes()[1];
    EXPECT_FALSE(kit::ui::testing::SaveScreenshot(
                     kit::ui::testing::Render(runtime_->Window(), phone), "ru_scenes", file)
                     .empty());
    runtime_->Window().resize(1280, 720);
    // The scene and whatever it opened over itself (the box's first visit opens its rules)
    // are hidden, the latest first, so none stays behind the next scene.
    const auto opened = [&] {
      std::vector<std::string> names;
      for (const std::string& name : Controller().GetActiveScenes()) {
        if (std::find(before.begin(), before.end(), name) == before.end()) names.push_back(name);
      }
      return names;
    };
    const std::vector<std::string> to_hide = opened();
    for (auto name = to_hide.rbegin(); name != to_hide.rend(); ++name) {
      Controller().DeactivateIfActive(*name, true);
    }
    if (!PumpUntil([&] { return opened().empty(); }, std::chrono::milliseconds(10000))) {
      for (const std::string& name : opened()) {
        ADD_FAILURE() << name << " stays shown after " << scene << " was closed";
      }
    }
    if (!Active("Lobby_Main")) Controller().LoadAndActivate("Lobby_Main");
    PumpUntil([&] { return Active("Lobby_Main"); }, std::chrono::milliseconds(10000));
  }

  for (const std::string& scene : registry.Names()) {
    EXPECT_TRUE(looked_at_.contains(scene) || !shows(scene)) << scene << " was never shown";
  }
  for (const auto& [text, scenes] : outside_) {
    std::string where;
    for (const std::string& shown : scenes) where += "\n    with " + shown;
    ADD_FAILURE() << "\"" << text << "\" is not a Russian text of the table" << where;
  }
}

}  // namespace
}  // namespace app
