/*
 * Boots a project around a fake real-time client and lets a test play the server: it delivers
 * replies by operation code and reads back the codes that were sent. A Record becomes a table with
 * byte keys, ListReply puts such tables into one array, and DeliverList hands that in as operation
 * 52. The constructor registers the scenes, starts the project, subscribes the recorders and then
 * loads the inventory scene, in that order. What loading sent is cleared at the end, so a test
 * sees its own traffic. Results are read from the model, the badges and the recorded signals.
 */
#pragma once
// The project harness with the shared inventory and badges, a recording real-time client, null
// scenes for the inventory and the two openings, and the inventory scene's container built by
// InventoryInstaller. Item records and list replies are written as the server writes them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collections/api/inventory.h"
#include "collections/inventory/inventory_installer.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/bar_signals.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/testing/project_harness.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"
#include "ostrin/value.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace collections::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

// One item record; `drop` leaves that key out.
struct Record {
  // The defaults form a complete record, so a test names just the fields it is about. The reply
  // tests pin the category numbers: 0 packs, 1 chests, 2 bone skins, 3 backgrounds.
  int id = 1;
  int category = 2;
  int consumption = 1;
  // nullopt still writes key 3, with an empty Value; leaving the key out altogether takes drop =
  // 3, and the model treats the two differently.
  std::optional<std::string> preview = "skin";
  bool selected = false;
  int count = 1;
  int cost = 0;
  // -1 matches none of the keys 0 to 8, so nothing is left out by default; drop = 6 gives a record
  // without its count.
  int drop = -1;

  Value ToValue() const {
    OstrinHashtable table;
    const auto put = [&](int key, Value value) {
      // Each key goes through this check, so a dropped key is absent from the table, not present
      // with a null.
      if (key != drop) table.Add(Value::Byte(static_cast<std::uint8_t>(key)), std::move(value));
    };
    put(0, Value::Int(id));
    put(1, Value::Int(category));
    put(2, Value::Int(consumption));
    put(3, preview ? Value(*preview) : Value());
    put(4, Value::Bool(selected));
    put(5, Value::Bool(false));
    put(6, Value::Int(count));
    put(7, Value::Bool(true));
    put(8, Value::Int(cost));
    return Value(std::make_shared<OstrinHashtable>(std::move(table)));
  }
};

// An empty vector still writes key 1, with an empty array. The model takes that as a valid empty
// list, unlike a reply that has no key 1.
inline OstrinHashtable ListReply(const std::vector<Record>& records) {
  ostrin::ObjectArray items;
  for (const auto& record : records) items.push_back(record.ToValue());
  OstrinHashtable reply;
  reply.Add(Value::Byte(1), Value::Array(std::move(items)));
  return reply;
}

