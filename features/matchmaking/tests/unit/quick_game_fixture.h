/*
 * Stands up a project container headless, replaces the network, advert and room-code services with
 * recording fakes, and lets a test play the server and the user. The constructor binds the fakes,
 * starts the project and subscribes the recorders; LoadPregame then builds the pregame scene as a
 * child container over the fake views. After that a test calls Activate, feeds replies through the
 * Deliver methods or calls a view's delegate, and reads the outcome from the fakes' fields and the
 * recorded signals. Teardown runs the other way: recorders, scene, project, harness.
 */
#pragma once
// The project harness (the real project installer over a headless scene engine) with the shared
// pregame models, fakes for the real-time client, the connection manager, the room calls and the
// advert, and the pregame scene's container built by QuickGameInstaller over fake views. The
// virtual clock drives every frame.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/adverts/rewarded_advert.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/bar_signals.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_names.h"
#include "core/settings/frame_rate_settings.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/testing/project_harness.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_view.h"
#include "matchmaking/installers/quick_game_installer.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/protocol/room_request.h"
#include "ostrin/operation_response.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/realtime_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_connection_tasks.h"
#include "wire/testing/fake_network_state.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace matchmaking::testing {

using core::testing_support::FakeNetworkState;
using core::testing_support::FakeRealtimeMessaging;
using core::testing_support::RecordingConnectionTasks;

// Accepts each request by returning true and completes nothing: no room exists afterwards. A test
// that needs the outcome of a request has to raise it itself.
class FakeRoomRequests final : public protocol::IRoomRequests {
 public:
  struct Call {
    // True for CreateRoom, false for JoinRandomRoom. Both share one list, so their relative order
    // can be checked; a random join has no room name and leaves the name empty.
    bool create;
    std::string name;
    ostrin::RoomOptions options;
  };
  std::vector<Call> calls;
  int look_cleared = 0;
  void ClearLocalPlayerLook() override { ++look_cleared; }
  bool CreateRoom(const std::string& name, const ostrin::RoomOptions& options) override {
    calls.push_back({true, name, options});
    return true;
  }
  bool JoinRandomRoom(const ostrin::RoomOptions& options) override {
    calls.push_back({false, {}, options});
    return true;
  }
  bool JoinRoom(const std::string& room_name) override {
    joined.push_back(room_name);
    return true;
  }
  // Joins by name are kept apart from the create and random-join calls, so the order between the
  // two lists is not recorded.
  std::vector<std::string> joined;
  void SetLocalPlayerProperties(const ostrin::OstrinHashtable& properties) override {
    player_properties.push_back(properties);
  }
  // One entry for each SetLocalPlayerProperties call, not a merged table: the last entry holds
  // just what the last call sent.
  std::vector<ostrin::OstrinHashtable> player_properties;
};

// An advert whose end the test decides.
class FakeRewardedAd final : public core::IShowRewardedAd {
 public:
  std::vector<std::string> placements;
  // Empty until an advert is first requested. Complete it from the test to let the awaiting caller
  // go on. A new request replaces the source, so finish one advert before starting the next.
  std::optional<engine::TaskCompletionSource<core::AdStatus>> pending;
  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(placement);
    // The source has to exist before the co_await below asks it for a task, and a fresh one is
    // made per run because a completion source delivers one result.
    pending.emplace();
    co_return co_await pending->Task();
  }
};

class FakeRoomCode final : public IRoomCodeRandom {
 public:
  // Next returns this without advancing it, so repeated draws give the same code, 42, until the
  // test assigns another value.
  int next = 42;
  int Next() override { return next; }
};

using core::testing_support::NullSceneView;

// Every call in order, as text.
struct FakeCard final : views::IBetCardView {
  // The setters overwrite these fields, so a test sees the card's latest state but neither how
  // often nor in what order it was set.
  bool active = false;
  views::BetCardViewData data;
  views::BetCardEntry entry = views::BetCardEntry::Fee;
  bool ad_button = false;
  std::string counter;
  views::RequestButtonState play = views::RequestButtonState::Idle;
  views::RequestButtonState watch_ad = views::RequestButtonState::Idle;

  void SetActive(bool value) override { active = value; }
  void Show(const views::BetCardViewData& value) override { data = value; }
  void SetEntry(views::BetCardEntry value) override { entry = value; }
  void SetEnterForAdButtonActive(bool value) override { ad_button = value; }
  void SetAdCounterText(const std::string& text) override { counter = text; }
  void SetPlayButtonState(views::RequestButtonState state) override { play = state; }
  void SetWatchAdButtonState(views::RequestButtonState state) override { watch_ad = state; }
};

