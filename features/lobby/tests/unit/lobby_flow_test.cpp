// The lobby scene over the real installers on the virtual clock: the reactions to its
// activation in order, the tabs' contexts and lock, the 3 s release of the gate, and the
// enter-lobby sequence's scenarios.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/startup/application_focus.h"
#include "info_payload.h"
#include "lobby/commands/base_move_to_command.h"
#include "lobby/commands/bind_lobby_actions_command.h"
#include "lobby/models/rate_us_model.h"
#include "lobby_scene_fixture.h"

namespace lobby {
namespace {

using core::ExecutionContext;
using core::ExecutionResult;
using core::FailureReason;
using testing::LobbyFixture;
using testing::ManualPopup;

void ArriveInfo(LobbyFixture& f) {
  f.cache->Push(core::ResponseKey::Info(), testing::GoodInfo());
}

TEST(LobbyActivation, EachShowRunsTheReactionsInOrderAndAppliesAnArrivalOnce) {
  LobbyFixture f;
  ArriveInfo(f);
  f.LoadLobbyHidden();
  EXPECT_EQ(f.Player()->PlayerId(), 0);  // hidden: nothing applied yet
  f.ShowLobby();

  // The presets before the music; the scenes load in the order they were asked for.
  const int top = f.IndexOf("top bar 0");
  const int button = f.IndexOf("button 2");
  const int music = f.IndexOf("music");
  ASSERT_GE(top, 0);
  EXPECT_LT(top, button);
  EXPECT_LT(button, music);
  EXPECT_LT(f.IndexOf("activate Lobby_Bars"), f.IndexOf("activate Lobby_Background"));
  EXPECT_LT(f.IndexOf("activate Lobby_Background"), f.IndexOf("activate RewardOverlayAnimation"));
  EXPECT_LT(f.IndexOf("activate RewardOverlayAnimation"), f.IndexOf("activate PointerHelper"));
  for (const char* shown :
       {"Lobby_Bars", "Lobby_Background", "RewardOverlayAnimation", "PointerHelper"}) {
    EXPECT_TRUE(f.IsActive(shown)) << shown;
  }
  EXPECT_FALSE(f.IsActive("Friends"));  // preloaded hidden
  EXPECT_NE(f.scenes->Find("Friends"), nullptr);
  EXPECT_EQ(f.Player()->PlayerId(), 777);
  EXPECT_EQ(f.Player()->Username(), "Mira");
  EXPECT_FALSE(f.Contexts()->IsActive(ExecutionContext::Game));

  // A return from a tab runs them all again, but the same arrival is not applied twice.
  f.Player()->SetCoinsBalance(5);
  f.Controller().Deactivate(core::SceneNames::Lobby_Main, false);
  f.clock.Frames(2);
  f.journal.clear();
  f.ShowLobby();
  EXPECT_EQ(f.Count("top bar 0"), 1);
  EXPECT_EQ(f.Count("music"), 1);
  EXPECT_EQ(f.Player()->CoinsBalance(), 5);

  // A new arrival while the lobby lives is applied at once.
  ArriveInfo(f);
  EXPECT_EQ(f.Player()->CoinsBalance(), 1500);
}

// The tab commands: which context each refuses on top, which it needs, what it shows and
// which bottom-bar button it lights.
struct TabCase {
  const char* name;
  std::function<std::shared_ptr<BaseMoveToCommand>(engine::Container&)> make;
  ExecutionContext own_context;
  const char* scene;
  int button;
  ExecutionContext allowed;
};

template <class T>
std::function<std::shared_ptr<BaseMoveToCommand>(engine::Container&)> Make() {
  return [](engine::Container& c) { return c.Instantiate<T>(); };
}

const TabCase kTabs[] = {
    {"home", Make<MoveToHomeCommand>(), ExecutionContext::Lobby, "Lobby_Main", 2,
     ExecutionContext::Any},
    {"shop", Make<MoveToShopCommand>(), ExecutionContext::Shop, "Shop", 0, ExecutionContext::Any},
    {"collection", Make<MoveToCollectionCommand>(), ExecutionContext::Collection, "Collection", 1,
     ExecutionContext::Any},
    {"inventory", Make<MoveToInventoryCommand>(), ExecutionContext::Inventory, "Inventory", 3,
     ExecutionContext::Any},
    {"missions", Make<MoveToDailyMissionsCommand>(), ExecutionContext::DailyMissions,
     "DailyMissions", 4, ExecutionContext::Lobby},
    {"friends", Make<MoveToFriendsCommand>(), ExecutionContext::Friends, "Friends", 4,
     ExecutionContext::Any},
    {"mail", Make<MoveToMailCommand>(), ExecutionContext::Mail, "Mail", 4, ExecutionContext::Lobby},
};

ExecutionResult Finish(LobbyFixture& f, engine::Task<ExecutionResult> task) {
  f.clock.Advance(engine::Seconds(1));
  EXPECT_TRUE(task.IsSucceeded());
  return task.IsSucceeded() ? task.Result() : ExecutionResult::Failure(FailureReason::Unspecified);
}

TEST(LobbyTabs, EachTabRefusesItselfOnTopMovesFromTheOthersAndLightsItsButton) {
  for (const TabCase& tab : kTabs) {
    SCOPED_TRACE(tab.name);
    LobbyFixture f;
    ArriveInfo(f);
    f.ShowLobby();
    auto command = tab.make(*f.project);
    EXPECT_EQ(command->GetAllowedContext(), tab.allowed);

    f.Contexts()->ActivateContext(tab.own_context);
    EXPECT_TRUE(Finish(f, command->Execute()).IsFailure());

    // From the shop (or, for the shop, from the inventory) the move goes through.
    f.Contexts()->DeactivateContext(tab.own_context);
    const auto from = tab.own_context == ExecutionContext::Shop ? ExecutionContext::Inventory
                                                                : ExecutionContext::Shop;
    f.Contexts()->ActivateContext(from);
    f.journal.clear();
    EXPECT_TRUE(Finish(f, command->Execute()).IsSuccess());
    EXPECT_TRUE(f.IsActive(tab.scene));
    EXPECT_GE(f.IndexOf("button " + std::to_string(tab.button)), 0);
    for (const char* permanent : {"Lobby_Bars", "Lobby_Background", "PointerHelper"}) {
      EXPECT_TRUE(f.IsActive(permanent)) << permanent;
    }
  }
}

TEST(LobbyTabs, NoLobbyContextRefusesAndASecondMoveWithinTheFadeIsRefused) {
  LobbyFixture f;
  ArriveInfo(f);
  f.ShowLobby();
  auto shop = f.project->Instantiate<MoveToShopCommand>();
  auto inventory = f.project->Instantiate<MoveToInventoryCommand>();

  f.Contexts()->DeactivateContext(ExecutionContext::Lobby);
  f.Contexts()->ActivateContext(ExecutionContext::Game);
  auto refused = shop->Execute();
  ASSERT_TRUE(refused.IsSucceeded());
  EXPECT_EQ(refused.Result().FailureReason(), FailureReason::ContextRestriction);

  // From the daily missions, whose context stays while the moves hide the lobby.
  f.Contexts()->DeactivateContext(ExecutionContext::Game);
  f.Contexts()->ActivateContext(ExecutionContext::DailyMissions);
  auto first = shop->Execute();
  f.clock.Advance(engine::Seconds(0.05));
  auto second = inventory->Execute();
  ASSERT_TRUE(second.IsSucceeded());
  EXPECT_EQ(second.Result().FailureReason(), FailureReason::Unspecified);
  EXPECT_TRUE(Finish(f, std::move(first)).IsSuccess());
  EXPECT_TRUE(f.IsActive("Shop"));
  EXPECT_FALSE(f.IsActive("Inventory"));
  EXPECT_FALSE(f.IsActive("Lobby_Main"));
}

TEST(LobbyGate, ATabWhoseSceneNeverShowsReleasesTheGateAfterThreeSeconds) {
  LobbyFixture f;
  f.AddScene("Shop", core::testing_support::TestActivity::Mode::kSilent);
  ArriveInfo(f);
  f.ShowLobby();
  f.EnterLobby();
  f.clock.Frames(3);
  ASSERT_TRUE(f.Gate()->Awaiting());

  // Nobody shows the shop here, so only the time-out can reopen the gate.
  auto shop = f.Gate()->Shop({});
  f.clock.Advance(engine::Seconds(2.9));
  EXPECT_FALSE(f.Gate()->Awaiting());
  EXPECT_TRUE(f.Gate()->Mail({}).IsCancelled());
  f.clock.Advance(engine::Seconds(0.2));
  EXPECT_TRUE(shop.IsSucceeded());
  EXPECT_TRUE(f.Gate()->Awaiting());
}

TEST(LobbyGate, TheQuickGameKeepsTheGateClosedUntilTheLobbyIsShownAgain) {
  LobbyFixture f;
  ArriveInfo(f);
  f.ShowLobby();
  f.EnterLobby();
  f.clock.Frames(3);
  auto quick = f.Gate()->QuickGame({});
  f.clock.Advance(engine::Seconds(10));
  EXPECT_TRUE(f.IsActive("QuickGame"));
  EXPECT_FALSE(f.IsActive("Lobby_Main"));
  EXPECT_FALSE(f.Gate()->Awaiting());
  f.Controller().MakeTransition(core::SceneNames::Lobby_Main, "QuickGame");
  f.clock.Frames(5);
  EXPECT_TRUE(quick.IsSucceeded());
  EXPECT_TRUE(f.Gate()->Awaiting());
}

TEST(EnterLobby, WithoutAPlayerIdNothingRunsUntilTheFirstArrival) {
  LobbyFixture f;
  f.LoadLobbyHidden();
  f.EnterLobby();
  f.ShowLobby();
  f.clock.Advance(engine::Seconds(2));
  EXPECT_FALSE(f.Gate()->Awaiting());  // never bound
  EXPECT_EQ(f.Count("chest progress"), 0);
  ArriveInfo(f);
  f.clock.Frames(3);
  EXPECT_TRUE(f.Gate()->Awaiting());
  EXPECT_EQ(f.Count("chest progress"), 1);
}

TEST(EnterLobby, APaidSpinShowsTheWheelThenTheNoticeThenTheChestProgress) {
  LobbyFixture f([&](engine::Container& c) {
    c.Bind<ICheckRoulettePaymentCommand, testing::FixedWheelPayment>().FromInstance(
        std::make_shared<testing::FixedWheelPayment>(true));
  });
  auto wheel = std::make_shared<ManualPopup>("wheel", &f.journal);
  // The wheel's popup is bound in the lobby scene's parent before it loads.
  f.project->Resolve<core::IPlayerGlobalData>()->SetUseAlternativeMethodForPurchases(true);
  engine::SceneDescription lobby = *f.registry.Find("Lobby_Main");
  lobby.installers.insert(lobby.installers.begin(), [wheel](engine::Container& c) {
    c.Bind<IShowRoulettePopupCommand, ManualPopup>().FromInstance(wheel);
  });
  f.registry.Replace("Lobby_Main", std::move(lobby));

  ArriveInfo(f);
  f.LoadLobbyHidden();
  f.EnterLobby();
  f.ShowLobby();
  EXPECT_TRUE(wheel->IsOpen());
  f.clock.Advance(engine::Seconds(2));
  EXPECT_EQ(f.Count("notice"), 0);
  wheel->Close();
  f.clock.Advance(engine::Seconds(0.4));
  EXPECT_EQ(f.Count("notice"), 0);  // half a second after the wheel
  f.clock.Advance(engine::Seconds(0.2));
  EXPECT_EQ(f.Count("notice"), 1);
  EXPECT_EQ(f.Count("chest progress"), 0);
  f.Controller().LoadAndActivate(core::SceneNames::SystemMessage);
  f.clock.Frames(2);
  f.Controller().Deactivate(core::SceneNames::SystemMessage, false);
  f.clock.Frames(3);
  EXPECT_EQ(f.Count("chest progress"), 1);
  EXPECT_LT(f.IndexOf("wheel popup closes"), f.IndexOf("notice"));
  EXPECT_EQ(f.preferences->GetInt("Info_PurchasesAvailableAgainShown", 0), 1);
}

TEST(EnterLobby, ARestartBeforeTheNoticeShowsMarksItShownWithoutShowingIt) {
  LobbyFixture f;
  f.Player()->SetUseAlternativeMethodForPurchases(true);
  ArriveInfo(f);
  f.ShowLobby();
  f.EnterLobby();
  f.clock.Advance(engine::Seconds(0.2));
  f.EnterLobby();
  f.clock.Advance(engine::Seconds(2));
  EXPECT_EQ(f.Count("notice"), 0);
  EXPECT_EQ(f.preferences->GetInt("Info_PurchasesAvailableAgainShown", 0), 1);
  EXPECT_EQ(f.Count("chest progress"), 1);  // the second run goes on to the chest
}

TEST(EnterLobby, AChestPushAndARateUsRequestShowTheChestFirstAndEachOnce) {
  LobbyFixture f([&](engine::Container& c) {
    // Made on first use, when the fixture's journal stands.
    c.Bind<IShowRateUsCommand, testing::JournalledRateUs>().FromMethod(
        [&f](engine::Container& inner) {
          return std::make_shared<testing::JournalledRateUs>(&f.journal,
                                                             inner.Resolve<IRateUsModel>());
        });
  });
  auto chest = std::make_shared<ManualPopup>("chest", &f.journal);
  engine::SceneDescription lobby = *f.registry.Find("Lobby_Main");
  lobby.installers.insert(lobby.installers.begin(), [chest](engine::Container& c) {
    c.Bind<IShowDailyChestPopupCommand, ManualPopup>().FromInstance(chest);
  });
  f.registry.Replace("Lobby_Main", std::move(lobby));

  ArriveInfo(f);  // asks for the rate-us popup (key 15)
  f.cache->Push(core::ResponseKey::ShowDailyChestPopup(),
                std::make_shared<ostrin::OstrinHashtable>());
  f.ShowLobby();
  f.EnterLobby();
  f.clock.Frames(5);
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_EQ(f.Count("rate-us opens"), 0);
  chest->Close();
  f.clock.Frames(5);
  EXPECT_EQ(f.Count("rate-us opens"), 1);

  // A restart (the app regains focus on the idle lobby) replaces the loop: the push is not
  // shown again and the loop is not doubled.
  f.events.NotifyFocus(false);
  f.events.NotifyFocus(true);
  f.clock.Frames(5);
  EXPECT_EQ(f.Count("chest popup opens"), 1);
  f.cache->Push(core::ResponseKey::ShowDailyChestPopup(),
                std::make_shared<ostrin::OstrinHashtable>());
  f.clock.Frames(5);
  EXPECT_EQ(f.Count("chest popup opens"), 2);
  chest->Close();
  f.clock.Frames(5);
  EXPECT_EQ(f.Count("chest popup opens"), 2);
}

TEST(EnterLobby, FocusOnABusyLobbyDoesNotRestartTheSequence) {
  LobbyFixture f;
  ArriveInfo(f);
  f.ShowLobby();
  f.EnterLobby();
  f.clock.Frames(3);
  ASSERT_EQ(f.Count("chest progress"), 1);
  auto profile = f.Gate()->Profile({});  // a popup keeps the gate closed
  f.events.NotifyFocus(false);
  f.events.NotifyFocus(true);
  f.clock.Frames(3);
  EXPECT_EQ(f.Count("chest progress"), 1);
}

TEST(LevelUp, EveryChangeAfterTheFirstKnownLevelIsReported) {
  LobbyFixture f;
  ArriveInfo(f);
  f.ShowLobby();  // the arrival sets the first level, from 0: not a level-up
  ASSERT_GT(f.Player()->Level(), 0);
  EXPECT_TRUE(f.analytics->calls.empty());
  const int level = f.Player()->Level();
  f.Player()->SetLevel(level + 1);
  f.Player()->SetLevel(level + 1);  // unchanged: no report
  EXPECT_EQ(f.analytics->calls,
            (std::vector<std::string>{"PlayerNewLevel(" + std::to_string(level + 1) + ")"}));
}

}  // namespace
}  // namespace lobby
