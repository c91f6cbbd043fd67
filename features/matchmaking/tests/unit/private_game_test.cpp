// Private games: the player-count popup (the permission table, the room-code field, the lock),
// the four-player unlock's wait, the invitation's dispatch, accept and decline, and the private
// search's slots, invitations and the challenged friend.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/api/invitation_signals.h"
#include "core/feature_signals/advert_signals.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"
#include "core/testing/scene_flow_fixture.h"
#include "core/timers/task_tracker.h"
#include "friends/api/friends_data.h"
#include "matchmaking/invitations/game_invitation_popup.h"
#include "matchmaking/invitations/invitation_commands.h"
#include "matchmaking/private_game/choose_player_count_presenter.h"
#include "matchmaking/private_game/private_game_popup_installers.h"
#include "matchmaking/private_game/room_code_entry.h"
#include "matchmaking/private_game/unlock_private_game.h"
#include "matchmaking/search/private_search.h"
#include "quick_game_fixture.h"
#include "table/api/players.h"
#include "wire/connection/connection_signals.h"

namespace matchmaking {
namespace {

using core::ExecutionContext;
using core::SceneNames;
using game::ConnectionState;
using game::SlotState;
using views::PrivateSlotStatus;
using views::RequestButtonState;
using Source = accounts::InvitationToPlayReceivedSignal::Source;

// Keeps the last value the presenter set, so a test reads the popup's state straight from the
// fields. `cleared` counts calls instead, because clearing the field leaves no other trace. The
// stored delegate lets a test type and press as the player would.
struct FakeCountView final : views::IChoosePlayerCountView {
  views::IChoosePlayerCountViewDelegate* delegate = nullptr;
  bool locked = false;
  RequestButtonState join = RequestButtonState::Idle;
  int cleared = 0;
  bool focused = false;
  std::string message;
  void SetDelegate(views::IChoosePlayerCountViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::ChoosePlayerCountTexts&) override {}
  void SetFourPlayersButtonLocked(bool value) override { locked = value; }
  void SetJoinButtonState(RequestButtonState state) override { join = state; }
  void ClearCode() override { ++cleared; }
  void SetCodeFocused(bool value) override { focused = value; }
  void SetCodeMessage(const std::string& text) override { message = text; }
};

// Records the waiting flag and keeps the delegate, through which the tests press the unlock
// button. The texts are dropped, since no test here compares them.
struct FakeUnlockView final : views::IUnlockPrivateGameView {
  views::IUnlockPrivateGameViewDelegate* delegate = nullptr;
  bool waiting = false;
  void SetDelegate(views::IUnlockPrivateGameViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::UnlockPrivateGameTexts&) override {}
  void SetUnlockWaitingState(bool value) override { waiting = value; }
};

// Keeps just the name shown for the inviter. The delegate is dropped, so a test accepts by firing
// AcceptInvitationSignal on the popup container's bus instead of pressing a button.
struct FakeInvitationView final : views::IGameInvitationView {
  std::string username;
  void SetDelegate(views::IGameInvitationViewDelegate*) override {}
  void SetTexts(const views::GameInvitationTexts&) override {}
  void SetAvatar(const std::string&) override {}
  void SetUsername(const std::string& name) override { username = name; }
  void SetBet(const std::string&) override {}
  void SetAcceptingState() override {}
  void SetDefaultState() override {}
  void AnimateReversedProgress(double) override {}
  void StopAnimation() override {}
};

// One flag drives the three answers, so they cannot contradict each other: in a room it reports 1
// of 2 players, outside it reports 0 of 0. Setting `in_room` is how a test enters the room.
struct FakeOccupancy final : game::IRoomOccupancy {
  bool in_room = false;
  bool InRoom() const override { return in_room; }
  int MaxPlayers() const override { return in_room ? 2 : 0; }
  int PlayerCount() const override { return in_room ? 1 : 0; }
};

// Builds the containers the private game needs: `shared` is a child of the project container and
// holds the joining model, and a popup's container is in turn a child of `shared`. The scenes
// registered here carry just a fake view and an instant activity, so showing a scene does not
// install its presenters; a test that needs them calls one of the Load functions.
struct PrivateGameFixture : testing::QuickGameFixture {
  PrivateGameFixture() {
    for (auto name :
         {SceneNames::LoginScreen, SceneNames::Lobby_Main, SceneNames::Friends,
          SceneNames::QuickGamePregame, SceneNames::PrivateFindOpponent,
          SceneNames::Lobby_Background, SceneNames::Lobby_Bars, SceneNames::GameOver,
          SceneNames::Popup_GameInvitation, SceneNames::ChoosePlayerCount_Popup,
          SceneNames::PrivateGamePassPurchase_Popup, SceneNames::Game, SceneNames::FindOpponent}) {
      // Scenes that show and hide at once, as the scene set-up reports them.
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) {
        return std::make_unique<core::testing_support::FakeView>();
      };
      // The installer runs later, when the scene is loaded, so it owns a copy of the name. It also
      // refers to the fixture's journal through `this`, so a scene must not be loaded once the
      // fixture is gone.
      description.installers.push_back([this, scene = std::string(name)](engine::Container& c) {
        auto& engine_scene = *c.Resolve<engine::Scene>();
        auto activity = engine_scene.AddBehaviour<core::testing_support::TestActivity>(
            core::testing_support::TestActivity::Mode::kInstant, scene, &journal);
        core::InstallSceneSetup(
            c, {std::make_shared<core::SceneViewCanvas>(*engine_scene.View()), activity, {}});
      });
      registry.Replace(std::string(name), std::move(description));
    }
    // Bindings and signal declarations come before Start, and the model is resolved after it. A
    // fake bound after Start would come too late for whatever Start creates.
    shared = project->CreateChild();
    shared->BindInterfacesAndSelfTo<friends::FriendsData>().FromInstance(friends_data);
    shared->Bind<game::IRoomOccupancy, FakeOccupancy>().FromInstance(occupancy);
    shared->DeclareSignal<accounts::InvitationToPlayReceivedSignal>();
    shared->DeclareSignal<core::JoinVsFriendRoomSignal>();
    // Some tests press the unlock button without listening for the advert, so this signal is
    // declared as one that may go unheard.
    shared->DeclareSignal<core::ShowRewardedAdType2Signal>(
        engine::SignalOptions{.may_have_no_subscriber = true});
    // The default timings apply. The time-out tests depend on them: they advance 30.5 seconds to
    // outlast the invitation popup and 15.5 seconds to outlast the join, so a change of the
    // defaults must be checked against those steps.
    InvitationTimings timings;
    SharedGameVsFriendModelInstaller(timings).InstallBindings(*shared);
    shared->Start();
    model = shared->Resolve<GameVsFriendJoining>();
    scene_controller = project->Resolve<core::SceneTransitionController>();
    Record<core::SetTopBarSignal>(top_bars);
  }
  // The recorders go first because they write into vectors that are members here, such as
  // `top_bars`. The popup's container is then disposed before its parent `shared`. It is null in
  // tests that load no popup.
  ~PrivateGameFixture() {
    recorders.Clear();
    if (popup) popup->Dispose();
    shared->Dispose();
  }
  // Commands and scene changes spread over several frames. Four are enough for a single step;
  // tests that follow a longer chain ask for 6 or 8.
  void Frames(int n = 4) { clock.Frames(n); }
  // Long enough for a hiding scene to finish.
  void Settle() {
    // Ten steps of 0.1 seconds make one second in total, well short of the 15 and 30 second waits
    // the other tests let run out.
    for (int i = 0; i < 10; ++i) clock.Advance(engine::Seconds(0.1));
  }
  // This is the bus of the `shared` container, where invitations and join requests travel. It is
  // distinct from the inherited `bus`, on which the tests fire scene and network signals, and from
  // `popup->Signals()`, which carries the popup's own signals. A test has to fire on the one its
  // listener is subscribed to.
  engine::SignalBus& Bus() { return shared->Signals(); }
  void Show(std::string_view scene) {
    scene_controller->LoadAndActivate(scene);
    Frames();
  }
  bool Active(std::string_view scene) const { return scene_controller->IsActive(scene); }

