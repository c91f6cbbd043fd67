/*
 * Starts a project with fakes bound for the network, social and pregame interfaces, subscribes to
 * the signals of interest and registers the scenes by name. A test pushes a reply with Reply,
 * loads the scene with ShowFriends and then looks at the model, the sender or the journal. Bus
 * subscriptions and scene activities share that one journal, so its order is the order in which
 * things happened across both.
 */
#pragma once
// The project over the friends model, a response cache the test fills and a sender that
// records, with the friends scene and its two popups loaded through the real installers, and
// stand-in scenes for the ones a challenge loads. Frame loop only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"
#include "core/testing/project_harness.h"
#include "core/testing/scene_flow_fixture.h"
#include "friends/api/friends_data.h"
#include "friends/installers/friends_installers.h"
#include "friends_fixture.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace friends::testing {

using core::testing_support::FakeResponseCache;
using core::testing_support::FakeView;
using core::testing_support::TestActivity;

// Only counts the requests. It fires no GotUserFriendsSignal, so a test that needs the answer has
// to fire it.
class FakeSocial final : public IUserFriendsSource {
 public:
  void GetUserFriends() override { ++asked; }
  int asked = 0;
};

// Keeps the last values set; false and 0 are also what an untouched fake shows.
class FakePregame final : public IChallengePregame {
 public:
  void SetVsFriends(bool value) override { vs_friends = value; }
  void SetPlayersCount(int count) override { players = count; }
  bool vs_friends = false;
  int players = 0;
};

struct FriendsSceneFixture : core::testing_support::ProjectHarness {
  FriendsSceneFixture() : ProjectHarness("friends_scene_test") {
    // Copies of the shared pointers are captured, so the installer does not depend on the fixture
    // for them.
    auto messaging = [cache = cache, sender = sender](engine::Container& c) {
      // One object stands behind both interfaces, so code that takes either of them works with the
      // same fake the test fills.
      c.Bind<core::IResponseCache, FakeResponseCache>().FromInstance(cache);
      c.Bind<core::INetworkEventsHub, FakeResponseCache>().FromInstance(cache);
      c.Bind<core::ISender, RecordingSender>().FromInstance(sender);
    };
    StartProject(messaging, [this](engine::Container& c) {
      FriendsModelsInstaller().InstallBindings(c);
      c.DeclareSignal<core::GotUserFriendsSignal>();
      c.Bind<IUserFriendsSource, FakeSocial>().FromInstance(social);
      c.Bind<IChallengePregame, FakePregame>().FromInstance(pregame);
    });
    // The subscriptions are made before a scene is loaded, so the first activation is journaled
    // too.
    Watch<core::SceneActivatedSignal>("activated");
    Watch<core::SceneDeactivatedSignal>("deactivated");
    watches.Add(bus->Subscribe<core::SetTopBarSignal>([this](core::SetTopBarSignal& s) {
      journal.push_back("top bar " + std::to_string(static_cast<int>(s.bar_type)));
    }));
    // A challenge to person 7 with the default entry name is journaled as "challenge 7 name".
    watches.Add(bus->Subscribe<core::ChallengeFriendSignal>([this](core::ChallengeFriendSignal& s) {
      journal.push_back("challenge " + std::to_string(s.player_id) + " " + s.username);
    }));
    Controller();
    AddScene(std::string(core::SceneNames::Friends), [](engine::Container& c) {
      FriendsInstaller({.scene_wait = engine::Seconds(2)}).InstallBindings(c);
    });
    AddScene(std::string(core::SceneNames::Popup_EditFriendsList),
             [](engine::Container& c) { FriendsEditPopupInstaller().InstallBindings(c); });
    // No installer is passed, so these scenes have just a fake view and a test activity, enough to
    // be loaded and activated.
    for (auto name : {core::SceneNames::Game, core::SceneNames::QuickGamePregame}) {
      AddScene(std::string(name));
    }
  }
  ~FriendsSceneFixture() {
    // Subscriptions go first, so signals fired during the shutdown are not journaled.
    watches.Dispose();
    Shutdown();
  }

  // Registers through Replace, so a test can call this again with a listed name to give that scene
  // another installer or activity mode.
  void AddScene(const std::string& name, std::function<void(engine::Container&)> installer = {},
                TestActivity::Mode mode = TestActivity::Mode::kInstant) {
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) { return std::make_unique<FakeView>(); };
    // The name and mode are captured by value because this runs when the scene is set up, after
    // AddScene has returned. It captures this as well, for the journal that the activity writes
    // to.
    description.installers.push_back([this, name, mode](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity = scene.AddBehaviour<TestActivity>(mode, name, &journal);
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
    });
    // Added second, after the setup that supplies the view and the activity.
    if (installer) description.installers.push_back(std::move(installer));
    registry.Replace(name, std::move(description));
  }
  template <class T>
  void Watch(std::string what) {
    // Works for signals that have SceneName(); the entry is the given word, a space and that name.
    watches.Add(bus->Subscribe<T>(
        [this, what](T& signal) { journal.push_back(what + " " + signal.SceneName()); }));
  }

  void ShowFriends() {
    Controller().LoadAndActivate(core::SceneNames::Friends);
    // Gives the load five frames to proceed; a test that wants to look at it midway has to call
    // the controller itself.
    clock.Frames(5);
  }
  void Reply(const std::vector<Entry>& friends, const std::vector<Entry>& requests) {
    // The qualified testing::Reply is needed, since the plain name would find this method.
    cache->Push(core::ResponseKey::ImportFriends(),
                std::make_shared<ostrin::OstrinHashtable>(testing::Reply(friends, requests)));
  }
  // Matches a whole entry exactly and says nothing about order or repeats; for those, compare the
  // journal itself.
  bool Has(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }

  core::SceneTransitionController& Controller() {
    return *project->Resolve<core::SceneTransitionController>();
  }
  std::shared_ptr<FriendsData> Data() { return project->Resolve<FriendsData>(); }

  // The fixture keeps its own pointers to the fakes, so a test can fill and inspect them without
  // the container.
  std::shared_ptr<FakeResponseCache> cache = std::make_shared<FakeResponseCache>();
  std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
  std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
  std::shared_ptr<FakePregame> pregame = std::make_shared<FakePregame>();
  std::vector<std::string> journal;
  engine::CompositeDisposable watches;
};

}  // namespace friends::testing
