/*
 * Runs the collection screen from a real scene load over a fake real-time client. The constructor
 * binds the fakes, registers the scene, starts the project and delivers the catalogue; Show then
 * loads the scene, whose installer leaves its container in `scene`, and takes the model from it.
 * Tests act by firing signals or delivering replies, and read the result from the model, the items
 * or the list of sent requests. Show must come before anything that uses `model` or `scene`, since
 * both are null until the first load.
 */
#pragma once
// The project harness with the shared chat model (whose emoji list each chat set-up reply
// refills, as the chat's own handler does), a recording real-time client and rewarded advert, and
// the scene "Collection" built headless by CollectionsInstaller. The catalogue reply (148) is
// cached before the first visit, as the sign-in leaves it; items and replies are written as the
// server writes them.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "collections/collection/collection_signals.h"
#include "collections/collection/collections_installer.h"
#include "collections/collection/collections_model.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/testing/fake_rewarded_ad.h"
#include "core/testing/project_harness.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/container.h"
#include "engine/scene/scene_registry.h"
#include "ostrin/value.h"
#include "table/api/chat.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace collections::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

// One catalogue entry (148); the fields as the configuration names them.
struct ItemSpec {
  int id = 1;
  // The tests pair 12 with the tiles tab, 13 with backgrounds, 14 with avatar frames and 15 with
  // emojis.
  int category = 12;
  int rarity = 0;
  // 0 collects progress, 1 is earned by watching adverts, and 2 stays locked whatever the
  // progress.
  int unlock = 0;
  // With 0 an item of unlock type 0 or 1 is owned from the start, because progress 0 of 0 already
  // counts as full.
  int required = 0;
  std::string asset = "Tiles/classic";
  // IsSelected is fixed at false, so the catalogue never brings a selection; a test gets one from
  // an info entry, a tap or by setting the item itself.
  nlohmann::json ToJson() const {
    // Each inner pair begins with a string, so nlohmann builds an object from this list and not an
    // array of arrays.
    return {{"Id", id},
            {"AssetName", asset},
            {"CategoryType", category},
            {"Rarity", rarity},
            {"UnlockType", unlock},
            {"IsSelected", false},
            {"RequiredProgress", required},
            {"UnlockArg", "collection/unlock_default"}};
  }
};

// One info entry (66).
struct InfoSpec {
  int id = 1;
  int progress = 0;
  bool selected = false;
  bool recent = false;
};

inline OstrinHashtable ConfigReply(const std::vector<ItemSpec>& items) {
  // Made an array explicitly: a default json value is null, and an empty catalogue would then be
  // written as null and not as [].
  nlohmann::json all = nlohmann::json::array();
  for (const auto& item : items) all.push_back(item.ToJson());
  OstrinHashtable reply;
  // The catalogue travels as JSON text under key 0, not as a nested table.
  reply.Add(Value::Byte(0), Value::String(nlohmann::json{{"AllItems", all}}.dump()));
  return reply;
}

// Separate from InfoReply so that a test can put a well-formed entry and a hand-built faulty one
// into the same reply.
inline Value InfoEntry(const InfoSpec& info) {
  OstrinHashtable entry;
  entry.Add(Value::Byte(0), Value::Int(info.id));
  // Progress is a single byte on the wire, so a spec must stay within 0 to 255; 256 would arrive
  // as 0.
  entry.Add(Value::Byte(1), Value::Byte(static_cast<std::uint8_t>(info.progress)));
  entry.Add(Value::Byte(2), Value::Bool(info.selected));
  entry.Add(Value::Byte(3), Value::Bool(info.recent));
  return Value::Table(std::move(entry));
}

// Takes ready-made values, so a reply can hold entries that InfoSpec cannot express, such as one
// without a progress key.
inline OstrinHashtable InfoReply(const std::vector<Value>& entries) {
  ostrin::ObjectArray array(entries.begin(), entries.end());
  OstrinHashtable reply;
  reply.Add(Value::Byte(0), Value::Array(std::move(array)));
  return reply;
}

// An empty list still gives a reply with an empty array under key 0, which is enough to complete a
// visit.
inline OstrinHashtable InfoReply(const std::vector<InfoSpec>& infos) {
  std::vector<Value> entries;
  for (const auto& info : infos) entries.push_back(InfoEntry(info));
  return InfoReply(entries);
}

// A chat set-up reply listing these stickers (key, id).
inline OstrinHashtable ChatReply(const std::vector<std::pair<std::string, int>>& stickers) {
  ostrin::ObjectArray items;
  for (const auto& [key, id] : stickers) {
    OstrinHashtable entry;
    entry.Add(Value::Byte(0), Value::Int(1));
    entry.Add(Value::Byte(1), Value::String(key));
    entry.Add(Value::Byte(2), Value::String("basic"));
    entry.Add(Value::Byte(3), Value::Int(-1));
    entry.Add(Value::Byte(4), Value::Int(id));
    items.push_back(Value::Table(std::move(entry)));
  }
  OstrinHashtable reply;
  reply.Add(Value::Byte(0), Value::Array(std::move(items)));
  return reply;
}