  // The three Load functions share the one `popup` pointer, and the destructor disposes what it
  // holds at the end, so a test calls one of them, once. Starting the container connects the
  // presenter to the fake view; before that the view's delegate is null.
  void LoadCountPopup() {
    popup = shared->CreateChild();
    ChoosePlayerCountInstaller(count_view).InstallBindings(*popup);
    popup->Start();
  }
  void LoadUnlockPopup() {
    popup = shared->CreateChild();
    UnlockPrivateGameInstaller(unlock_view).InstallBindings(*popup);
    popup->Start();
    // The scene itself is not shown in the unlock tests, so the popup's execution context is
    // switched on by hand.
    contexts->ActivateContext(ExecutionContext::Popup_UnlockPrivateGame);
  }
  // The invitation popup's container.
  void LoadInvitationPopup() {
    popup = shared->CreateChild();
    GameInvitationInstaller(invitation_view).InstallBindings(*popup);
    popup->Start();
  }
  // A push invitation for `recipient`, opened or not.
  void Push(int recipient, bool opened, int bet = 100,
            core::RewardType currency = core::RewardType::Coins) {
    // Room name, sender and stake are fixed, as the tests compare against them. The room comes as
    // its full name here, whereas a link carries just the code.
    Bus().Fire(accounts::InvitationToPlayReceivedSignal("private-room-123456", "Ana", "", bet,
                                                        "draw", 101, currency, recipient, opened,
                                                        Source::OneSignal, 1));
  }
  // A link knows neither sender, stake nor recipient, hence the empty strings and the -1 values. A
  // stake of -1 passes the funds check whatever the balance. The bare code gets its prefix during
  // handling: "654321" ends up in the model as "private-room-654321".
  void Link(const std::string& code) {
    Bus().Fire(accounts::InvitationToPlayReceivedSignal(
        code, "", "", -1, "", -1, core::RewardType::Coins, -1, false, Source::DynamicLink, -1));
  }
  std::vector<std::uint8_t> SentOperations() const { return messaging->SentOperations(); }

