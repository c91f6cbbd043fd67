// The avatar chains on fakes: the memory link's hits and its bound, the disk link's reads,
// writes and repairs, and the avatar loader's fallbacks and its newest-request rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/md5.h"
#include "engine/disk_storage.h"
#include "kit/web_images/avatar_loader.h"
#include "kit/web_images/persistent_image_cache.h"

namespace kit {
namespace {

// "img:W" decodes to a W x 1 texture; anything else does not decode.
class FakeCodec final : public IImageCodec {
 public:
  std::optional<Texture> Decode(std::string_view bytes) const override {
    if (!bytes.starts_with("img:")) return std::nullopt;
    Texture t;
    t.width = std::stoi(std::string(bytes.substr(4)));
    t.height = 1;
    t.pixels.assign(t.width, 0);
    return t;
  }
  std::string EncodePng(const Texture& t) const override {
    return "img:" + std::to_string(t.width);
  }
};

TexturePtr Pic(int width) {
  return std::make_shared<const Texture>(*FakeCodec().Decode("img:" + std::to_string(width)));
}

// The end of a chain: holds every request until the test answers it.
class ManualLink final : public ICachedImageLoader {
 public:
  void Enqueue(const std::string& url, TextureCallback on_loaded, const std::string&) override {
    urls.push_back(url);
    waiting.push_back(std::move(on_loaded));
  }
  void Answer(std::size_t i, TexturePtr texture) { waiting.at(i)(std::move(texture)); }
  std::vector<std::string> urls;
  std::vector<TextureCallback> waiting;
};

struct TempFolder {
  TempFolder() {
    path = std::filesystem::temp_directory_path() /
           ("kit_web_images_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

TEST(TextureCacheTest, MemoryHitAnswersInsideEnqueueAndKeepsTheFirstArrival) {
  auto link = std::make_shared<ManualLink>();
  auto cache = std::make_shared<TextureCache>();
  RuntimeCachedImageLoader memory(link, cache);
  std::vector<int> got;
  auto record = [&](TexturePtr t) { got.push_back(t ? t->width : -1); };
  memory.Enqueue("u", record, "h");
  memory.Enqueue("u", record, "h");  // a second chain's request, before either answered
  link->Answer(0, Pic(3));
  link->Answer(1, Pic(4));
  EXPECT_EQ(got, (std::vector<int>{3, 4}));
  memory.Enqueue("u", record, "h");
  EXPECT_EQ(got.back(), 3);  // synchronous, and the first texture stayed
  EXPECT_EQ(link->urls.size(), 2u);
  link->Answer(1, nullptr);  // a null is never cached
  EXPECT_EQ(cache->Size(), 1u);
}

TEST(TextureCacheTest, LeastRecentlyUsedLeavesFirst) {
  TextureCache cache(2);
  cache.Add("a", Pic(1));
  cache.Add("b", Pic(2));
  ASSERT_TRUE(cache.Find("a"));
  cache.Add("c", Pic(3));
  EXPECT_TRUE(cache.Contains("a"));
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_TRUE(cache.Contains("c"));
}

TEST(PersistentImageCacheTest, ReadsWritesAndMendsTheCacheFolder) {
  TempFolder folder;
  auto storage = std::make_shared<engine::DiskStorage>(folder.path);
  auto codec = std::make_shared<FakeCodec>();
  const std::string hash = core::utils::GetMd5Hash("http://127.0.0.1/a.png");
  const std::string path = "cache/" + hash;
  auto link = std::make_shared<ManualLink>();
  ReadWritePersistentlyCachedLoader writer(link, storage, codec);
  ReadOnlyPersistentlyCachedLoader reader(link, storage, codec);
  int width = 0;
  auto record = [&](TexturePtr t) { width = t ? t->width : -1; };

  reader.Enqueue("u", record, hash);  // read-only: passes on and never writes
  link->Answer(0, Pic(5));
  EXPECT_FALSE(storage->Exists(path));

  storage->WriteText(path, "garbage");  // a damaged file is downloaded again and replaced
  writer.Enqueue("u", record, hash);
  ASSERT_EQ(link->urls.size(), 2u);
  link->Answer(1, Pic(7));
  EXPECT_EQ(width, 7);
  EXPECT_EQ(storage->ReadText(path), "img:7");

  width = 0;
  reader.Enqueue("u", record, hash);  // now both read it from disk, at once
  EXPECT_EQ(width, 7);
  EXPECT_EQ(link->urls.size(), 2u);

  writer.Enqueue("u", record, "../../escape");  // not an MD5 text: never a path
  EXPECT_EQ(link->urls.size(), 3u);
  link->Answer(2, Pic(1));
  EXPECT_FALSE(std::filesystem::exists(folder.path.parent_path() / "escape"));
}

class AvatarLoaderTest : public ::testing::Test {
 protected:
  std::shared_ptr<ManualLink> link_ = std::make_shared<ManualLink>();
  TexturePtr square_ = Pic(99);
  AvatarLoader loader_{link_, std::make_shared<BuiltInAvatars>(Pic(98), square_)};
};

TEST_F(AvatarLoaderTest, EmptyUrlAndFailuresGiveTheFallback) {
  AvatarImage image;
  loader_.Load("", image, BuiltInAvatar::kSquare);
  EXPECT_EQ(image.Sprite(), square_);
  EXPECT_TRUE(link_->urls.empty());

  loader_.Load("http://127.0.0.1/missing.png", image, BuiltInAvatar::kSquare);
  link_->Answer(0, nullptr);
  EXPECT_EQ(image.Sprite(), square_);

  TexturePtr called;
  loader_.Load(
      "http://127.0.0.1/x.png", [&](TexturePtr t) { called = t; }, BuiltInAvatar::kSquare);
  link_->Answer(1, nullptr);
  EXPECT_EQ(called, square_);
  EXPECT_THROW(loader_.Load("", image, static_cast<BuiltInAvatar>(2)), std::logic_error);
}

TEST_F(AvatarLoaderTest, ALateAnswerNeverOverwritesANewerRequest) {
  auto image = std::make_unique<AvatarImage>();
  loader_.Load("http://127.0.0.1/old.png", *image, BuiltInAvatar::kSquare);
  loader_.Load("http://127.0.0.1/new.png", *image, BuiltInAvatar::kSquare);
  link_->Answer(1, Pic(2));
  link_->Answer(0, Pic(1));  // the old download ends last
  EXPECT_EQ(image->Sprite()->width, 2);

  loader_.Load("http://127.0.0.1/gone.png", *image, BuiltInAvatar::kSquare);
  image.reset();
  link_->Answer(2, Pic(3));  // the view is gone: nothing to write into, no crash
}

}  // namespace
}  // namespace kit