// The scene's installer captures `this`, so a fixture must stay at one address for as long as the
// scene is registered.
struct CollectionFixture : core::testing_support::ProjectHarness {
  // `catalogue` is cached as the configuration reply before the scene is loaded; `bind_views`
  // adds the screen's views.
  explicit CollectionFixture(const std::vector<ItemSpec>& catalogue,
                             std::function<void(engine::Container&)> bind_views = {})
      : ProjectHarness("collection") {
    // The container and the tests share this one object: replies are delivered through it and
    // requests are read back from it.
    services.Bind<core::IRealtimeMessaging, core::testing_support::FakeRealtimeMessaging>()
        .FromInstance(messaging);
    engine::SceneDescription description;
    // Even a headless scene needs a view object, because the installer below dereferences
    // scene_ref.View() for its canvas.
    description.root_view = [](engine::Scene&) {
      return std::make_unique<core::testing_support::NullSceneView>();
    };
    // Runs at scene load, after the constructor has returned, so `bind_views` is captured by
    // value; a reference to the parameter would dangle.
    description.installers.push_back([this, bind_views](engine::Container& container) {
      auto& scene_ref = *container.Resolve<engine::Scene>();
      auto activity = scene_ref.AddBehaviour<core::testing_support::TestActivity>(
          core::testing_support::TestActivity::Mode::kInstant,
          std::string(core::SceneNames::Collection), &journal);
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene_ref.View()), activity, {}});
      CollectionsInstaller(bind_views).InstallBindings(container);
      scene = &container;
    });
    registry.Replace(std::string(core::SceneNames::Collection), std::move(description));
    StartProject(core::InstallMessagingBindings, [this](engine::Container& c) {
      c.BindInstance(std::make_shared<game::ChatSettings>());
      c.BindInterfacesAndSelfTo<game::LocalChatSetup, game::IChatModel>().AsSingle();
      c.Bind<core::IShowRewardedAd>().FromInstance(adverts);
    });
    // The result is dropped: resolving makes sure the cache exists before reply 148 is delivered
    // below, so that the first visit can find it.
    project->Resolve<core::IResponseCache>();
    chat = project->Resolve<game::IChatModel>();
    scenes_controller = project->Resolve<core::SceneTransitionController>();
    messaging->DeliverResponse(148, ConfigReply(catalogue));
    Frames(1);
  }
  ~CollectionFixture() {
    // Disposed here, while the fakes, the journal and the fixture itself are still alive; members
    // are destroyed only after this body.
    project->Dispose();
    Shutdown();
  }

  // One visit begins: the screen shown as the lobby shows it; what it sent is forgotten.
  void Show() {
    scenes_controller->LoadAndActivate(core::SceneNames::Collection);
    Frames(3);
    // `scene` is set by the installer during the load above, so the model cannot be resolved any
    // earlier.
    model = scene->Resolve<Collections>();
  }
  // `model` stays usable afterwards, which tests rely on to see that the shown list has been
  // emptied.
  void Hide() {
    scenes_controller->Deactivate(core::SceneNames::Collection, true);
    Frames(3);
  }
  void DeliverInfo(const std::vector<InfoSpec>& infos) {
    messaging->DeliverResponse(66, InfoReply(infos));
    Frames(1);
  }
  void DeliverChat(const std::vector<std::pair<std::string, int>>& stickers) {
    // The list is refilled before reply 58 goes out, so code that reacts to the reply already
    // reads the new stickers.
    chat->Emoji().Clear();
    for (const auto& [key, id] : stickers) {
      chat->Emoji().Add(std::make_shared<game::EmojiMetadata>(key, "basic", -1, id));
    }
    messaging->DeliverResponse(58, ChatReply(stickers));
    Frames(1);
  }
  // The visit shown with this item data.
  void Visit(const std::vector<InfoSpec>& infos) {
    // Between these two calls the screen is still loading; the info reply completes the visit
    // unless an emoji change is pending.
    Show();
    DeliverInfo(infos);
  }
  void Tap(int id) {
    scene->Signals().Fire(OnInteractWithItemSignal::New(id));
    Frames(1);
  }
  // No frame is advanced, since the new category is in place as soon as Fire returns.
  void Focus(core::RewardType category) {
    scene->Signals().Fire(SetCategoryTypeSignal::New(category));
  }
  // Searches the whole catalogue, whatever category is on screen, and gives null for an unknown
  // id.
  CollectionItemPtr Item(int id) const {
    for (const auto& item : model->AllItems()) {
      if (item->id == id) return item;
    }
    return nullptr;
  }
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (const auto& item : model->ActiveCategoryItems().Items()) ids.push_back(item->id);
    return ids;
  }
  std::vector<int> EmojiIds() const {
    std::vector<int> ids;
    for (const auto& item : model->SelectedEmojis().Items()) ids.push_back(item->id);
    return ids;
  }
  std::vector<std::uint8_t> Sent() const { return messaging->SentOperations(); }
  // The ids sent with op 50, in order.
  std::vector<int> EnabledIds() const {
    std::vector<int> ids;
    for (const auto& sent : messaging->sent) {
      // Events are left out because an event could carry the same number as an operation.
      if (sent.is_event || sent.code != 50) continue;
      // A request without an integer id is kept as -1, so it still counts in the comparison.
      ids.push_back(sent.content.Get(Value::Byte(0)).AsInt().value_or(-1));
    }
    return ids;
  }
  void Frames(int count) {
    // Steps of a sixtieth of a second: Frames(3) moves the clock on by 0.05 seconds.
    for (int i = 0; i < count; ++i) clock.Advance(engine::Seconds(1.0 / 60.0));
  }

  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> messaging =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<core::testing_support::FakeRewardedAd> adverts = [] {
    auto fake = std::make_shared<core::testing_support::FakeRewardedAd>();
    // The advert is preset to finish with Ended, so a test needs no extra step to complete one.
    fake->immediate = core::AdStatus::Ended;
    return fake;
  }();
  std::shared_ptr<game::IChatModel> chat;
  std::shared_ptr<core::SceneTransitionController> scenes_controller;
  std::shared_ptr<Collections> model;
  // Not owned: it points at the container handed to the installer, and is null before the first
  // Show.
  engine::Container* scene = nullptr;
  core::testing_support::Journal journal;
};

}  // namespace collections::testing