  // The fakes are created by these initialisers before the constructor's body runs, which is what
  // lets the body bind them as instances.
  std::shared_ptr<friends::FriendsData> friends_data = std::make_shared<friends::FriendsData>();
  std::shared_ptr<FakeOccupancy> occupancy = std::make_shared<FakeOccupancy>();
  std::shared_ptr<FakeCountView> count_view = std::make_shared<FakeCountView>();
  std::shared_ptr<FakeUnlockView> unlock_view = std::make_shared<FakeUnlockView>();
  std::shared_ptr<FakeInvitationView> invitation_view = std::make_shared<FakeInvitationView>();
  std::unique_ptr<engine::Container> shared;
  std::unique_ptr<engine::Container> popup;
  // The same instance the invitation commands work on, so a test can fill in a room or a stake
  // without sending an invitation, and can read back what the dispatch stored.
  std::shared_ptr<GameVsFriendJoining> model;
  std::shared_ptr<core::SceneTransitionController> scene_controller;
  std::vector<core::SetTopBarSignal> top_bars;
  core::testing_support::Journal journal;
};

// --- the player-count popup ---

TEST(RoomCodeEntry, OnlySixDigitsAreACodeAndFewerDigitsAreStillBeingTyped) {
  struct Case {
    const char* text;
    RoomCodeEntry entry;
  };
  // The code is judged as text, so the leading zero of "012345" counts as a digit. Too few digits,
  // including none, are still being typed, while a seventh digit or a single non-digit refuses the
  // entry whatever its length: "ab" is short and "12 456" has six characters, yet both are
  // refused.
  for (const Case& c :
       {Case{"", RoomCodeEntry::Typing}, Case{"12345", RoomCodeEntry::Typing},
        Case{"012345", RoomCodeEntry::Complete}, Case{"1234567", RoomCodeEntry::Refused},
        Case{"12a456", RoomCodeEntry::Refused}, Case{"ab", RoomCodeEntry::Refused},
        Case{"12 456", RoomCodeEntry::Refused}}) {
    EXPECT_EQ(ClassifyRoomCode(c.text), c.entry) << c.text;
  }
}

TEST(ChoosePlayerCount, TwoPlayersAlwaysPassAndFourNeedThePermissionOrVipTime) {
  struct Case {
    int count;
    bool permission;
    int vip_seconds;
    bool to_pregame;
  };
  // Two players pass with neither permission nor VIP time. Four pass with either one of them, and
  // with neither the purchase popup opens in place of the pregame.
  for (const Case& c : {Case{2, false, 0, true}, Case{4, true, 0, true}, Case{4, false, 60, true},
                        Case{4, false, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.count) + " players, permission " + std::to_string(c.permission) +
                 ", vip " + std::to_string(c.vip_seconds));
    // A new fixture for each case keeps the pregame choice and the open scenes of one case out of
    // the next.
    PrivateGameFixture f;
    f.player->SetHasPermissionToCreateFourPlayerRoom(c.permission);
    f.player->SetVipTimer(c.vip_seconds);
    f.Show(SceneNames::Friends);
    f.Show(SceneNames::ChoosePlayerCount_Popup);
    f.LoadCountPopup();
    // The choice goes through the popup's own bus, as its chain is installed in that container.
    // The Friends scene below was opened first, so the popup has a screen to lie over.
    f.popup->Signals().Fire(ChoosePlayerCountSignal{c.count});
    f.Settle();
    // The count is the chosen one before the check, also when the check fails.
    EXPECT_EQ(f.pregame->PlayersCount(), c.count);
    EXPECT_EQ(f.pregame->VsFriends(), c.to_pregame);
    EXPECT_EQ(f.Active(SceneNames::QuickGamePregame), c.to_pregame);
    EXPECT_EQ(f.Active(SceneNames::PrivateGamePassPurchase_Popup), !c.to_pregame);
    EXPECT_FALSE(f.Active(SceneNames::ChoosePlayerCount_Popup));
    // The top bar is changed only on the way to the pregame, so a refused choice leaves no signal
    // behind.
    EXPECT_EQ(f.top_bars.size(), c.to_pregame ? 1u : 0u);
  }
}

TEST(ChoosePlayerCount, TheLockFollowsVipTimeAndThePermission) {
  PrivateGameFixture f;
  // The lock is recomputed whenever either value changes, not just when the popup opens. With 5
  // seconds of VIP it is off, at 0 without the permission it comes on, and granting the permission
  // takes it off again without reloading the popup.
  f.player->SetVipTimer(5);
  f.LoadCountPopup();
  EXPECT_FALSE(f.count_view->locked);
  f.player->SetVipTimer(0);  // the VIP time ran out while the popup is open
  EXPECT_TRUE(f.count_view->locked);
  f.player->SetHasPermissionToCreateFourPlayerRoom(true);
  EXPECT_FALSE(f.count_view->locked);
}

TEST(ChoosePlayerCount, ASixDigitCodeJoinsAndAnythingElseIsRefusedWithAMessage) {
  PrivateGameFixture f;
  f.LoadCountPopup();
  std::vector<JoinByCodeSignal> joins;
  auto sub = f.popup->Signals().Subscribe<JoinByCodeSignal>(
      [&](JoinByCodeSignal& s) { joins.push_back(s); });
  // The presenter set this delegate when the popup's container started, so it can be read only
  // after LoadCountPopup.
  auto* field = f.count_view->delegate;
  // Five digits are neither joined nor wiped, otherwise a player could not get as far as the
  // sixth.
  field->OnCodeTextChanged("12345");
  EXPECT_TRUE(joins.empty());
  EXPECT_EQ(f.count_view->cleared, 0);

  // Seven digits do not get cut to the first six: the field is emptied and a message explains why,
  // and no join is sent.
  field->OnCodeTextChanged("1234567");  // pasted
  EXPECT_TRUE(joins.empty());
  EXPECT_EQ(f.count_view->cleared, 1);
  EXPECT_FALSE(f.count_view->message.empty());
  field->OnCodeTextChanged("12b456");
  EXPECT_TRUE(joins.empty());

  // Pressing the button does not join by itself. It puts the focus in the field and removes the
  // message left by the refused entry; the join follows from the text as soon as it has six
  // digits.
  field->OnJoinPressed();
  EXPECT_TRUE(f.count_view->focused);
  EXPECT_TRUE(f.count_view->message.empty());
  field->OnCodeTextChanged("123456");
  sub.Dispose();
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].code, "123456");
  // The button shows the request as running and the field loses its focus, and this lasts until
  // the join ends.
  EXPECT_EQ(f.count_view->join, RequestButtonState::Requesting);
  EXPECT_FALSE(f.count_view->focused);

  // A failed join gives the button back.
  f.bus->Fire(core::FailedNetworkTaskSignal{});
  EXPECT_EQ(f.count_view->join, RequestButtonState::Idle);
}

// --- the unlock ---

