// The chest-info popup: its texts from a record, opened over the inventory by a chest's key
// with the inventory's context put aside, refused for a key without a record, and closed by
// the back press with the inventory's context given back.

#include "collections/chest_info/chest_info_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/testing/scene_flow_fixture.h"

namespace collections {
namespace {

using core::Reward;
using core::RewardType;

// One entry in each list. Tests tell records with the same preview apart by the coins amount, so
// it is a parameter.
ChestInfoRecord Record(const std::string& preview, int coins) {
  ChestInfoRecord record;
  record.preview = preview;
  record.rewards = {Reward(RewardType::Coins, "coins", coins)};
  record.guaranteed_items = {Reward(RewardType::Packs, "basic", 2)};
  record.probability_items = {{"chance/rare", 15}};
  return record;
}

// The texts are built by a plain function of a record and a translator, so no scene is needed
// here.
TEST(ChestInfoPopupTexts, TranslatesTitlesAndFillsTheChances) {
  const auto translate = [](const std::string& term) {
    // Brackets mark each string that went through the translator, and the chance term gives a
    // pattern whose {0} takes the number.
    return term == "chance/rare" ? std::string("Rare: {0}%") : "[" + term + "]";
  };
  const auto data = PresentChestInfo(Record("wooden_i", 500), translate);
  // The preview serves twice: translated as the title and untouched as the picture's name.
  EXPECT_EQ(data.title, "[wooden_i]");
  EXPECT_EQ(data.picture, "wooden_i");
  // A reward line has a translated name and a bare amount, while a guaranteed line below has no
  // name and an "x" before its count.
  EXPECT_EQ(data.rewards, (std::vector<views::ChestInfoLineViewData>{{0, "[coins]", "500"}}));
  EXPECT_EQ(data.guaranteed, (std::vector<views::ChestInfoLineViewData>{{5, "", "x2"}}));
  EXPECT_EQ(data.chances, std::vector<std::string>{"Rare: 15%"});
  ChestInfoRecord bare;
  bare.preview = "golden_i";
  bare.rewards = {Reward(RewardType::Tickets, "tickets", 3)};
  // This translator gives an unknown term back unchanged, which counts as having no translation.
  // "golden_i" comes back as itself, so the title falls back to the general one.
  const auto only_rewards = PresentChestInfo(bare, [&](const std::string& term) {
    return term == "chest_info/title" ? std::string("Inside") : term;
  });
  EXPECT_EQ(only_rewards.title, "Inside") << "no title term of its own";
  EXPECT_EQ(only_rewards.rewards.size(), 1u);
  EXPECT_TRUE(only_rewards.guaranteed.empty());
  EXPECT_TRUE(only_rewards.chances.empty());
  // Before any chest: the general title, and no empty term looked up.
  std::vector<std::string> asked;
  // A default record has an empty preview, and the translator notes each term it is asked for.
  const auto none = PresentChestInfo(ChestInfoRecord{}, [&](const std::string& term) {
    asked.push_back(term);
    return term == "chest_info/title" ? std::string("Inside") : term;
  });
  EXPECT_EQ(none.title, "Inside");
  // The exact list also proves that the empty preview was skipped and the general title looked up
  // once.
  EXPECT_EQ(asked, std::vector<std::string>{"chest_info/title"});
}

// Each Show is appended, so back() is what the popup shows now and the earlier entries stay
// readable.
struct RecordingPopup final : views::IChestInfoPopupView {
  void SetDelegate(views::IChestInfoPopupViewDelegate* d) override { delegate = d; }
  void Show(const views::ChestInfoPopupViewData& d) override { shown.push_back(d); }
  views::IChestInfoPopupViewDelegate* delegate = nullptr;
  std::vector<views::ChestInfoPopupViewData> shown;
};

// Loads the inventory before the test body starts, so each test begins with that scene open and no
// popup.
struct PopupFixture : core::testing_support::ProjectHarness {
  PopupFixture() : ProjectHarness("chest_info_popup") {
    // The null becomes an empty function, which AddScene skips: the inventory needs no bindings of
    // its own here.
    AddScene(core::SceneNames::Inventory, nullptr);
    AddScene(core::SceneNames::Popup_ChestInfo, [this](engine::Container& c) {
      c.BindInstance<views::IChestInfoPopupView>(view);
      ChestInfoPopupInstaller::InstallBindings(c);
    });
    // The list and the shared model live in the project, because the show signal is fired while
    // the popup's scene is not loaded yet.
    StartProject({}, [this](engine::Container& c) {
      c.BindInstance(list);
      ChestInfoSharedModelInstaller::InstallBindings(c);
    });
    // "wooden_i" is there twice, with 500 and with 1 coins, so the amount shown tells which record
    // was picked.
    list->Replace({Record("wooden_i", 500), Record("golden_i", 900), Record("wooden_i", 1)});
    contexts = project->Resolve<core::IContextManger>();
    scenes = project->Resolve<core::SceneTransitionController>();
    scenes->LoadAndActivate(core::SceneNames::Inventory);
    Frames(10);
  }
  // Runs before the members go, since the scene installers hold a pointer to this fixture and bind
  // its view.
  ~PopupFixture() { Shutdown(); }
  void AddScene(std::string_view name, std::function<void(engine::Container&)> bindings) {
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) {
      return std::make_unique<core::testing_support::NullSceneView>();
    };
    // The installer runs at load time, long after AddScene has returned, so it takes copies. The
    // name is a string_view and its text is not copied; callers pass scene name constants.
    description.installers.push_back([this, name, bindings](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
          core::testing_support::TestActivity::Mode::kInstant, std::string(name), &journal);
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
      // Comes after the scene's set-up, so the bindings are added to a container that already has
      // its activity and canvas.
      if (bindings) bindings(container);
    });
    registry.Replace(std::string(name), std::move(description));
  }
  void Frames(int count) { clock.Advance(engine::Seconds(count / 60.0)); }
  bool Active(std::string_view scene) { return scenes->IsActive(std::string(scene)); }

