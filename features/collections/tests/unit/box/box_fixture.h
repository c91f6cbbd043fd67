/*
 * Builds collection replies in their wire shape and runs the box and bone sets scenes on fakes and
 * a virtual clock. The spec structs turn plain fields into byte-keyed tables, CollectionsReply
 * wraps them, and Deliver hands the result to the fake messaging as if it had arrived. The
 * presenters bound in each scene's container write to the recording views, and tests read the
 * outcome from those views' fields. The views and fakes belong to the fixture and are bound as
 * instances, so what they recorded outlasts a scene. A scene has to be loaded before its container
 * pointer can be used.
 */
#pragma once
// The project harness with a recording real-time client, a hand-completed asset system and the
// shared rules model; the scenes "Collection Box" and "Collection Main" built by their
// installers over recording views (with their presenters), and null scenes for "Collection"
// and "Rules_Popup". Collection data replies (49) are written as the server writes them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collections/bone_sets/bone_sets_installer.h"
#include "collections/bone_sets/bone_sets_presenter.h"
#include "collections/box/box_installer.h"
#include "collections/box/box_presenter.h"
#include "collections/views/bone_sets/bone_sets_view.h"
#include "collections/views/box/collection_box_view.h"
#include "core/feature_signals/effect_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/testing/project_harness.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"
#include "kit/testing/fake_asset_system.h"
#include "ostrin/value.h"
#include "table/api/rules.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace collections::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

inline Value Table(OstrinHashtable table) {
  return Value(std::make_shared<OstrinHashtable>(std::move(table)));
}
// Keys go in as bytes, so taking one out again needs a byte value too; an int key above 255 would
// wrap round.
inline void Put(OstrinHashtable& table, int key, Value value) {
  table.Add(Value::Byte(static_cast<std::uint8_t>(key)), std::move(value));
}
// The type sits under key 0, the name under 1 and the amount under 2, both for the box's rewards
// and for a set's.
inline Value RewardRecord(int type, const std::string& name, int value) {
  OstrinHashtable r;
  Put(r, 0, Value::Int(type));
  Put(r, 1, Value(name));
  Put(r, 2, Value::Int(value));
  return Table(std::move(r));
}

// Tests fill this by position, as in {"Boxes/box_s4", 1.0, 2}, so the order of the fields matters
// to them.
struct BoxRecordSpec {
  std::string address = "Boxes/box_s4";
  double completion = 0.5;
  int seconds = 3600;
  // Gives the bare table rather than a Value, so that a test can take a key out before wrapping it
  // with Table.
  OstrinHashtable ToTable() const {
    OstrinHashtable box;
    Put(box, 0, Value(address));
    Put(box, 1, Value::Double(completion));
    // One reward of type 0 and one of type 12, so that a single reply shows the view's currency
    // flag both ways.
    Put(box, 2, Value::Array({RewardRecord(0, "coins", 500), RewardRecord(12, "Tiles/marble", 1)}));
    Put(box, 3, Value::Int(seconds));
    return box;
  }
};

// A set of `bones` bones of which `collected` are collected (the first ones); `drop` leaves
// that field out.
struct SetSpec {
  int id = 1;
  int bones = 6;
  int collected = 6;
  bool claimed = false;
  std::string graphics = "Tiles/marble";
  // No field has the key -1, so by default all nine are written; 3 would leave out the collected
  // count.
  int drop = -1;
  Value ToValue() const {
    ostrin::ObjectArray bone_records;
    for (int i = 0; i < bones; ++i) {
      OstrinHashtable bone;
      // With six bones, key 0 runs 0, 1, 2, 3, 0, 1 and key 1 alternates 0 and 1, while key 3
      // counts up from 7 and so tells the bones apart.
      Put(bone, 0, Value::Byte(static_cast<std::uint8_t>(i % 4)));
      Put(bone, 1, Value::Int(i % 2));
      Put(bone, 2, Value::Bool(i < collected));
      Put(bone, 3, Value::Short(static_cast<std::int16_t>(i + 7)));
      bone_records.push_back(Table(std::move(bone)));
    }
    OstrinHashtable set;
    // Each field of the set passes through here, which is what lets `drop` leave out whichever key
    // it names.
    const auto put = [&](int key, Value value) {
      if (key != drop) Put(set, key, std::move(value));
    };
    put(0, Value::Array(std::move(bone_records)));
    put(1, Value("Sets/preview_" + std::to_string(id)));
    put(2, Value(graphics));
    // The count is sent apart from the bones' own flags and is not checked against them: 8
    // collected of 6 bones flags all six and still sends 8.
    put(3, Value::Byte(static_cast<std::uint8_t>(collected)));
    put(4, Value::Array({RewardRecord(1, "tickets", 20)}));
    put(5, Value("bone_sets/set_" + std::to_string(id)));
    put(6, Value::Int(id));
    put(7, Value::Bool(claimed));
    put(8, Value("Piles/pile_" + std::to_string(id)));
    return Table(std::move(set));
  }
};