TEST(UnlockPrivateGame, APermissionAlreadyGrantedPassesAtOnceToThePregame) {
  PrivateGameFixture f;
  f.pregame->SetPlayersCount(4);
  // The permission is set before the wait begins, so no later change will announce it. The wait
  // has to look at the current value first, or it would hang here.
  f.player->SetHasPermissionToCreateFourPlayerRoom(true);
  f.LoadUnlockPopup();
  std::vector<std::string> adverts;
  auto sub = f.Bus().Subscribe<core::ShowRewardedAdType2Signal>(
      [&](core::ShowRewardedAdType2Signal& s) { adverts.push_back(s.parameters); });
  f.unlock_view->delegate->OnUnlock();
  f.Frames();
  // The advert is requested even though the permission is already there, and the wait then passes
  // straight away.
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0], "_4players");
  EXPECT_TRUE(f.pregame->VsFriends());
  EXPECT_EQ(f.pregame->PlayersCount(), 4);
}

TEST(UnlockPrivateGame, ANewerWaitCancelsTheOlderAndOnlyThePermissionOpensThePregame) {
  PrivateGameFixture f;
  f.LoadUnlockPopup();
  // The command is run directly, without the button, so the test sees the result of each run.
  auto wait = f.popup->Resolve<WaitForAdValidationCommand>();
  std::vector<core::ExecutionResult> results;
  wait->Run([&](core::ExecutionResult r) { results.push_back(r); });
  f.Frames();
  EXPECT_TRUE(f.unlock_view->waiting);
  // Running the same command again ends the run still in progress. The first callback gets
  // CommandCancelled, and the second run stays pending without a result.
  wait->Run([&](core::ExecutionResult r) { results.push_back(r); });
  f.Frames();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].FailureReason(), core::FailureReason::CommandCancelled);
  // VIP time unlocks the button in the player-count popup, but this wait is for the permission
  // alone, so the number of results stays at 1.
  f.player->SetVipTimer(600);  // VIP bought meanwhile: the wait goes on
  f.Frames();
  EXPECT_EQ(results.size(), 1u);
  // The permission completes the run that is still waiting. The cancelled one is not called a
  // second time, which is why there are exactly two results.
  f.player->SetHasPermissionToCreateFourPlayerRoom(true);
  f.Frames();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].IsSuccess());
}

TEST(UnlockPrivateGame, ClosingThePopupEndsTheWaitAndTheButtonLeavesItsSpinner) {
  PrivateGameFixture f;
  f.LoadUnlockPopup();
  f.unlock_view->delegate->OnUnlock();
  f.Frames();
  EXPECT_TRUE(f.unlock_view->waiting);
  // The popup's scene was not loaded, so its closing is announced by hand with the signal the wait
  // listens for. Ending the wait this way must not choose a private game, hence the check on the
  // pregame.
  f.bus->Fire(core::SceneDeactivatedSignal(std::string(SceneNames::PrivateGamePassPurchase_Popup)));
  f.Frames();
  EXPECT_FALSE(f.unlock_view->waiting);
  EXPECT_FALSE(f.pregame->VsFriends());
}

// --- dispatch ---