struct FakeBetItemsView final : views::IBetItemsView {
  // Not owned. It is null until the code under test calls SetDelegate, and a test calls through it
  // to act as the user.
  views::IBetItemsViewDelegate* delegate = nullptr;
  // Cards are held by pointer because AddCard hands out references that callers may keep: growing
  // the vector moves the pointers, while the cards stay where they are.
  std::vector<std::unique_ptr<FakeCard>> cards;
  bool active = true;
  void SetDelegate(views::IBetItemsViewDelegate* value) override { delegate = value; }
  views::IBetCardView& AddCard() override {
    cards.push_back(std::make_unique<FakeCard>());
    return *cards.back();
  }
  void SetActive(bool value) override { active = value; }
};

// Keeps the latest value of each setting, like the cards, and fires nothing by itself: taps are
// made by calling the delegate.
struct FakeQuickGameView final : views::IQuickGameView {
  views::IQuickGameViewDelegate* delegate = nullptr;
  // A tile that is absent was never set, which differs from one set to false. Reading with
  // operator[] would insert false and hide that difference, so use find or at.
  std::map<views::GameModeTile, bool> modes;
  std::string kozel_text;
  bool kozel_panel = false;
  // Starts at -1 so that a test can tell a choice of 0 from no SetKozelChoice call at all.
  int kozel_choice = -1;
  bool kozel_settings_visible = false;
  bool kozel_catcher = false;
  // Stays empty until the options are first set, so a test can check that they were sent at all
  // before looking at the values.
  std::optional<views::PlayersCountViewData> players;
  bool play_vs_friends_visible = false;
  views::RequestButtonState play_vs_friends = views::RequestButtonState::Idle;
  bool interactive = true;
  std::vector<views::FinalScoreOptionViewData> options;
  bool list_shown = false;
  std::string header;
  views::QuickGameTextsViewData texts;

  void SetDelegate(views::IQuickGameViewDelegate* value) override { delegate = value; }
  void SetTexts(const views::QuickGameTextsViewData& value) override { texts = value; }
  void SetModeActive(views::GameModeTile tile, bool active) override { modes[tile] = active; }
  void SetKozelTileText(const std::string& text) override { kozel_text = text; }
  // The unnamed second flag is dropped, so a test cannot tell from this fake which value was
  // passed.
  void ShowKozelPanel(bool show, bool) override { kozel_panel = show; }
  void SetKozelChoice(int choice) override { kozel_choice = choice; }
  void SetKozelSettingsButtonVisible(bool visible) override { kozel_settings_visible = visible; }
  void SetKozelTouchCatcherActive(bool active) override { kozel_catcher = active; }
  void SetPlayersCountOptions(const views::PlayersCountViewData& data) override { players = data; }
  void SetPlayVsFriendsVisible(bool visible) override { play_vs_friends_visible = visible; }
  void SetPlayVsFriendsState(views::RequestButtonState state) override { play_vs_friends = state; }
  void SetSetupInteractive(bool value) override { interactive = value; }
  void SetFinalScoreOptions(const std::vector<views::FinalScoreOptionViewData>& value) override {
    options = value;
  }
  // The list opens only if options were set before this call: with none, list_shown stays false.
  // Options that arrive later do not open it, and replacing them with an empty set does not close
  // it.
  void ShowFinalScoreList() override { list_shown = !options.empty(); }
  void HideFinalScoreList() override { list_shown = false; }
  void SetFinalScoreHeader(const std::string& text) override { header = text; }
};

