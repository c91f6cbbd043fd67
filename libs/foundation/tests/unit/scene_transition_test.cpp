/*
 * Drives the scene controller through loads, shows, hides, transitions and unloads on a
 * hand-stepped clock, then checks the scene name of each context and the two popup-closing
 * commands. A test registers scenes with AddScene, makes a request through Controller() and steps
 * the clock, because a load is carried out on a later frame than its request. Results are read
 * from the journal, from the scene's activity and from the execution contexts. A scene added in
 * manual mode stays in its show or hide until the test calls Finish, which exposes the states in
 * between.
 */
#include <gtest/gtest.h>

#include "core/commands/execution_guard.h"
#include "core/log/debug.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scoped_cancellation_source.h"
#include "core/testing/scene_flow_fixture.h"

namespace core {
namespace {

using testing_support::Journal;
using testing_support::SceneFlowFixture;
using testing_support::TestActivity;
using Mode = TestActivity::Mode;

// Adds to the flow fixture the two things the journal does not record: the execution contexts and
// the cancellation scope of a shown scene.
class SceneTransitionTest : public ::testing::Test, public SceneFlowFixture {
 protected:
  IContextManger& Contexts() { return *project->Resolve<IContextManger>(); }
  // The source lives in the scene's own container, so the scene must be loaded: Find gives null
  // for one that is not, and the result is used unchecked. Each call asks for the current token,
  // so a test can compare the scope before a second show with the one after it.
  engine::CancellationToken ScopeOf(const std::string& scene) {
    return scenes->Find(scene)->GetContainer().Resolve<SceneScopeCancellationSource>()->Token();
  }
};

TEST_F(SceneTransitionTest, LoadAndActivateShowsTheSceneAndCountsItActiveOnlyOnceShown) {
  // Manual mode keeps the show open until Finish, so the gap between "Login shows" and being
  // active can be observed.
  AddScene("Login", Mode::kManual);
  Controller().LoadAndActivate("Login");
  EXPECT_TRUE(Contexts().IsActive(ExecutionContext::LoginScreen));  // at the request
  EXPECT_TRUE(journal.empty());                                     // loads on a later frame
  clock.Frame();
  EXPECT_EQ(journal, (Journal{"loaded Login", "activate Login", "Login shows"}));
  EXPECT_FALSE(Controller().IsActive("Login"));
  clock.Frame();
  Activity("Login").Finish();
  EXPECT_TRUE(Controller().IsActive("Login"));

  // Hiding mirrors showing: the context changes with the request, the active state only when the
  // activity has finished.
  Controller().Deactivate("Login", false);
  EXPECT_FALSE(Contexts().IsActive(ExecutionContext::LoginScreen));
  EXPECT_TRUE(Controller().IsActive("Login"));  // until the hide has finished
  Activity("Login").Finish();
  EXPECT_FALSE(Controller().IsActive("Login"));
  EXPECT_EQ(Entries("deactivated"), Journal{"deactivated Login"});
}

TEST_F(SceneTransitionTest, AHiddenSceneIsShownAgainWithoutASecondLoad) {
  AddScene("Shop");
  Controller().LoadAndDeactivate("Shop", true);
  clock.Frames(2);
  engine::Scene* loaded = scenes->Find("Shop");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(Activity("Shop").shown);
  EXPECT_FALSE(Contexts().IsActive(ExecutionContext::Shop));  // preloading moves no context

  // Drops the preload's entries, so the next check sees only what the second request caused.
  journal.clear();
  Controller().LoadAndActivate("Shop");
  // "loaded Shop" is announced again although nothing was loaded; the unchanged scene pointer
  // below shows that. No frame is stepped here either: for a scene already in memory the whole
  // show runs within the call.
  EXPECT_EQ(journal, (Journal{"loaded Shop", "activate Shop", "Shop shows", "activated Shop"}));
  EXPECT_EQ(scenes->Find("Shop"), loaded);
  EXPECT_EQ(Controller().GetActiveScenes(), std::vector<std::string>{"Shop"});
}

TEST_F(SceneTransitionTest, RequestsDuringOneLoadLoadOnceAndTheLastPendingActionWins) {
  AddScene("Shop");
  Controller().LoadAndActivate("Shop");
  Controller().LoadAndActivate("Shop");  // refused: the first load is under way
  clock.Frames(2);
  EXPECT_EQ(Entries("loaded"), Journal{"loaded Shop"});
  EXPECT_EQ(Entries("activate "), Journal{"activate Shop"});
  // The refused request must not leave the number of running loads raised.
  EXPECT_EQ(Controller().RunningLoads(), 0u);

  AddScene("Mail");
  // Here the two requests differ: the later show overwrites the pending hide. The one load
  // therefore ends in a single call to the activity, and that call is a show.
  Controller().LoadAndDeactivate("Mail", false);
  Controller().LoadAndActivate("Mail");
  clock.Frames(2);
  EXPECT_TRUE(Activity("Mail").shown);
  EXPECT_EQ(Activity("Mail").calls, 1);
  EXPECT_TRUE(Controller().IsActive("Mail"));
}

TEST_F(SceneTransitionTest, TheTwoGameScenesReplaceEachOther) {
  AddScene("Game");
  AddScene("Game_Tutorial");
  Controller().LoadAndActivate("Game_Tutorial");
  clock.Frames(2);
  ASSERT_TRUE(scenes->IsLoaded("Game_Tutorial"));
  ASSERT_TRUE(Controller().IsActive("Game_Tutorial"));

  // A request for one game scene unloads the other at once, before the frame that loads the new
  // one. The second half of the test checks the same rule in the other direction.
  Controller().LoadAndActivate("Game");
  EXPECT_FALSE(scenes->IsLoaded("Game_Tutorial"));
  EXPECT_FALSE(Controller().IsActive("Game_Tutorial"));
  clock.Frames(2);
  EXPECT_TRUE(scenes->IsLoaded("Game"));
  // The scene object is looked up only after the frames have run, whereas IsLoaded already had to
  // be false at the request.
  EXPECT_EQ(scenes->Find("Game_Tutorial"), nullptr);

  Controller().LoadAndActivate("Game_Tutorial");
  clock.Frames(2);
  EXPECT_FALSE(scenes->IsLoaded("Game"));
  EXPECT_TRUE(Controller().IsActive("Game_Tutorial"));
}

TEST_F(SceneTransitionTest, ShowingAShownSceneRenewsItsScopeAndKeepsOneEntry) {
  AddScene("Shop");
  Controller().LoadAndActivate("Shop");
  clock.Frames(2);
  // Held by value, so it still stands for the first show's scope once the second show has put a
  // new one in its place.
  const engine::CancellationToken first = ScopeOf("Shop");
  EXPECT_FALSE(first.IsCancelled());

  Controller().LoadAndActivate("Shop");
  EXPECT_TRUE(first.IsCancelled());
  EXPECT_FALSE(ScopeOf("Shop").IsCancelled());
  // The activity is called for the repeated show too, but the list of active scenes gets no
  // duplicate.
  EXPECT_EQ(Activity("Shop").calls, 2);
  EXPECT_EQ(Controller().GetActiveScenes(), std::vector<std::string>{"Shop"});

  Controller().Deactivate("Shop", false);
  EXPECT_TRUE(ScopeOf("Shop").IsCancelled());  // no scope while hidden
}

TEST_F(SceneTransitionTest, ATransitionShowsTheNewSceneOnceTheOldOneHasHidden) {
  AddScene("Shop", Mode::kManual);
  AddScene("Mail");
  AddScene("Friends");
  Controller().LoadAndActivate("Shop");
  clock.Frames(2);
  // Shop is in manual mode, so this first Finish ends its show; the one further down ends its
  // hide.
  Activity("Shop").Finish();

  // The arguments are the scene to show, then the scene to hide. The second call comes while Shop
  // is still hiding and only swaps the waiting target, so Mail is not loaded at all.
  Controller().MakeTransition("Mail", "Shop");
  Controller().MakeTransition("Friends", "Shop");  // replaces the target
  clock.Frames(2);
  // Two frames have passed, yet Friends is not even loading, because the hide of Shop has not
  // finished.
  EXPECT_EQ(scenes->Find("Friends"), nullptr);
  Activity("Shop").Finish();
  clock.Frames(2);
  EXPECT_TRUE(Controller().IsActive("Friends"));
  EXPECT_EQ(scenes->Find("Mail"), nullptr);
}

TEST_F(SceneTransitionTest, SetActiveScenesHidesTheOthersAndShowsEachListedNameOnce) {
  for (const char* name : {"Shop", "Mail", "Friends", "Inventory"}) AddScene(name);
  Controller().LoadAndActivate("Shop");
  Controller().LoadAndActivate("Mail");
  clock.Frames(2);

  journal.clear();
  // Shop and Mail are active here. Shop is not in the new list and is hidden, Mail is in both and
  // is left alone, and the repeated Friends counts once, which leaves Mail, Friends, Inventory in
  // that order.
  Controller().SetActiveScenes({"Mail", "Friends", "Inventory", "Friends"});
  clock.Frames(2);
  // The trailing space in the filter keeps the "deactivated" and "activated" entries out of the
  // selection.
  EXPECT_EQ(Entries("deactivate "), Journal{"deactivate Shop"});
  EXPECT_EQ(Entries("activate "), (Journal{"activate Friends", "activate Inventory"}));
  EXPECT_EQ(Controller().GetActiveScenes(),
            (std::vector<std::string>{"Mail", "Friends", "Inventory"}));

  Controller().DeactivateAllActiveScenes();
  EXPECT_TRUE(Controller().GetActiveScenes().empty());
}

TEST_F(SceneTransitionTest, UnloadForgetsTheSceneWithoutAnySignal) {
  AddScene("Shop");
  Controller().LoadAndActivate("Shop");
  clock.Frames(2);
  // Switched on explicitly, so that the last check of this part shows Unload leaving the contexts
  // as they were.
  Contexts().ActivateContext(ExecutionContext::Shop);
  journal.clear();
  // Unlike a deactivation, this takes the scene out of the active ones at once and writes nothing
  // to the journal.
  Controller().Unload("Shop");
  EXPECT_FALSE(Controller().IsActive("Shop"));
  clock.Frames(2);
  EXPECT_EQ(scenes->Find("Shop"), nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Contexts().IsActive(ExecutionContext::Shop));

  Controller().LoadAndActivate("Shop");  // forgotten by the manager: loads again
  clock.Frames(2);
  EXPECT_TRUE(Controller().IsActive("Shop"));
}

TEST_F(SceneTransitionTest, AFailedLoadLeavesTheSceneLoadableLater) {
  // The failure must also clear the record of the running load. Otherwise the second request would
  // be refused, just like a repeated request during a load.
  Controller().LoadAndActivate("Shop");  // not registered yet
  clock.Frames(2);
  EXPECT_TRUE(journal.empty());
  AddScene("Shop");
  Controller().LoadAndActivate("Shop");
  clock.Frames(2);
  EXPECT_TRUE(Controller().IsActive("Shop"));
}

// A scene that cannot be built is a reportable error; a load the shutdown cut short is only
// noted.
TEST_F(SceneTransitionTest, OnlyALoadThatFailedBeforeTheShutdownIsReportable) {
  DebugCapture log;
  Controller().LoadAndActivate("Shop");  // not registered
  clock.Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
  // Emptied so that the zero expected below covers the Mail load alone.
  log.Clear();

  AddScene("Mail");
  Controller().LoadAndActivate("Mail");
  // No frame has run since the request, so the load is still waiting and the shutdown is what ends
  // it. The failure is then logged at Info level instead of Exception.
  Shutdown();  // before the next frame carries the load out
  EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
  EXPECT_EQ(log.Count(LogLevel::Info, "Loading scene \"Mail\" failed"), 1u);
}

TEST_F(SceneTransitionTest, ADeactivationOfASceneThatIsNotLoadedGetsNoAnswer) {
  AddScene("Shop");
  // Mail is not loaded, so the request to hide it gets no reply. Shop waits for that reply and is
  // still not loaded after three frames.
  Controller().MakeTransition("Shop", "Mail");
  clock.Frames(3);
  EXPECT_EQ(journal, Journal{"deactivate Mail"});
  EXPECT_EQ(scenes->Find("Shop"), nullptr);
  Controller().DeactivateIfActive("Mail", false);  // not active: nothing fired
  EXPECT_EQ(journal.size(), 1u);
}

TEST(SceneNamesTest, ContextsMapToTheirScenesAndOthersToNone) {
  const std::pair<ExecutionContext, const char*> rows[] = {
      {ExecutionContext::Game, "Game"},
      {ExecutionContext::QuickGamePregame, "QuickGame"},
      {ExecutionContext::Lobby, "Lobby_Main"},
      {ExecutionContext::Shop, "Shop"},
      {ExecutionContext::Popup_Rewards, "FreeRewards_Popup"},
      {ExecutionContext::CardsOpening, "Empty_Opening"},
      {ExecutionContext::SystemMessage, "SystemMessage_Popup"},
      {ExecutionContext::Popup_ChestInfo, "ChestInfo_Popup"},
  };
  for (const auto& [context, name] : rows) {
    EXPECT_EQ(SceneNames::GetNameByContext(context), std::string_view(name)) << ToString(context);
  }
  // A context without a scene gives an empty optional, not an empty string. Mail is one of them,
  // although tests above register a scene of that name.
  for (auto context : {ExecutionContext::GameSearch, ExecutionContext::Mail, ExecutionContext::None,
                       ExecutionContext::Popup_Settings}) {
    EXPECT_FALSE(SceneNames::GetNameByContext(context).has_value()) << ToString(context);
  }
}

// Starts each test with the settings popup loaded and shown.
class ClosePopupTest : public SceneTransitionTest {
 protected:
  void SetUp() override {
    AddScene("Settings_Popup");
    Controller().LoadAndActivate("Settings_Popup");
    clock.Frames(2);
  }
  // Builds the command through the project container, giving it the context to leave and the scene
  // to close.
  template <class Command>
  std::shared_ptr<Command> Make(ExecutionContext context) {
    return project->Instantiate<Command>(context, std::string("Settings_Popup"));
  }
};

TEST_F(ClosePopupTest, TheSettingsPopupGivesTheLobbyBackUnlessAGameRuns) {
  auto close = Make<ClosePopupCommand>(ExecutionContext::Popup_Settings);
  // With Game active, closing the popup must not bring the Lobby context back. The second half
  // switches Game off and expects the Lobby.
  Contexts().ActivateContext(ExecutionContext::Game);
  EXPECT_TRUE(close->Execute().IsSuccess());
  EXPECT_FALSE(Contexts().IsActive(ExecutionContext::Lobby));
  EXPECT_FALSE(Contexts().IsActive(ExecutionContext::Popup_Settings));
  EXPECT_FALSE(Controller().IsActive("Settings_Popup"));

  // Closed already: the context is gone, so the command refuses and closes nothing.
  EXPECT_EQ(close->Execute(), ExecutionResult::Failure(FailureReason::Unspecified));

  // Showing the popup again also restores its context, which lets the same command object succeed
  // a second time.
  Controller().LoadAndActivate("Settings_Popup");
  Contexts().DeactivateContext(ExecutionContext::Game);
  EXPECT_TRUE(close->Execute().IsSuccess());
  EXPECT_TRUE(Contexts().IsActive(ExecutionContext::Lobby));
}

TEST_F(ClosePopupTest, ABackPressIsMarkedHandledOnlyWhenThePopupReallyCloses) {
  auto close = Make<ClosePopupAndActivatePreviousContextCommand>(ExecutionContext::Popup_Settings);
  Contexts().SetPreviousContext(ExecutionContext::Shop);

  // With this context off the command refuses, so the press stays unhandled and the popup stays
  // open, although its scene is active.
  Contexts().DeactivateContext(ExecutionContext::Popup_Settings);
  HardwareBackPressSignal ignored = HardwareBackPressSignal::Instance();
  close->RunFromSignal(ignored);
  EXPECT_FALSE(ignored.did_handle);
  EXPECT_TRUE(Controller().IsActive("Settings_Popup"));

  Contexts().ActivateContext(ExecutionContext::Popup_Settings);
  // A separate object for each press, so the flag set on one says nothing about the other.
  HardwareBackPressSignal press = HardwareBackPressSignal::Instance();
  close->RunFromSignal(press);
  EXPECT_TRUE(press.did_handle);
  EXPECT_TRUE(Contexts().IsActive(ExecutionContext::Shop));
  EXPECT_FALSE(Controller().IsActive("Settings_Popup"));

  // A plain run holds no press.
  Controller().LoadAndActivate("Settings_Popup");
  EXPECT_TRUE(close->Execute().IsSuccess());
}

}  // namespace
}  // namespace core