TEST(InvitationDispatch, TheScreenTheRecipientAndTheSourceDecide) {
  // The login states differ in how far the start has come: shown, not yet loaded, or shown and
  // closed again before the lobby has reported itself. InRoom is the lobby with the occupancy flag
  // set.
  enum class Screen { LoginUp, LoginNotLoaded, LoginGone, Lobby, Search, Game, Results, InRoom };
  // Deferred keeps the invitation in the model for later, and Dropped clears it. Popup asks the
  // player first, and Accept goes straight to the join.
  enum class Outcome { Deferred, Dropped, Popup, Accept };
  struct Case {
    const char* name;
    Screen screen;
    bool link;
    bool for_me;
    bool opened;
    Outcome outcome;
  };
  // An opened push skips the popup in the lobby, but it is still deferred before login and still
  // dropped during a game. The recipient matters for a push alone: the link in the lobby is not
  // addressed to this player and gets its popup all the same.
  const Case cases[] = {
      {"login up", Screen::LoginUp, false, true, false, Outcome::Deferred},
      {"login not loaded", Screen::LoginNotLoaded, false, true, true, Outcome::Deferred},
      {"login shown, lobby not yet", Screen::LoginGone, false, true, false, Outcome::Deferred},
      {"lobby", Screen::Lobby, false, true, false, Outcome::Popup},
      {"lobby, opened", Screen::Lobby, false, true, true, Outcome::Accept},
      {"lobby, someone else", Screen::Lobby, false, false, false, Outcome::Dropped},
      {"lobby, link", Screen::Lobby, true, false, false, Outcome::Popup},
      {"search", Screen::Search, false, true, false, Outcome::Dropped},
      {"game", Screen::Game, false, true, true, Outcome::Dropped},
      {"results", Screen::Results, false, true, false, Outcome::Dropped},
      {"in a room", Screen::InRoom, true, true, false, Outcome::Dropped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrivateGameFixture f;
    // Player 7 is the recipient in the pushes meant for this player, and 8 stands for someone
    // else. The 1000 coins cover the stake of 100, so the accepted case is not stopped by the
    // funds check.
    f.player->SetPlayerId(7);
    f.player->SetCoinsBalance(1000);
    if (c.screen != Screen::LoginNotLoaded) f.Show(SceneNames::LoginScreen);
    if (c.screen == Screen::LoginGone)
      f.scene_controller->Deactivate(SceneNames::LoginScreen, true);
    // The remaining screens lie behind the login, so they start from a lobby that has reported
    // itself. Without the signal sent at the end of this block the invitations would stay
    // deferred, as the LoginGone case shows.
    if (c.screen != Screen::LoginUp && c.screen != Screen::LoginNotLoaded &&
        c.screen != Screen::LoginGone) {
      f.scene_controller->Deactivate(SceneNames::LoginScreen, true);
      f.Show(SceneNames::Lobby_Main);
      f.Bus().Fire(core::HandleDelayedInvitationSignal{});  // as the lobby does when shown
    }
    // The other screens are opened on top of the lobby, so it is their presence that makes the
    // dispatch drop the invitation.
    if (c.screen == Screen::Search) f.Show(SceneNames::FindOpponent);
    if (c.screen == Screen::Game) f.Show(SceneNames::Game);
    if (c.screen == Screen::Results) f.Show(SceneNames::GameOver);
    f.occupancy->in_room = c.screen == Screen::InRoom;
    if (c.link) {
      f.Link("654321");
    } else {
      f.Push(c.for_me ? 7 : 8, c.opened);
    }
    f.Frames(6);
    // The tracked join task is the sign that the invitation was accepted, because no room is
    // actually entered in this test.
    const bool joining = f.tasks->Count("JoinRoomByInvitation") == 1;
    switch (c.outcome) {
      case Outcome::Deferred:
        EXPECT_TRUE(f.model->delay_processing);
        EXPECT_TRUE(f.model->received_invitation);
        EXPECT_FALSE(f.Active(SceneNames::Popup_GameInvitation));
        break;
      case Outcome::Dropped:
        EXPECT_FALSE(f.model->received_invitation);
        EXPECT_FALSE(f.Active(SceneNames::Popup_GameInvitation));
        EXPECT_FALSE(joining);
        break;
      case Outcome::Popup:
        EXPECT_TRUE(f.Active(SceneNames::Popup_GameInvitation));
        EXPECT_FALSE(joining);
        // Both sources end in the same form of room name, though the link delivered just "654321".
        EXPECT_EQ(f.model->room_id, c.link ? "private-room-654321" : "private-room-123456");
        break;
      case Outcome::Accept:
        EXPECT_FALSE(f.Active(SceneNames::Popup_GameInvitation));
        EXPECT_TRUE(joining);
        EXPECT_EQ(f.model->room_id, "private-room-123456");
        break;
    }
    EXPECT_TRUE(f.SentOperations().empty());  // nothing dropped is declined
  }
}

TEST(InvitationDispatch, ADeferredInvitationIsHandledOnceAtTheNextLobbyEntry) {
  PrivateGameFixture f;
  f.player->SetPlayerId(7);
  f.Show(SceneNames::LoginScreen);
  f.Push(7, false);
  f.scene_controller->Deactivate(SceneNames::LoginScreen, true);
  f.Show(SceneNames::Lobby_Main);
  // The lobby being visible is not enough: the deferred invitation comes out when the lobby's
  // signal is fired.
  EXPECT_FALSE(f.Active(SceneNames::Popup_GameInvitation));
  f.Bus().Fire(core::HandleDelayedInvitationSignal{});
  f.Frames();
  EXPECT_TRUE(f.Active(SceneNames::Popup_GameInvitation));
  f.scene_controller->Deactivate(SceneNames::Popup_GameInvitation, true);
  f.Frames();
  // The first signal used up the stored invitation, so the second finds nothing and the closed
  // popup stays closed.
  f.Bus().Fire(core::HandleDelayedInvitationSignal{});
  f.Frames();
  EXPECT_FALSE(f.Active(SceneNames::Popup_GameInvitation));
}

TEST(InvitationDispatch, ASecondInvitationWaitsForTheShownOneAndTheTimeOutDeclines) {
  PrivateGameFixture f;
  f.player->SetPlayerId(7);
  f.Show(SceneNames::LoginScreen);
  f.scene_controller->Deactivate(SceneNames::LoginScreen, true);
  f.Show(SceneNames::Lobby_Main);
  // Fired while nothing is stored, this ends the deferral, so the push that follows is handled at
  // once.
  f.Bus().Fire(core::HandleDelayedInvitationSignal{});
  f.Push(7, false);
  f.Frames();
  ASSERT_TRUE(f.Active(SceneNames::Popup_GameInvitation));
  // This arrives while Ana's popup is up. It must not overwrite the model, or the player would
  // accept one invitation while reading another.
  f.Bus().Fire(accounts::InvitationToPlayReceivedSignal("private-room-222222", "Boris", "", 50,
                                                        "block", 31, core::RewardType::Coins, 7,
                                                        false, Source::OneSignal, 1));
  f.Frames();
  EXPECT_EQ(f.model->opponent_username.Get(), "Ana");  // the shown one keeps its inviter
  int declines = 0;
  // The popup's container is not loaded in this test, so the decline counted here comes from the
  // countdown in `shared` and not from the popup's presenter.
  auto sub = f.Bus().Subscribe<DeclineInvitationSignal>([&] { ++declines; });
  // Half a second past the 30 second limit. The extra frames that follow let the popup close and
  // the waiting invitation take its place.
  f.clock.Advance(engine::Seconds(30.5));
  f.Frames(8);
  EXPECT_EQ(declines, 1);
  // Then the waiting one comes up.
  EXPECT_EQ(f.model->opponent_username.Get(), "Boris");
  EXPECT_TRUE(f.Active(SceneNames::Popup_GameInvitation));
}

TEST(InvitationDispatch, ALinksCodeIsJoinedOnlyWhenThePopupIsAcceptedAndNeedsNoFunds) {
  PrivateGameFixture f;
  f.player->SetPlayerId(7);
  // With no coins at all, the accept can pass only because a link carries a stake of -1.
  f.player->SetCoinsBalance(0);
  f.Show(SceneNames::LoginScreen);
  f.scene_controller->Deactivate(SceneNames::LoginScreen, true);
  f.Show(SceneNames::Lobby_Main);
  f.Bus().Fire(core::HandleDelayedInvitationSignal{});
  // With no friend list being fetched, the accept has nothing to wait for before it joins.
  f.friends_data->SetIsRequestingFriendList(false);
  f.Link("654321");
  f.Frames(6);
  ASSERT_TRUE(f.Active(SceneNames::Popup_GameInvitation));
  EXPECT_EQ(f.tasks->Count("JoinRoomByInvitation"), 0);
  // The scene shown above holds a fake view only, so the container that hears the accept signal is
  // added by hand.
  f.LoadInvitationPopup();
  f.popup->Signals().Fire(AcceptInvitationSignal{});
  f.Frames(8);
  EXPECT_TRUE(f.messages.empty());  // no instant-buy offer
  EXPECT_EQ(f.tasks->Count("JoinRoomByInvitation"), 1);
  // The tracked task does not itself enter the room. The room is joined when this signal asks for
  // it, with the name stored in the model.
  f.Bus().Fire(core::JoinVsFriendRoomSignal{});
  EXPECT_EQ(f.rooms->joined, std::vector<std::string>{"private-room-654321"});
  EXPECT_TRUE(f.SentOperations().empty());
}

// --- accept and decline ---

TEST(InvitationFunds, TheStakeOfItsCurrencyMustBeCoveredAndMinusOneAlwaysPasses) {
  struct Case {
    int bet;
    core::RewardType currency;
    int coins;
    int tickets;
    bool passes;
  };
  using core::RewardType;
  // A balance equal to the stake is enough: 100 coins cover 100 but not 101. Each currency counts
  // for itself, so 500 tickets do not help a stake in coins, nor 1000 coins a stake of 6 tickets.
  for (const Case& c :
       {Case{100, RewardType::Coins, 100, 0, true}, Case{101, RewardType::Coins, 100, 500, false},
        Case{5, RewardType::Tickets, 1000, 5, true}, Case{6, RewardType::Tickets, 1000, 5, false},
        Case{-1, RewardType::Coins, 0, 0, true}}) {
    SCOPED_TRACE(c.bet);
    PrivateGameFixture f;
    f.player->SetCoinsBalance(c.coins);
    f.player->SetTicketsBalance(c.tickets);
    f.model->bet.Set(c.bet);
    f.model->bet_currency = c.currency;
    const auto result = f.shared->Resolve<InvitationEnsureSufficientFundsCommand>()->Execute();
    EXPECT_EQ(result.IsSuccess(), c.passes);
    // A shortfall both fails the command and sends one message, whose type offers the currency
    // that is lacking.
    EXPECT_EQ(f.messages.size(), c.passes ? 0u : 1u);
    if (!c.passes) {
      EXPECT_EQ(result.FailureReason(), core::FailureReason::InsufficientFunds);
      EXPECT_EQ(f.messages[0].system_message_type,
                c.currency == RewardType::Tickets
                    ? core::SystemMessageConfigurationSignal::Type::InstantBuyTickets
                    : core::SystemMessageConfigurationSignal::Type::InstantBuyCoins);
    }
  }
}

TEST(AcceptInvitation, AFailedJoinOrTheTimeOutRestoresTheContextsAndWarns) {
  // Refused from the lobby; timed out from another screen (the Lobby context off).
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "time-out");
    PrivateGameFixture f;
    // The two runs vary the cause of the failure and the starting screen together. The Lobby
    // context has to return to what it was before the accept, which differs between them.
    const bool from_lobby = refused;
    if (from_lobby) {
      f.contexts->ActivateContext(ExecutionContext::Lobby);
    } else {
      f.contexts->DeactivateContext(ExecutionContext::Lobby);
    }
    f.model->room_id = "private-room-000001";
    std::vector<core::ExecutionResult> results;
    f.shared->Resolve<AcceptInvitationCommand>()->Run(
        [&](core::ExecutionResult r) { results.push_back(r); });
    f.Frames(8);
    // While the join is pending, the Game context has taken over and Lobby is off in both runs.
    // This is the state the failure has to undo.
    EXPECT_TRUE(f.contexts->IsActive(ExecutionContext::Game));
    EXPECT_FALSE(f.contexts->IsActive(ExecutionContext::Lobby));
    EXPECT_EQ(f.tasks->Count("JoinRoomByInvitation"), 1);
    if (refused) {
      f.bus->Fire(core::FailedNetworkTaskSignal{});
      f.Frames();
    } else {
      // Past the join's 15 second limit with no answer, and with the occupancy flag still false.
      f.clock.Advance(engine::Seconds(15.5));
      f.Frames();
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].IsSuccess());
    EXPECT_FALSE(f.contexts->IsActive(ExecutionContext::Game));
    // Lobby comes back only if it was active at the start. Switching it on regardless would enable
    // the lobby under a screen that had it off.
    EXPECT_EQ(f.contexts->IsActive(ExecutionContext::Lobby), from_lobby);
    EXPECT_EQ(f.tasks->LobbyJoins(), 1);
    EXPECT_EQ(f.messages.size(), 1u);
    EXPECT_FALSE(f.Active(SceneNames::PrivateFindOpponent));
  }
}