// The game-start events the search screens listen for; the test delivers them.
struct FakeEventsHub final : core::INetworkEventsHub {
  // Each listener sits in its own shared slot, so that its subscription can empty the slot later
  // without touching the vector or the positions of the others.
  std::vector<std::shared_ptr<std::function<void()>>> game_start;
  void SetEventListener(const core::ResponseKey&, core::EventHandler) override {}
  void RemoveEventListener(const core::ResponseKey&, const core::EventHandler&) override {}
  engine::Disposable Subscribe(const core::ResponseKey& key,
                               std::function<void()> listener) override {
    // A wrong key fails the test but does not stop it: the listener is stored all the same and
    // would be called by DeliverGameStart.
    EXPECT_EQ(key, core::ResponseKey::GameStart());
    auto slot = std::make_shared<std::function<void()>>(std::move(listener));
    game_start.push_back(slot);
    // Disposal empties the slot and leaves it in the list. The captured shared pointer keeps the
    // slot alive even if the hub is gone by then.
    return engine::Disposable([slot] { *slot = nullptr; });
  }
  void DeliverGameStart() {
    // Iterates over a copy because a listener may subscribe while it runs, and the push_back could
    // reallocate the vector under the loop. Such a newcomer waits for the next delivery. The copy
    // shares the slots, so a listener dropped earlier in the same delivery is found empty and
    // skipped.
    const auto listeners = game_start;
    for (auto& l : listeners) {
      if (*l) (*l)();
    }
  }
  // Counts filled slots rather than the vector's size, since disposed ones remain: after
  // subscribe, dispose and subscribe again there are two slots and the result is 1.
  int Listening() const {
    return static_cast<int>(std::count_if(game_start.begin(), game_start.end(),
                                          [](const auto& l) { return static_cast<bool>(*l); }));
  }
};

// A settings text of two modes' final scores and three stakes.
inline const char* kSettingsJson = R"({
  "final_score": {"draw": [51, 101, 151], "muggins": [61, 121], "block": [31],
                  "kozel": [5, 10], "pair_kozel": [7, 12]},
  "bets": [100, 500, 1000], "bets_for_ads": [100], "bets_vs_friends": [50, 250],
  "currency": 0, "vs_friends_currency": 1,
  "rewards": [[{"RewardType": 0, "Name": "coins", "Value": 75},
               {"RewardType": 5, "Name": "card", "Value": 3},
               {"RewardType": 2, "Name": "xp", "Value": 11}],
              [{"RewardType": 0, "Name": "coins", "Value": 5}], []],
  "titles": ["beginner", "amateur", "pro"], "logo": ["logo_0", "gold", "logo_0"]})";

// Base of the matchmaking tests. Derived fixtures may add child containers of their own, but have
// to dispose of them in their own destructor, before this one disposes of the project.
struct QuickGameFixture : core::testing_support::ProjectHarness {
  QuickGameFixture()
      : ProjectHarness("quick_game", core::testing_support::FakeSystemInfo("English", "en")) {
    // Goes in before StartProject, so the fake is already registered when the project is built and
    // starts listening for responses.
    services.Bind<core::IRealtimeMessaging, FakeRealtimeMessaging>().FromInstance(messaging);

    // These two scenes get an empty root view in place of their registered description, so that a
    // test which leads to them needs none of their real content.
    for (auto name : {core::SceneNames::Game, core::SceneNames::FindOpponent}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) { return std::make_unique<NullSceneView>(); };
      registry.Replace(std::string(name), std::move(description));
    }