struct InventoryFixture : core::testing_support::ProjectHarness {
  InventoryFixture() : ProjectHarness("inventory") {
    // The fixture and the project share this one fake, so whatever the project sends can be read
    // from messaging->sent.
    services.Bind<core::IRealtimeMessaging, core::testing_support::FakeRealtimeMessaging>()
        .FromInstance(messaging);
    for (auto name : {core::SceneNames::Inventory, core::SceneNames::PackOpening,
                      core::SceneNames::ChestOpening}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) {
        return std::make_unique<core::testing_support::NullSceneView>();
      };
      // The installer runs later, when the scene loads, so name is copied. It also writes to
      // journal and scene through this, so the fixture has to stay where it is while scenes can
      // load.
      description.installers.push_back([this, name](engine::Container& container) {
        auto& scene = *container.Resolve<engine::Scene>();
        auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
            core::testing_support::TestActivity::Mode::kInstant, std::string(name), &journal);
        core::InstallSceneSetup(
            container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
        // The two openings get just a view and an activity; the inventory's bindings belong to its
        // own scene.
        if (name != core::SceneNames::Inventory) return;
        InventoryInstaller().InstallBindings(container);
        this->scene = &container;
      });
      registry.Replace(std::string(name), std::move(description));
    }
    StartProject(core::InstallMessagingBindings, [](engine::Container& c) {
      c.BindInterfacesAndSelfTo<Inventory>().AsSingle();
      c.BindInterfacesAndSelfTo<core::BadgesInfo>().AsSingle();
    });
    project->Resolve<core::IResponseCache>();
    inventory = project->Resolve<Inventory>();
    badges = project->Resolve<core::BadgesInfo>();
    player = project->Resolve<core::IPlayerGlobalData>();
    contexts = project->Resolve<core::IContextManger>();
    // Subscribed before the scene loads, so messages raised by loading are recorded too. Of the
    // two recordings only top_bars is emptied afterwards.
    recorders.Add(bus->Subscribe<core::SystemMessageConfigurationSignal>(
        [this](auto& s) { messages.push_back(s); }));
    recorders.Add(
        bus->Subscribe<core::SetTopBarSignal>([this](auto& s) { top_bars.push_back(s.bar_type); }));
    // The screen shown, as the lobby shows it.
    project->Resolve<core::SceneTransitionController>()->LoadAndActivate(
        core::SceneNames::Inventory);
    // Ten frames are about 0.17 seconds of clock time for the load to settle. The clearing has to
    // come after them, or operations and bars from start-up would mix with those a test expects.
    Frames(10);
    messaging->sent.clear();
    top_bars.clear();
  }
  ~InventoryFixture() {
    // The callbacks write into this fixture, so they go first, while the bus still exists; the
    // project and then the harness follow.
    recorders.Clear();
    project->Dispose();
    Shutdown();
  }

  void Deliver(std::uint8_t code, OstrinHashtable reply) {
    messaging->DeliverResponse(code, std::move(reply));
  }
  void DeliverList(const std::vector<Record>& records) { Deliver(52, ListReply(records)); }
  // Builds the answer to an opening with nothing but the accepted flag, under key 0.
  void DeliverOpen(std::uint8_t code, bool accepted) {
    OstrinHashtable reply;
    reply.Add(Value::Byte(0), Value::Bool(accepted));
    Deliver(code, std::move(reply));
  }
  // Uses the scene container's signals, not the project bus that Activate fires on, so the
  // inventory scene must have been installed. The copy taken as a parameter gives Fire an lvalue.
  template <class T>
  void Fire(T signal) {
    scene->Signals().Fire(signal);
  }
  // Shows the screen again without reloading the scene, which is how a test reaches the check for
  // a stale list.
  void Activate() {
    bus->Fire(core::SceneActivatedSignal(std::string(core::SceneNames::Inventory)));
  }
  // Gives null for an id that is not in the list, so a test that dereferences the result relies on
  // having delivered that record.
  std::shared_ptr<InventoryItem> Item(int id) const {
    for (const auto& item : inventory->Items().Items()) {
      if (item->id == id) return item;
    }
    return nullptr;
  }
  std::vector<std::uint8_t> Sent() const { return messaging->SentOperations(); }
  // The id of the last operation's payload.
  int SentId() const {
    // Something must have been sent, since back() needs a non-empty list. The result is -1 when
    // key 0 does not read as an int.
    return messaging->sent.back().content.Get(Value::Byte(0)).AsInt().value_or(-1);
  }
  // Dividing by 60.0 keeps the fraction: with an integer 60, ten frames would come to zero
  // seconds.
  void Frames(int count) { clock.Advance(engine::Seconds(count / 60.0)); }

  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<Inventory> inventory;
  std::shared_ptr<core::BadgesInfo> badges;
  std::shared_ptr<core::IPlayerGlobalData> player;
  std::shared_ptr<core::IContextManger> contexts;
  engine::Container* scene = nullptr;  // the inventory scene's, while it is loaded
  core::testing_support::Journal journal;
  std::vector<core::SystemMessageConfigurationSignal> messages;
  std::vector<core::BarType> top_bars;
  engine::CompositeDisposable recorders;
};

}  // namespace collections::testing