TEST(AcceptInvitation, InTheRoomThePrivateSearchShowsAndTheLobbyContextStaysOff) {
  // From the lobby the accept takes its context away for good; from elsewhere it never adds it.
  for (const bool from_lobby : {true, false}) {
    SCOPED_TRACE(from_lobby ? "from the lobby" : "from another screen");
    PrivateGameFixture f;
    if (from_lobby) f.contexts->ActivateContext(ExecutionContext::Lobby);
    f.friends_data->SetIsRequestingFriendList(false);  // no fetch runs: no wait
    // A typed code takes the same route as an invitation: the chain turns "424242" into the full
    // room name and then accepts.
    f.shared->Resolve<JoinByRoomCodeChain>()->FromSignal(JoinByCodeSignal{"424242"});
    f.Frames(8);
    EXPECT_EQ(f.model->room_id, "private-room-424242");
    EXPECT_FALSE(f.contexts->IsActive(ExecutionContext::Lobby));
    // The connection manager asks for the room: join only, without the local look.
    f.Bus().Fire(core::JoinVsFriendRoomSignal{});
    EXPECT_EQ(f.rooms->joined, std::vector<std::string>{"private-room-424242"});
    EXPECT_TRUE(f.rooms->calls.empty());
    // The flag plays the part of the server letting the player in. The accept is waiting for it,
    // and the private search scene opens only afterwards.
    f.occupancy->in_room = true;
    f.Frames(8);
    EXPECT_TRUE(f.Active(SceneNames::PrivateFindOpponent));
    EXPECT_TRUE(f.Active(SceneNames::Lobby_Background));
    EXPECT_TRUE(f.contexts->IsActive(ExecutionContext::Game));
    EXPECT_FALSE(f.contexts->IsActive(ExecutionContext::Lobby));
    // In a room, a second join request sends nothing.
    f.Bus().Fire(core::JoinVsFriendRoomSignal{});
    EXPECT_EQ(f.rooms->joined.size(), 1u);
  }
}