    // The fakes bound here already exist: the default member initialisers run before the
    // constructor's body.
    StartProject(core::InstallMessagingBindings, [this](engine::Container& c) {
      c.DeclareSignal<core::StartCreatingRoomSignal>();
      c.DeclareSignal<core::CreateOrJoinRandomRoomSignal>();
      c.DeclareSignal<core::JoinedRoomSignal>();
      c.DeclareSignal<core::FailedNetworkTaskSignal>();
      c.Bind<core::connection::IConnectionTasks, RecordingConnectionTasks>().FromInstance(tasks);
      c.Bind<core::connection::INetworkStateAdapter, FakeNetworkState>().FromInstance(
          network_state);
      c.Bind<protocol::IRoomRequests, FakeRoomRequests>().FromInstance(rooms);
      c.Bind<core::IShowRewardedAd, FakeRewardedAd>().FromInstance(advert);
      c.Bind<IRoomCodeRandom, FakeRoomCode>().FromInstance(room_code);
      BindPregameSharedModels(c);
    });
    project->Resolve<core::IResponseCache>();  // listening from the start, as at sign-in
    pregame = project->Resolve<QuickGamePregame>();
    game = project->Resolve<core::GameCreation>();
    player = project->Resolve<core::IPlayerGlobalData>();
    contexts = project->Resolve<core::IContextManger>();
    // Recording begins after the project has started, so signals fired during startup are not in
    // these lists.
    Record<core::SystemMessageConfigurationSignal>(messages);
    Record<core::StartCreatingRoomSignal>(room_starts);
    Record<core::BottomBarPlaySignal>(plays);
  }

  ~QuickGameFixture() {
    // Ends the subscriptions first, so that signals fired while the scene and project go down are
    // not recorded.
    recorders.Clear();
    // The scene's container is a child of the project's, so it has to go while its parent is still
    // alive.
    scene.reset();
    // The project's scene manager refers to the scene engine: dispose it first.
    project->Dispose();
    Shutdown();
  }

  template <class T>
  void Record(std::vector<T>& into) {
    // The handler keeps a reference to the list, so the list must outlive the subscription. A list
    // that belongs to a derived fixture dies before this class's destructor runs, so that fixture
    // has to clear the recorders itself.
    recorders.Add(bus->Subscribe<T>([&into](T& signal) { into.push_back(signal); }));
  }

  // The pregame scene's container, started; the pregame context active.
  void LoadPregame(QuickGameTimings timings = {}) {
    scene = project->CreateChild();
    QuickGameInstaller(view, bet_view, timings).InstallBindings(*scene);
    scene->Start();
    contexts->ActivateContext(core::ExecutionContext::QuickGamePregame);
  }
  // Announces a scene by signal alone and loads nothing. The default name is the pregame scene;
  // pass another to check how the code reacts to a different one.
  void Activate(std::string name = std::string(core::SceneNames::QuickGamePregame)) {
    bus->Fire(core::SceneActivatedSignal(std::move(name)));
  }
  // Hands the settings over as a server reply would: response code 145, with the whole JSON text
  // under byte key 1. Call it again to simulate changed settings.
  void DeliverSettings(const std::string& text) {
    ostrin::OstrinHashtable reply;
    reply.Add(ostrin::Value::Byte(1), ostrin::Value(text));
    messaging->DeliverResponse(145, std::move(reply));
  }
  // Response code 65 carries three values under byte keys 0, 1 and 2: the cooldown, the not-ready
  // flag and the available flag. The key type matters as well as the number, so keep them bytes.
  void DeliverPlayForAd(int cooldown, bool not_ready, bool available) {
    ostrin::OstrinHashtable reply;
    reply.Add(ostrin::Value::Byte(0), ostrin::Value::Int(cooldown));
    reply.Add(ostrin::Value::Byte(1), ostrin::Value::Bool(not_ready));
    reply.Add(ostrin::Value::Byte(2), ostrin::Value::Bool(available));
    messaging->DeliverResponse(65, std::move(reply));
  }
  // Signals of the scene's own container, as opposed to the project-wide bus. Valid only after
  // LoadPregame, since there is no scene before it.
  engine::SignalBus& SceneBus() { return scene->Signals(); }

  // The fakes are shared between the container and the fixture, so a test reads the very objects
  // that the code under test has called.
  std::shared_ptr<FakeRealtimeMessaging> messaging = std::make_shared<FakeRealtimeMessaging>();
  std::shared_ptr<RecordingConnectionTasks> tasks = std::make_shared<RecordingConnectionTasks>();
  std::shared_ptr<FakeNetworkState> network_state = std::make_shared<FakeNetworkState>();
  std::shared_ptr<FakeRoomRequests> rooms = std::make_shared<FakeRoomRequests>();
  std::shared_ptr<FakeRewardedAd> advert = std::make_shared<FakeRewardedAd>();
  std::shared_ptr<FakeRoomCode> room_code = std::make_shared<FakeRoomCode>();
  std::shared_ptr<FakeQuickGameView> view = std::make_shared<FakeQuickGameView>();
  std::shared_ptr<FakeBetItemsView> bet_view = std::make_shared<FakeBetItemsView>();
  // Null until LoadPregame. Tests that build a different scene leave it so, and the reset in the
  // destructor then does nothing.
  std::unique_ptr<engine::Container> scene;
  std::shared_ptr<QuickGamePregame> pregame;
  std::shared_ptr<core::GameCreation> game;
  std::shared_ptr<core::IPlayerGlobalData> player;
  std::shared_ptr<core::IContextManger> contexts;
  std::vector<core::SystemMessageConfigurationSignal> messages;
  std::vector<core::StartCreatingRoomSignal> room_starts;
  std::vector<core::BottomBarPlaySignal> plays;
  // Declared after the lists above so that it is destroyed before them, as members go in reverse
  // order.
  engine::CompositeDisposable recorders;
};

}  // namespace matchmaking::testing