// An empty optional leaves key 0 out, while a null Value writes the key with nil in it; the box
// treats the two differently. Key 1 is written in either case, as an empty array when there are no
// sets.
inline OstrinHashtable CollectionsReply(std::optional<Value> key0, std::vector<SetSpec> sets = {}) {
  OstrinHashtable reply;
  if (key0) Put(reply, 0, *key0);
  ostrin::ObjectArray records;
  for (const auto& set : sets) records.push_back(set.ToValue());
  Put(reply, 1, Value::Array(std::move(records)));
  return reply;
}

// Keeps the last value given to each setter, so it shows the state the screen ended in and not how
// many calls led there.
class RecordingBoxView final : public views::ICollectionBoxView {
 public:
  void SetDelegate(views::ICollectionBoxViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::CollectionBoxTexts& t) override { texts = t; }
  void SetBoxAddress(const std::string& a) override { address = a; }
  void SetProgress(float f, const std::string& text) override {
    fraction = f;
    progress_text = text;
  }
  void SetTimerText(const std::string& text) override { timer = text; }
  void SetBoxEnabled(bool e) override { enabled = e; }
  void SetRewards(const std::vector<views::BoxRewardViewData>& r) override { rewards = r; }

  views::ICollectionBoxViewDelegate* delegate = nullptr;
  views::CollectionBoxTexts texts;
  std::string address;
  // No completion gives -1, so a test can tell that the progress was never set.
  float fraction = -1;
  std::string progress_text;
  std::string timer;
  // Empty until the first SetBoxEnabled, which keeps "never told" apart from "told to disable".
  std::optional<bool> enabled;
  std::vector<views::BoxRewardViewData> rewards;
};

// Scrolls are kept as a list in call order; the other calls overwrite what was there. Hiding the
// claim bar leaves its pile sprite as it was.
class RecordingBoneSetsView final : public views::IBoneSetsView {
 public:
  void SetDelegate(views::IBoneSetsViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::BoneSetsTexts&) override {}
  void SetSets(const std::vector<views::BoneSetItemViewData>& s) override { sets = s; }
  void UpdateSet(int index, const views::BoneSetItemViewData& s) override {
    if (index < static_cast<int>(sets.size())) sets[static_cast<std::size_t>(index)] = s;
  }
  void ScrollToSet(int index) override { scrolled_to.push_back(index); }
  void ShowBones(const std::vector<views::BoneTileViewData>& b, int r) override {
    bones = b;
    rows = r;
  }
  void HideGrid() override { grid_shown = false; }
  void FadeInGrid() override { grid_shown = true; }
  void SetRewards(const std::vector<views::BoxRewardViewData>& r) override { rewards = r; }
  void ShowClaimBar(const std::string& sprite) override {
    bar_shown = true;
    pile = sprite;
  }
  void HideClaimBar() override { bar_shown = false; }
  // Answers from the flag that the show and hide calls set, so a presenter asking the view gets
  // back what it last told it.
  bool IsClaimBarShown() const override { return bar_shown; }

  views::IBoneSetsViewDelegate* delegate = nullptr;
  std::vector<views::BoneSetItemViewData> sets;
  std::vector<int> scrolled_to;
  std::vector<views::BoneTileViewData> bones;
  int rows = 0;
  bool grid_shown = false;
  std::vector<views::BoxRewardViewData> rewards;
  bool bar_shown = false;
  std::string pile;
};

