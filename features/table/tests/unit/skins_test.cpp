// The chosen skins: the player-info reply's key 11 read into the bone and desk skin
// providers, which load through the remote asset system and fall back to the default skins.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/startup/application_state.h"
#include "engine/container.h"
#include "kit/testing/fake_asset_system.h"
#include "ostrin/hashtable.h"
#include "table/installers/bone_provider_installer.h"
#include "table/protocol/handle_selected_loadables_command.h"
#include "table/skins/skin_providers.h"
#include "table/skins/table_skin_presenter.h"
#include "table/testing/fake_response_cache.h"
#include "wire/messaging/hashtable_keys.h"

namespace game::testing {
namespace {

using core::HashtableKeys;
using kit::testing::FakeAssetSystem;
using table::BoneSkinAsset;
using table::BoneSkinPtr;

// Each call allocates a separate object. The tests compare pointers, so a default skin and a
// loaded one are told apart by identity, not by content.
BoneSkinPtr NewSkin() {
  return std::make_shared<kit::bones::SingleDotBoneResources>();
}

// Bytes "skin" carry a skin, "empty" an asset without one; anything else does not decode.
class SkinBytes {
 public:
  // The decoder copies this pointer, so a successful decode hands out this very skin and a test
  // can compare against it.
  BoneSkinPtr loaded = NewSkin();
  table::BoneSkinProvider::Decoder Decoder() {
    return [skin = loaded](const std::string& bytes) -> std::shared_ptr<const BoneSkinAsset> {
      if (bytes == "skin") return std::make_shared<const BoneSkinAsset>(BoneSkinAsset{skin});
      // An asset holding a null skin differs from a null asset: both end in the default skin, but
      // only bytes that fail to decode are forgotten by the asset system.
      if (bytes == "empty") return std::make_shared<const BoneSkinAsset>(BoneSkinAsset{});
      return nullptr;
    };
  }
};

// Bytes "cloth" decode into a 2 x 1 texture.
class ClothCodec final : public kit::IImageCodec {
 public:
  std::optional<kit::Texture> Decode(std::string_view bytes) const override {
    if (bytes != "cloth") return std::nullopt;
    // The width of 2 marks a decoded cloth, since the fixture's default texture has width 0.
    return kit::Texture{2, 1, {0xff00ff00, 0xff00ff00}};
  }
  std::string EncodePng(const kit::Texture&) const override { return {}; }
};

// Joins the real providers and handler to a fake asset system and reply cache. Deliver starts
// loads, which stay pending until a test completes them through assets, so the state before and
// after arrival can both be checked.
struct SkinsFixture {
  // Without this flag the handler loads nothing, so it is on unless a test turns it off.
  SkinsFixture() { state->SetDidSetRemoteAssetsLocation(true); }

  // Caches a player-info reply with `key11` under key 11 (none: the key is absent) and runs
  // the handler.
  core::ExecutionResult Deliver(std::optional<ostrin::Value> key11) {
    ostrin::OstrinHashtable info;
    if (key11) info.Set(HashtableKeys::Byte11, *key11);
    // Caching stores the reply without announcing it, which is why the handler is then run by
    // hand.
    responses->Cache(core::ResponseKey::Info(), std::move(info));
    return command.Execute();
  }
  // Builds the nested table held under key 11, with the bone name at 0 and the desk name at 1. An
  // empty optional leaves the key out, which is not the same as passing a nil value. Being static,
  // it can fill case tables before a fixture exists.
  static ostrin::Value Selection(std::optional<ostrin::Value> bone,
                                 std::optional<ostrin::Value> desk) {
    auto table = std::make_shared<ostrin::OstrinHashtable>();
    if (bone) table->Set(HashtableKeys::Byte0, *bone);
    if (desk) table->Set(HashtableKeys::Byte1, *desk);
    return ostrin::Value(table);
  }
  const BoneSkinPtr& Bone() const { return bones->ResourcesReactive().Get(); }
  const kit::TexturePtr& Desk() const { return desk->ResourcesReactive().Get(); }

