// The remote asset loaders over a system the test completes by hand: one load per address,
// abandoned loads, the built-in table, decoding failures and the mould's fallback; the
// catalogue's refusal of unsafe file names.

#include "kit/assets/remote_asset_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/assets/asset_catalogue.h"

namespace kit {
namespace {

// Hands out operations that stay pending until a test calls Succeed or Fail on them. handles[i]
// belongs to loads[i], so a test can finish the loads in any order it likes.
class ManualSystem final : public IRemoteAssetSystem {
 public:
  AssetHandle Load(const std::string& address) override {
    loads.push_back(address);
    auto handle = std::make_shared<AssetOperation>();
    // The test and the loader share one operation, so completing it here is what the loader sees.
    handles.push_back(handle);
    return handle;
  }
  void Release(const AssetHandle& handle) override { released.push_back(handle); }
  void Forget(const std::string& address) override { forgotten.push_back(address); }
  void SetRuntimeProperty(const std::string&, const std::string&) override {}

  std::vector<std::string> loads;
  std::vector<AssetHandle> handles;
  std::vector<AssetHandle> released;
  std::vector<std::string> forgotten;
};

struct Mould {
  std::string text;
};

class RecordingMould final : public SafeRemoteMouldProvider<Mould> {
 public:
  using SafeRemoteMouldProvider::SafeRemoteMouldProvider;
};

// Wraps text as the shared, read-only bytes that a finished operation carries.
std::shared_ptr<const std::string> Bytes(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// Decodes any bytes but "bad" into a texture as wide as the bytes are long.
struct LengthCodec final : IImageCodec {
  // The width tells the tests which load was reported: "xx" gives "loaded 2", "xxxxx" would give
  // "loaded 5".
  std::optional<Texture> Decode(std::string_view bytes) const override {
    if (bytes == "bad") return std::nullopt;
    Texture t;
    t.width = static_cast<int>(bytes.size());
    return t;
  }
  std::string EncodePng(const Texture&) const override { return {}; }
};

class RemoteAssetLoaderTest : public ::testing::Test {
 protected:
  RemoteAssetLoaderTest() {
    // Both callbacks write to one list, so a test checks the number and the order of the reports
    // together.
    loader_.on_loaded = [this](TexturePtr t) {
      events_.push_back("loaded " + std::to_string(t->width));
    };
    loader_.on_failed = [this] { events_.push_back("failed"); };
  }
  std::shared_ptr<ManualSystem> system_ = std::make_shared<ManualSystem>();
  std::shared_ptr<BuiltInAssets> built_in_ = std::make_shared<BuiltInAssets>();
  std::vector<std::string> events_;
  // Declared after the system, the table and the event list, so it is destroyed before the things
  // it uses.
  RemoteSpriteProvider loader_{system_, std::make_shared<LengthCodec>(), built_in_};
};

TEST_F(RemoteAssetLoaderTest, OneLoadPerAddressAndAFailedAddressIsNotAskedAgain) {
  loader_.SetAssetName("a");
  // Asked for again while the first load is pending, and once more after it has failed. Neither
  // call starts a new load or reports anything further.
  loader_.SetAssetName("a");
  system_->handles[0]->Fail();
  loader_.SetAssetName("a");
  EXPECT_EQ(system_->loads, (std::vector<std::string>{"a"}));
  EXPECT_EQ(events_, (std::vector<std::string>{"failed"}));
  EXPECT_FALSE(loader_.DidLoad());
}

TEST_F(RemoteAssetLoaderTest, AnAbandonedLoadIsReleasedAndNeverReported) {
  loader_.SetAssetName("old");
  loader_.SetAssetName("new");
  // handles[1] belongs to "new", the address now wanted. Only its two bytes may be reported, and
  // the replaced handle must have been given back to the system once.
  system_->handles[1]->Succeed(Bytes("xx"));
  system_->handles[0]->Succeed(Bytes("xxxxx"));  // the old one ends last
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded 2"}));
  ASSERT_EQ(system_->released.size(), 1u);
  EXPECT_EQ(system_->released[0], system_->handles[0]);
  EXPECT_TRUE(loader_.DidLoad());

  // Release() also abandons a load in flight: a recycled view never gets a late picture.
  loader_.SetAssetName("third");
  loader_.Release();
  // The operation ends well, but the loader has let go of it: no event is added and the loader has
  // neither a name nor a result.
  system_->handles[2]->Succeed(Bytes("xxx"));
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_FALSE(loader_.DidLoad());
  EXPECT_FALSE(loader_.AssetName());

  loader_.SetAssetName(std::nullopt);  // null loads nothing
  // The three are "old", "new" and "third".
  EXPECT_EQ(system_->loads.size(), 3u);
}

TEST_F(RemoteAssetLoaderTest, BuiltInAnswersInsideTheSetterAndBadBytesAreForgotten) {
  built_in_->Add<Texture>("shipped", std::make_shared<const Texture>(Texture{9, 1, {}}));
  // An int stored under a name that is asked for as a texture. The table must not return it as
  // one.
  built_in_->Add<int>("wrong type", std::make_shared<const int>(1));
  loader_.SetAssetName("shipped");
  // No handle was completed, so the event can only have come from within SetAssetName.
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded 9"}));
  EXPECT_TRUE(loader_.DidLoad());
  // A built-in asset counts as loaded but leaves the remote result empty, so DidLoad is no proof
  // that LoadedResult holds anything.
  EXPECT_FALSE(loader_.LoadedResult());
  EXPECT_TRUE(system_->loads.empty());

  loader_.SetAssetName("wrong type");  // counts as absent: loaded remotely
  ASSERT_EQ(system_->loads.size(), 1u);
  // The transfer succeeds and only decoding fails. The loader reports a failure and also tells the
  // system to forget the address whose bytes were unusable.
  system_->handles[0]->Succeed(Bytes("bad"));
  EXPECT_EQ(events_.back(), "failed");
  EXPECT_EQ(system_->forgotten, (std::vector<std::string>{"wrong type"}));
}

TEST(SafeRemoteMouldProviderTest, GivesTheFallbackUntilLoadedAndCopiesBuiltInTemplates) {
  auto system = std::make_shared<ManualSystem>();
  auto built_in = std::make_shared<BuiltInAssets>();
  auto shared_template = std::make_shared<const Mould>(Mould{"shipped"});
  built_in->Add<Mould>("shipped", shared_template);
  auto fallback = std::make_shared<const Mould>(Mould{"fallback"});
  RecordingMould provider(
      system, [](const std::string& bytes) { return std::make_shared<const Mould>(Mould{bytes}); },
      fallback, built_in);
  provider.SetAssetName("remote");
  // Compares pointers: the fallback is handed out itself, whereas a built-in template is copied
  // further down.
  EXPECT_EQ(provider.Mould(), fallback);
  system->handles[0]->Succeed(Bytes("loaded"));
  EXPECT_EQ(provider.Mould()->text, "loaded");
  // Releasing drops the loaded mould, so the provider is back to the fallback and never gives null
  // in between.
  provider.Release();
  EXPECT_EQ(provider.Mould(), fallback);
  provider.SetAssetName("shipped");
  EXPECT_EQ(provider.Mould()->text, "shipped");
  EXPECT_NE(provider.Mould(), shared_template);  // an instance of its own
}

TEST(AssetCatalogueTest, OnlyPlainRelativeFileNamesAreTaken) {
  struct Case {
    const char* file;
    bool safe;
  };
  // Subfolders are allowed. Refused are a step upwards at any depth, an absolute path, a full
  // address, an empty path segment, a backslash and a query.
  for (const Case& c :
       {Case{"bone_skin/tiles_classic.png", true}, Case{"a.png", true}, Case{"../secret", false},
        Case{"a/../../b", false}, Case{"/etc/passwd", false}, Case{"http://evil.example/x", false},
        Case{"a//b", false}, Case{"a\\b", false}, Case{"a?b=c", false}, Case{"", false}}) {
    EXPECT_EQ(IsSafeAssetFile(c.file), c.safe) << c.file;
  }
  auto entries = ParseAssetCatalogue(
      R"({"assets":[{"address":"Tiles/classic","file":"bone_skin/c.png","bytes":3,"md5":"x"},)"
      R"({"address":"evil","file":"../../x"}]})");
  ASSERT_TRUE(entries);
  // The refused entry is left out by itself and does not spoil the rest of the catalogue.
  EXPECT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->at("Tiles/classic").bytes, 3u);
  // Text that is no JSON gives no catalogue at all, which a caller can tell from a catalogue
  // without entries.
  EXPECT_FALSE(ParseAssetCatalogue("not json"));
}

}  // namespace
}  // namespace kit