// The fakes and scene descriptions are registered before StartProject, and whatever needs the
// project container is resolved after it.
struct BoxFixture : core::testing_support::ProjectHarness {
  BoxFixture() : ProjectHarness("collection_box") {
    using core::SceneNames;
    services.Bind<core::IRealtimeMessaging, core::testing_support::FakeRealtimeMessaging>()
        .FromInstance(messaging);
    services.Bind<kit::IRemoteAssetSystem>().FromInstance(assets);
    // All four scenes get a root view and an activity, so they can load and be asked about; the
    // feature's bindings go into the first two alone.
    for (auto name : {SceneNames::CollectionBox, SceneNames::CollectionBoxContent,
                      SceneNames::Collection, SceneNames::Popup_Rules}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) {
        return std::make_unique<core::testing_support::NullSceneView>();
      };
      // The name is captured by value because the installer runs at a later load, when the loop
      // variable is gone. The captured fixture has to outlive the scenes.
      description.installers.push_back([this, name](engine::Container& container) {
        auto& scene = *container.Resolve<engine::Scene>();
        auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
            core::testing_support::TestActivity::Mode::kInstant, std::string(name), &journal);
        core::InstallSceneSetup(
            container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
        if (name == SceneNames::CollectionBox) {
          // The feature's own installer runs here, and this callback supplies the view and the
          // presenter that it leaves to its caller.
          CollectionsBoxInstaller([this](engine::Container& c) {
            c.Bind<views::ICollectionBoxView>().FromInstance(box_view);
            c.BindInterfacesAndSelfTo<CollectionBoxPresenter>().AsSingle();
          }).InstallBindings(container);
          // Does not own the container; it is set again at each load of the scene and is null
          // before the first.
          box_scene = &container;
        } else if (name == SceneNames::CollectionBoxContent) {
          BoneSetCollectionInstaller([this](engine::Container& c) {
            c.Bind<views::IBoneSetsView>().FromInstance(sets_view);
            c.BindInterfacesAndSelfTo<BoneSetsPresenter>().AsSingle();
          }).InstallBindings(container);
          main_scene = &container;
        }
      });
      registry.Replace(std::string(name), std::move(description));
    }
    // The rules model is bound in the project and not in a scene, so the type the box sets can
    // still be read whichever scenes are loaded.
    StartProject(core::InstallMessagingBindings, [](engine::Container& c) {
      c.BindInterfacesAndSelfTo<game::Rules, game::IRules, game::IRulesReactive>().AsSingle();
    });
    // The result is dropped: the resolve itself is what counts, as it puts the cache in place
    // before a test delivers a reply.
    project->Resolve<core::IResponseCache>();
    rules = project->Resolve<game::IRules>();
    // The handler writes into this fixture, so the subscription is held in `recorders` and has to
    // end before `hints` goes.
    recorders.Add(bus->Subscribe<core::AnimatePointerHelperSignal>(
        [this](auto& s) { hints.push_back(s.pointer_type); }));
  }
  // The subscription goes first, then the project, while the views and fakes that its objects
  // point to are still alive as members.
  ~BoxFixture() {
    recorders.Clear();
    project->Dispose();
    Shutdown();
  }

  core::SceneTransitionController& Scenes() {
    return *project->Resolve<core::SceneTransitionController>();
  }
  // The ten frames, about 0.17 s, give the load and the first showing time to finish.
  void OpenBox() {
    Scenes().LoadAndActivate(core::SceneNames::CollectionBox);
    Frames(10);
  }
  void Deliver(std::uint8_t code, OstrinHashtable reply) {
    messaging->DeliverResponse(code, std::move(reply));
  }
  // Counts frames at 60 a second on the virtual clock: Frames(30) moves it on by half a second
  // without real waiting.
  void Frames(int count) { clock.Advance(engine::Seconds(count / 60.0)); }
  bool Active(std::string_view scene) { return Scenes().IsActive(std::string(scene)); }
  std::vector<std::uint8_t> Sent() const { return messaging->SentOperations(); }
  template <class T>
  std::shared_ptr<T> InMain() {
    // Needs the bone sets scene to have been loaded, since the pointer is null until then.
    return main_scene->Resolve<T>();
  }

  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<kit::testing::FakeAssetSystem> assets =
      std::make_shared<kit::testing::FakeAssetSystem>();
  std::shared_ptr<RecordingBoxView> box_view = std::make_shared<RecordingBoxView>();
  std::shared_ptr<RecordingBoneSetsView> sets_view = std::make_shared<RecordingBoneSetsView>();
  std::shared_ptr<game::IRules> rules;
  engine::Container* box_scene = nullptr;
  engine::Container* main_scene = nullptr;
  core::testing_support::Journal journal;
  std::vector<std::string> hints;
  engine::CompositeDisposable recorders;
};

}  // namespace collections::testing