  SkinBytes bytes;
  BoneSkinPtr default_skin = NewSkin();
  kit::TexturePtr default_cloth = std::make_shared<const kit::Texture>();
  std::shared_ptr<FakeAssetSystem> assets = std::make_shared<FakeAssetSystem>();
  std::shared_ptr<FakeResponseCache> responses = std::make_shared<FakeResponseCache>();
  std::shared_ptr<core::ApplicationState> state = std::make_shared<core::ApplicationState>();
  // The providers follow the assets, decoder and defaults they take, and the command comes last
  // because it takes both providers. Members are initialized in this order, so moving one up would
  // pass on something not yet built.
  std::shared_ptr<table::BoneSkinProvider> bones =
      std::make_shared<table::BoneSkinProvider>(assets, bytes.Decoder(), default_skin);
  std::shared_ptr<table::DeskSkinProvider> desk = std::make_shared<table::DeskSkinProvider>(
      assets, std::make_shared<ClothCodec>(), default_cloth);
  table::protocol::HandleSelectedLoadablesCommand command{responses, state, bones, desk};
};

// A missing or mistyped entry counts as no choice, not as an error: the handler still succeeds and
// requests nothing for it. When both names are given, the bones are requested before the cloth.
TEST(SelectedSkins, KeyElevenNamesTheSkinsToLoadAndAnythingElseIsTheDefault) {
  const std::string tiles = "Tiles/marble";
  const std::string cloth = "Backgrounds/green";
  struct Case {
    const char* what;
    std::optional<ostrin::Value> key11;
    std::vector<std::string> loads;
  };
  const Case cases[] = {
      {"both chosen", SkinsFixture::Selection(tiles, cloth), {tiles, cloth}},
      {"only the bones", SkinsFixture::Selection(tiles, std::nullopt), {tiles}},
      {"empty names", SkinsFixture::Selection(std::string(), std::string()), {}},
      {"entries not text",
       SkinsFixture::Selection(ostrin::Value(std::int32_t{3}), ostrin::Value(nullptr)),
       {}},
      {"key 11 a text", ostrin::Value(tiles), {}},
      {"key 11 absent", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the list of loads from carrying over.
    SkinsFixture f;
    EXPECT_TRUE(f.Deliver(c.key11).IsSuccess()) << c.what;
    EXPECT_EQ(f.assets->loads, c.loads) << c.what;
    // Even in the cases that request a load, nothing has completed yet, so the default skins are
    // still in place.
    EXPECT_EQ(f.Bone(), f.default_skin) << c.what;
    EXPECT_EQ(f.Desk(), f.default_cloth) << c.what;
  }
}

TEST(SelectedSkins, NothingLoadsBeforeTheRemoteLocationIsSet) {
  SkinsFixture f;
  f.state->SetDidSetRemoteAssetsLocation(false);
  EXPECT_TRUE(
      f.Deliver(SkinsFixture::Selection(std::string("Tiles/marble"), std::nullopt)).IsSuccess());
  EXPECT_TRUE(f.assets->loads.empty());
  // The choice is not remembered as the provider's asset name while the location is unknown, so
  // the handler has to run again later to load it.
  EXPECT_EQ(f.bones->AssetName(), std::nullopt);

  f.state->SetDidSetRemoteAssetsLocation(true);
  f.command.Execute();  // the same cached reply, once the location is known
  EXPECT_EQ(f.assets->loads, std::vector<std::string>{"Tiles/marble"});
}

TEST(SelectedSkins, LoadedSkinsReachTheirFollowersAndEveryFailureFallsBack) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: the load fails
    bool loaded;
  };
  const Case cases[] = {
      {"loaded", "skin", true},
      {"the asset has no skin", "empty", false},
      {"bytes that do not decode", "junk", false},
      {"the load fails", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SkinsFixture f;
    std::vector<BoneSkinPtr> seen;
    // Subscribing delivers the current value at once, so the list starts with the default skin
    // before anything is requested.
    auto subscription = f.bones->ResourcesReactive().Value().Subscribe(
        [&seen](const BoneSkinPtr& skin) { seen.push_back(skin); });
    f.Deliver(SkinsFixture::Selection(std::string("Tiles/marble"), std::nullopt));
    c.bytes ? f.assets->Succeed(*c.bytes) : f.assets->Fail();
    // A success adds one entry. A failure adds none, since the default was already showing and is
    // not published a second time.
    const std::vector<BoneSkinPtr> expected =
        c.loaded ? std::vector<BoneSkinPtr>{f.default_skin, f.bytes.loaded}
                 : std::vector<BoneSkinPtr>{f.default_skin};
    EXPECT_EQ(seen, expected) << c.what;
    // Bytes that do not decode are forgotten by the asset system. An asset that decodes but has no
    // skin is not, and a failed load has no bytes to forget.
    EXPECT_EQ(f.assets->forgotten.size(), c.bytes == "junk" ? 1u : 0u) << c.what;
  }
  // The desk provider follows the same rule: cloth that decodes has width 2, and junk leaves the
  // default texture of width 0.
  for (bool decodes : {true, false}) {
    SkinsFixture f;
    f.Deliver(SkinsFixture::Selection(std::nullopt, std::string("Backgrounds/green")));
    f.assets->Succeed(decodes ? "cloth" : "junk");
    ASSERT_NE(f.Desk(), nullptr);
    EXPECT_EQ(f.Desk()->width, decodes ? 2 : 0) << decodes;
  }
}

TEST(SelectedSkins, ANewChoiceReleasesTheOldSkinAndTheEmptyNameGoesBackToTheDefault) {
  SkinsFixture f;
  f.Deliver(SkinsFixture::Selection(std::string("Tiles/marble"), std::nullopt));
  f.assets->Succeed("skin");
  // Kept now because handles.back() will point to another load after the next choice.
  const kit::AssetHandle marble = f.assets->handles.back();

  // The same reply again keeps the skin and fetches nothing.
  f.command.Execute();
  EXPECT_EQ(f.assets->loads.size(), 1u);

  f.Deliver(SkinsFixture::Selection(std::string("Tiles/classic"), std::nullopt));
  // The old handle is released when the new choice is made, not when its asset arrives. The skin
  // itself stays visible until then, so the table is not left without one.
  ASSERT_EQ(f.assets->released.size(), 1u);
  EXPECT_EQ(f.assets->released[0], marble);
  EXPECT_EQ(f.Bone(), f.bytes.loaded);  // until the new one arrives

  // A load abandoned for the empty name never reaches the skin.
  const kit::AssetHandle classic = f.assets->handles.back();
  f.Deliver(SkinsFixture::Selection(std::string(), std::nullopt));
  EXPECT_EQ(f.Bone(), f.default_skin);
  // Completes the abandoned load late, through the handle kept above. The provider no longer
  // follows it, so the default skin stays.
  classic->Succeed(std::make_shared<const std::string>("skin"));
  EXPECT_EQ(f.Bone(), f.default_skin);
  EXPECT_EQ(f.assets->released.back(), classic);

  // A failed choice after a loaded one falls back too.
  f.Deliver(SkinsFixture::Selection(std::string("Tiles/marble"), std::nullopt));
  // A skin must be in place first, so that the later failure is seen to return to the default and
  // not to keep the previous choice.
  f.assets->Succeed("skin");
  f.Deliver(SkinsFixture::Selection(std::string("Tiles/gone"), std::nullopt));
  f.assets->Fail();
  EXPECT_EQ(f.Bone(), f.default_skin);
}

// Runs the real bindings in a container, with no direct call to the handler: loads here come from
// a pushed reply or a scene signal.
TEST(SelectedSkins, TheInstallerLoadsOnEveryPlayerInfoReplyAndOnEnteringTheLobby) {
  auto guard = std::make_shared<core::ExecutionGuard>();
  auto cache = std::make_shared<FakeResponseCache>();
  auto assets = std::make_shared<FakeAssetSystem>();
  auto state = std::make_shared<core::ApplicationState>();
  state->SetDidSetRemoteAssetsLocation(true);
  engine::Container project;
  project.Bind<core::ICommandExecutor>().FromInstance(
      std::make_shared<core::CommandExecutor>(guard));
  // One fake is bound as both the reply cache and the events hub. The aliasing pointers share its
  // ownership, so what is pushed through it reaches both roles.
  project.Bind<core::IResponseCache>().FromInstance(
      std::shared_ptr<core::IResponseCache>(cache, cache.get()));
  project.Bind<core::INetworkEventsHub>().FromInstance(
      std::shared_ptr<core::INetworkEventsHub>(cache, cache.get()));
  project.Bind<core::ApplicationState>().FromInstance(state);
  project.Bind<kit::IRemoteAssetSystem>().FromInstance(assets);
  project.DeclareSignal<core::SceneActivatedSignal>();
  SkinBytes bytes;
  BoneProviderInstaller(bytes.Decoder(), NewSkin()).InstallBindings(project);
  project.Start();

  ostrin::OstrinHashtable info;
  info.Set(HashtableKeys::Byte11,
           SkinsFixture::Selection(std::string("Tiles/marble"), std::nullopt));
  // Unlike Cache, Push also announces the reply, and that is enough to start the load.
  cache->Push(core::ResponseKey::Info(), std::move(info));
  EXPECT_EQ(assets->loads, std::vector<std::string>{"Tiles/marble"});
  assets->Succeed("skin");
  EXPECT_EQ(project.Resolve<table::BoneSkinProvider>()->ResourcesReactive().Get(), bytes.loaded);

  // The lobby reads the cached reply again: the choice changed under it.
  ostrin::OstrinHashtable changed;
  changed.Set(HashtableKeys::Byte11,
              SkinsFixture::Selection(std::nullopt, std::string("Backgrounds/green")));
  // Stored without an announcement, so the change stays unnoticed until something reads the cache
  // again.
  cache->Cache(core::ResponseKey::Info(), std::move(changed));
  core::SceneActivatedSignal elsewhere{std::string(core::SceneNames::Game)};
  // Activating another scene must not trigger a read, so the count stays at one although the
  // cached choice is already different.
  project.Signals().Fire(elsewhere);
  EXPECT_EQ(assets->loads.size(), 1u);
  core::SceneActivatedSignal lobby{std::string(core::SceneNames::Lobby_Main)};
  project.Signals().Fire(lobby);
  EXPECT_EQ(assets->loads, (std::vector<std::string>{"Tiles/marble", "Backgrounds/green"}));
  project.Dispose();
}

// Records what the table was told to wear.
class RecordingSkinView final : public views::ITableSkinView {
 public:
  // Each call is kept, repeats included, so a test can count how often the table was told as well
  // as what it was given.
  void SetBoneSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin) override {
    skins.push_back(std::move(skin));
  }
  void SetCloth(kit::TexturePtr cloth) override { cloths.push_back(std::move(cloth)); }
  std::vector<std::shared_ptr<kit::bones::IBoneViewResources>> skins;
  std::vector<kit::TexturePtr> cloths;
};

TEST(SelectedSkins, TheTableWearsTheCurrentSkinsAtOnceAndEveryLaterOne) {
  SkinsFixture f;
  auto view = std::make_shared<RecordingSkinView>();
  engine::Container project;
  // These are the fixture's own providers, so a later Deliver changes what the table follows.
  project.Bind<table::BoneSkinProvider>().FromInstance(f.bones);
  project.Bind<table::DeskSkinProvider>().FromInstance(f.desk);
  project.Start();
  // The table is installed in a child container, which finds the providers in its parent. The
  // child can then be disposed while the providers live on.
  std::unique_ptr<engine::Container> child = project.CreateChild();
  engine::Container& scene = *child;
  InstallTableSkins(scene, view);
  scene.Start();
  // Starting the scene passes on the current skins without waiting for a new choice.
  ASSERT_EQ(view->skins.size(), 1u);
  EXPECT_EQ(view->skins[0], f.default_skin);
  EXPECT_EQ(view->cloths, std::vector<kit::TexturePtr>{f.default_cloth});

  // Chosen and loaded while the table shows.
  f.Deliver(SkinsFixture::Selection(std::string("Tiles/marble"), std::string("Backgrounds/green")));
  // Handles are in request order, bones first and cloth second, so each must be completed with its
  // own kind of bytes.
  f.assets->handles[0]->Succeed(std::make_shared<const std::string>("skin"));
  f.assets->handles[1]->Succeed(std::make_shared<const std::string>("cloth"));
  ASSERT_EQ(view->skins.size(), 2u);
  EXPECT_EQ(view->skins[1], f.bytes.loaded);
  ASSERT_EQ(view->cloths.size(), 2u);
  EXPECT_EQ(view->cloths[1]->width, 2);

  // A table gone stops following.
  scene.Dispose();
  // Dropping both choices moves the providers back to their defaults, which would record a third
  // skin if the disposed table were still subscribed.
  f.Deliver(SkinsFixture::Selection(std::string(), std::string()));
  EXPECT_EQ(view->skins.size(), 2u);

  // Without the providers the table keeps its own look and nothing is bound.
  engine::Container bare;
  // With neither provider bound, the installer adds no presenter, so the container has nothing to
  // initialize.
  InstallTableSkins(bare, view);
  bare.Start();
  EXPECT_EQ(bare.TryResolve<engine::IInitializable>(), nullptr);
  bare.Dispose();
  project.Dispose();
}

}  // namespace
}  // namespace game::testing