TEST(AcceptInvitation, AShortBalanceDeclinesWithTheRoomNameThroughThePopup) {
  PrivateGameFixture f;
  // 10 coins against a stake of 100 end the chain at the funds check, before a join task is
  // started.
  f.player->SetCoinsBalance(10);
  f.model->bet.Set(100);
  f.model->room_id = "private-room-123456";
  f.LoadInvitationPopup();  // its container hears the decline
  f.shared->Resolve<AcceptChain>()->Run();
  f.Frames();
  ASSERT_EQ(f.messaging->sent.size(), 1u);
  const auto& sent = f.messaging->sent[0];
  // The decline goes out as an operation with code 138 and not as a room event, with the room name
  // under byte key 0. The two pointer checks below stop the test before the name is read through a
  // null.
  EXPECT_FALSE(sent.is_event);
  EXPECT_EQ(sent.code, 138);
  const ostrin::Value* room = sent.content.Find(ostrin::Value::Byte(0));
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->AsString(), nullptr);
  EXPECT_EQ(std::string(*room->AsString()), "private-room-123456");
  EXPECT_EQ(f.tasks->Count("JoinRoomByInvitation"), 0);
}

TEST(GameInvitationInfo, TheModeIsNamedAndTheFinalScoreGiven) {
  EXPECT_EQ(InvitationGameInfo("block", 31), "Block, up to 31 points");
}

TEST(GameInvitationPopup, APushShowsItsSenderAndALinkNamesTheRoom) {
  PrivateGameFixture f;
  f.LoadInvitationPopup();
  f.Push(7, false);
  EXPECT_EQ(f.invitation_view->username, "Ana");
  // No popup scene is active here, so the link replaces the push at once, unlike an invitation
  // that arrives while another is shown. It has no sender, so the view gets a fixed text in place
  // of the empty name.
  f.Link("314159");
  EXPECT_EQ(f.invitation_view->username, "A friend's room by link");
}

// --- the private search ---

TEST(PrivateSlots, StatusAndIdentityFollowTheSeatAndItsReservation) {
  struct Case {
    SlotState slot;
    ConnectionState player;
    PrivateSlotStatus status;
    bool shows;
  };
  // A connected player counts as joined whether or not the seat is reserved. Otherwise a
  // reservation or a lost connection reads as invited and the player stays visible. Only an open
  // seat whose player has left is empty and hides the identity.
  for (const Case& c :
       {Case{SlotState::Opened, ConnectionState::Connected, PrivateSlotStatus::Joined, true},
        Case{SlotState::Reserved, ConnectionState::Connected, PrivateSlotStatus::Joined, true},
        Case{SlotState::Reserved, ConnectionState::LeftRoom, PrivateSlotStatus::Invited, true},
        Case{SlotState::Opened, ConnectionState::LostConnection, PrivateSlotStatus::Invited, true},
        Case{SlotState::Opened, ConnectionState::LeftRoom, PrivateSlotStatus::Empty, false}}) {
    EXPECT_EQ(PrivateSlotStatusOf(c.slot, c.player), c.status);
    EXPECT_EQ(SlotShowsPlayer(c.slot, c.player), c.shows);
  }
}

TEST(PrivateSlots, TheInvitedSeatIsTheLocalActorPlusTheSlotModuloThePlayers) {
  // The sum wraps at the player count, so the result lies between 0 and one less than that count:
  // (1 + 2) % 4 = 3, (4 + 0) % 4 = 0 and (3 + 2) % 4 = 1.
  EXPECT_EQ(InviteSeat(1, 2, 4), 3);
  EXPECT_EQ(InviteSeat(4, 0, 4), 0);
  EXPECT_EQ(InviteSeat(2, 0, 2), 0);
  EXPECT_EQ(InviteSeat(3, 2, 4), 1);
}

TEST(PrivateSlots, OnlyReservedOrConnectedOpponentsAreLeftOutOfTheInvitePopup) {
  game::Players players;
  players.SetPlayerCount(4);
  game::RoomData room;
  for (int i = 0; i < 3; ++i) players.Seat(i).SetGlobalId(100 + i);
  players.Seat(0).SetConnectionState(ConnectionState::Connected);
  // This player's slot would read as invited by status, yet the id 101 stays out of the exclusion
  // list, so the friend can be invited again.
  players.Seat(1).SetConnectionState(ConnectionState::LostConnection);  // not reserved
  players.Seat(2).SetConnectionState(ConnectionState::LeftRoom);
  // The reservation alone excludes the third opponent, who has already left the room. The list
  // follows the order of the seats, giving 100 and then 102.
  room.OtherPlayerSlots()[2]->SetState(SlotState::Reserved);
  EXPECT_EQ(ExcludedFromInvitation(players, room), (std::vector<int>{100, 102}));
}