  std::shared_ptr<ChestInfoList> list = std::make_shared<ChestInfoList>();
  std::shared_ptr<RecordingPopup> view = std::make_shared<RecordingPopup>();
  std::shared_ptr<core::IContextManger> contexts;
  std::shared_ptr<core::SceneTransitionController> scenes;
  core::testing_support::Journal journal;
};

// Follows the top execution context through a refused key, an opening and a back press, beside the
// scenes themselves: a popup that closed but kept its context would fail here.
TEST(ChestInfoPopupFlow, OpensOverTheInventoryAndTheBackPressGivesItsContextBack) {
  PopupFixture f;
  ASSERT_TRUE(f.Active(core::SceneNames::Inventory));
  ASSERT_EQ(f.contexts->TopContext(), core::ExecutionContext::Inventory);
  f.bus->Fire(core::ShowChestInfoSignal{"silver_i"});  // no such chest
  // The same wait as for a real opening, so a popup that opened late for the unknown key would be
  // noticed.
  f.Frames(10);
  EXPECT_FALSE(f.Active(core::SceneNames::Popup_ChestInfo));
  EXPECT_EQ(f.contexts->TopContext(), core::ExecutionContext::Inventory);

  f.bus->Fire(core::ShowChestInfoSignal{"wooden_i"});
  f.Frames(10);
  ASSERT_TRUE(f.Active(core::SceneNames::Popup_ChestInfo));
  EXPECT_EQ(f.contexts->TopContext(), core::ExecutionContext::Popup_ChestInfo);
  ASSERT_FALSE(f.view->shown.empty());
  EXPECT_EQ(f.view->shown.back().rewards.at(0).amount, "500") << "the first of the two records";

  // Stops the test before the call below could go through a null pointer.
  ASSERT_NE(f.view->delegate, nullptr);
  f.view->delegate->OnBackPressed();
  f.Frames(10);
  EXPECT_FALSE(f.Active(core::SceneNames::Popup_ChestInfo));
  // The inventory was never unloaded; its context is on top again because the popup's has been
  // taken off.
  EXPECT_EQ(f.contexts->TopContext(), core::ExecutionContext::Inventory);
  // Opened again for another chest, it shows that one.
  f.bus->Fire(core::ShowChestInfoSignal{"golden_i"});
  f.Frames(10);
  // The same recording view serves both openings, so the 500 of the first is still in the list and
  // back() picks the newer one.
  EXPECT_EQ(f.view->shown.back().rewards.at(0).amount, "900");
}

}  // namespace
}  // namespace collections
