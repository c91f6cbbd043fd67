// The settings reply's remote-asset location reaching the remote asset system while the login
// scene is loaded.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/startup/application_state.h"
#include "kit/assets/remote_asset_system.h"
#include "login_fixture.h"
#include "wire/messaging/hashtable_keys.h"

namespace accounts::testing {
namespace {

// Records the runtime properties in call order and does nothing else: loads give a null handle,
// and releasing or forgetting has no effect.
class RecordingAssetSystem final : public kit::IRemoteAssetSystem {
 public:
  kit::AssetHandle Load(const std::string&) override { return nullptr; }
  void Release(const kit::AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string& name, const std::string& value) override {
    properties.emplace_back(name, value);
  }
  std::vector<std::pair<std::string, std::string>> properties;
};

// Builds the login scene as a child of the project container. The recorder is bound before the
// installer runs and the scene starts, so what they create finds it; the application state is
// resolved from the project, outside the scene.
struct RemoteAssetsFixture : LoginFixture {
  RemoteAssetsFixture() {
    scene = project->CreateChild();
    scene->BindInstance<kit::IRemoteAssetSystem>(assets);
    LoginScreenInstaller(view).InstallBindings(*scene);
    scene->Start();
    state = project->Resolve<core::ApplicationState>();
  }
  std::shared_ptr<RecordingAssetSystem> assets = std::make_shared<RecordingAssetSystem>();
  std::shared_ptr<core::ApplicationState> state;
};

// Null and an absent key both set the location to an empty text, while a value of another type
// changes neither the property nor the flag.
TEST(SetupRemoteAssetsServer, KeyZeroBecomesTheLiveRemoteLocationOnlyWhenItIsTextOrNull) {
  struct Case {
    const char* what;
    std::optional<ostrin::Value> key0;    // nothing: the key is absent
    std::optional<std::string> location;  // nothing: neither the property nor the flag is set
  };
  const Case cases[] = {
      {"a text", ostrin::Value(std::string("http://127.0.0.1:1/assets/")),
       "http://127.0.0.1:1/assets/"},
      {"null", ostrin::Value(nullptr), ""},
      {"absent", std::nullopt, ""},
      {"a number", ostrin::Value(std::int32_t{7}), std::nullopt},
  };
  for (const Case& c : cases) {
    // A new fixture for each row, because the recorded properties and the state flag would carry
    // over to the next one.
    RemoteAssetsFixture f;
    ostrin::OstrinHashtable reply;
    // An absent key is left out of the table altogether, which is a different input from a key
    // holding null.
    if (c.key0) reply.Set(core::HashtableKeys::Byte0, *c.key0);
    f.messaging->DeliverResponse(145, std::move(reply));
    // Tests whether a location is expected, not whether it has text: the null and absent rows hold
    // an empty string and still take this branch.
    if (c.location) {
      // Fatal, as the next lines index the first entry.
      ASSERT_EQ(f.assets->properties.size(), 1u) << c.what;
      EXPECT_EQ(f.assets->properties[0].first, "LiveRemote") << c.what;
      EXPECT_EQ(f.assets->properties[0].second, *c.location) << c.what;
      EXPECT_TRUE(f.state->DidSetRemoteAssetsLocation()) << c.what;
    } else {
      EXPECT_TRUE(f.assets->properties.empty()) << c.what;
      EXPECT_FALSE(f.state->DidSetRemoteAssetsLocation()) << c.what;
    }
  }
}

TEST(SetupRemoteAssetsServer, EverySettingsReplyAppliesItsLocationOutsideTheLoginContextToo) {
  RemoteAssetsFixture f;
  // With the login context off, both replies must still be applied, so the handling may not depend
  // on that context.
  f.contexts->DeactivateContext(core::ExecutionContext::LoginScreen);
  for (const char* location : {"http://127.0.0.1:1/a/", "http://127.0.0.1:1/b/"}) {
    ostrin::OstrinHashtable reply;
    reply.Set(core::HashtableKeys::Byte0, std::string(location));
    f.messaging->DeliverResponse(145, std::move(reply));
  }
  // Two entries mean the second reply was applied as well and not skipped because a location was
  // already set.
  ASSERT_EQ(f.assets->properties.size(), 2u);
  EXPECT_EQ(f.assets->properties[1].second, "http://127.0.0.1:1/b/");
}

}  // namespace
}  // namespace accounts::testing