// Adds the private search as one more child of `shared`, with its own players and room. The search
// scene is not loaded; its container is installed directly.
struct PrivateSearchFixture : PrivateGameFixture {
  // One object plays the whole screen, the local seat and the opponents' seats, returning itself
  // for any index. It keeps the delegate and ignores the rest, as these tests look at what is sent
  // and not at what is drawn.
  struct NullView final : views::ISearchOpponentsPrivateView,
                          views::ILocalPlayerSeatView,
                          views::IPrivateOpponentView {
    void SetDelegate(views::ISearchOpponentsPrivateViewDelegate* d) override { delegate = d; }
    views::ILocalPlayerSeatView& LocalPlayer() override { return *this; }
    views::IPrivateOpponentView& Opponent(int) override { return *this; }
    void SetBackButtonVisible(bool) override {}
    void SetCurrency(core::RewardType) override {}
    void SetupBet(std::int64_t, std::int64_t) override {}
    void SetupTwoPlayersSearching() override {}
    void SetupFourPlayersSearching() override {}
    void StartInitialAnimation() override {}
    void StartFinalAnimation() override {}
    void SetStatus(PrivateSlotStatus) override {}
    void SetAvatar(const std::string&) override {}
    void SetName(const std::string&) override {}
    void SetLevel(const std::string&) override {}
    void SetAvatarFrame(const std::string&) override {}
    views::ISearchOpponentsPrivateViewDelegate* delegate = nullptr;
  };
  PrivateSearchFixture() {
    // Four players with the local one as actor 2 fix the seat arithmetic in the tests: slot 0
    // leads to seat 2 and slot 2 to seat 0.
    players->SetPlayerCount(4);
    players->Local().SetID(2);
    search = shared->CreateChild();
    // The plain and the reactive interface are bound to the same object, so a change made through
    // one is seen through the other.
    search->BindInstance<game::IPlayers>(players);
    search->BindInstance<game::IPlayersReactive>(players);
    search->BindInstance<game::IRoomData>(room);
    search->BindInstance<game::IRoomDataReactive>(room);
    search->Bind<core::INetworkEventsHub, testing::FakeEventsHub>().FromInstance(events_hub);
    search->Bind<core::ITaskTracker, core::TaskTracker>().FromInstance(task_tracker);
    PrivateFindOpponentInstaller(view).InstallBindings(*search);
    search->Start();
    contexts->ActivateContext(ExecutionContext::GameSearch);
  }
  // Runs before the base destructor, so the search's container is disposed while its parent
  // `shared` still exists.
  ~PrivateSearchFixture() { search->Dispose(); }
  void Activate() {
    // Only the signal is fired, which is what the search reacts to, so a test can repeat the
    // activation without loading a scene.
    bus->Fire(core::SceneActivatedSignal(std::string(SceneNames::PrivateFindOpponent)));
  }
  // The seats named in room event 137, in order, with the friends' ids.
  std::vector<std::pair<int, int>> Invitations() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : messaging->sent) {
      // Operations such as a decline are recorded in the same list, so both the event flag and the
      // code are checked.
      if (!s.is_event || s.code != 137) continue;
      // Byte key 0 holds the friend's id and key 1 the seat, so the pair {55, 0} means friend 55
      // for seat 0.
      out.emplace_back(*s.content.Find(ostrin::Value::Byte(0))->AsInt(),
                       *s.content.Find(ostrin::Value::Byte(1))->AsInt());
    }
    return out;
  }
  std::shared_ptr<game::Players> players = std::make_shared<game::Players>();
  std::shared_ptr<game::RoomData> room = std::make_shared<game::RoomData>();
  std::shared_ptr<NullView> view = std::make_shared<NullView>();
  std::shared_ptr<testing::FakeEventsHub> events_hub = std::make_shared<testing::FakeEventsHub>();
  std::shared_ptr<core::TaskTracker> task_tracker = std::make_shared<core::TaskTracker>();
  std::unique_ptr<engine::Container> search;
};

TEST(PrivateSearch, TheLastPressedSlotDecidesTheSeatOfThePickedFriend) {
  PrivateSearchFixture f;
  f.Activate();
  std::vector<core::ShowInviteFriendPopupSignal> popups;
  f.Record(popups);
  f.view->delegate->OnInvite(0);
  // Both presses open the popup, but the second replaces the remembered slot. Had the first one
  // counted, the friend would be sent to seat (2 + 0) % 4 = 2.
  f.view->delegate->OnInvite(2);
  EXPECT_EQ(popups.size(), 2u);
  core::InviteFriendSignal pick;
  pick.player_id = 55;
  f.bus->Fire(pick);
  EXPECT_EQ(f.Invitations(), (std::vector<std::pair<int, int>>{{55, 0}}));  // (2 + 2) % 4
}

TEST(PrivateSearch, AChallengeIsSentOnceAtActivationAndThePregamesBackDropsIt) {
  PrivateSearchFixture f;
  core::ChallengeFriendSignal challenge;
  challenge.player_id = 31;
  // Without a delegate no slot can be pressed, so the invitations below come from the challenge
  // alone.
  f.view->delegate = nullptr;
  f.bus->Fire(core::ChallengeFriendSignal(challenge));
  f.Activate();
  // The first activation uses up the challenge, so the second sends nothing. With no slot pressed
  // the seat is that of slot 0, (2 + 0) % 4 = 2.
  f.Activate();
  EXPECT_EQ(f.Invitations(), (std::vector<std::pair<int, int>>{{31, 2}}));

  f.bus->Fire(core::ChallengeFriendSignal(challenge));
  // The cancel arrives before the activation and discards the new challenge, so the count stays at
  // the one invitation sent earlier.
  f.bus->Fire(core::CancelChallengeFriendSignal{});
  f.Activate();
  EXPECT_EQ(f.Invitations().size(), 1u);
}

}  // namespace
}  // namespace matchmaking
