// Avatars and remote sprites fetched from the stand-in web service on 127.0.0.1: checked,
// cached on disk under hashed names and read back from there; a missing, empty, stalled or
// oversized picture ends its wait with the fallback.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/utils/md5.h"
#include "engine/container.h"
#include "engine/disk_storage.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "kit/assets/asset_catalogue.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/web_images/image_loading.h"
#include "kit/image_loading/image_loading_installer.h"
#include "stand_in/web_service.h"

namespace kit {
namespace {

using namespace std::chrono_literals;

// Reads a PNG's size from its header and takes the picture as one of that size: enough to
// tell the stand-in's pictures apart without the views' decoder. Bytes that are no PNG, or a
// cut-off header, do not decode.
class PngSizeCodec final : public IImageCodec {
 public:
  std::optional<Texture> Decode(std::string_view bytes) const override {
    // 24 bytes are the least that hold both sizes: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height. The chunk type therefore sits at 12, the width at 16
    // and the height at 20.
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
        bytes.substr(12, 4) != "IHDR") {
      return std::nullopt;
    }
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 0, 96 read as 96. The
    // cast through unsigned char keeps a byte of 128 or more from turning negative and filling the
    // upper bits.
    const auto be32 = [&](std::size_t at) {
      return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
             (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
             (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
             static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    Texture texture;
    texture.width = static_cast<int>(be32(16));
    texture.height = static_cast<int>(be32(20));
    // A stored size too large for an int comes out negative here, so the lower bound turns it away
    // as well as zero.
    if (texture.width <= 0 || texture.height <= 0 || texture.width > 4096 ||
        texture.height > 4096) {
      return std::nullopt;
    }
    return texture;
  }
  // Just the header: what the size reader above needs to read the file back.
  std::string EncodePng(const Texture& texture) const override {
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. The 16 bytes are the signature, the chunk length of 13 and the chunk type.
    std::string out("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (std::uint32_t v :
         {static_cast<std::uint32_t>(texture.width), static_cast<std::uint32_t>(texture.height)}) {
      // Writes the highest byte first, to match be32: 96 becomes 0, 0, 0, 96. With both sizes
      // added the result is 24 bytes, just the least that Decode accepts, so a picture cached on
      // disk can be read back.
      for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
    }
    return out;
  }
};

class WebImagesE2eTest : public ::testing::Test {
 protected:
  WebImagesE2eTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("kit_web_e2e_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since a cached picture would hide a
    // download the test expects.
    std::filesystem::remove_all(folder_);
    storage_ = std::make_shared<engine::DiskStorage>(folder_);
    stand_in::WebServiceOptions options;
    // Both values are set beyond the limits the avatar test uses: a stall of 5 s against a timeout
    // of 1.5 s, and 6 MiB against a maximum of 1 MiB.
    options.stall = 5s;
    options.oversized_bytes = 6u * 1024 * 1024;
    options.assets = {{"Tiles/classic", "bone_skin", 128, 64},
                      {"Chests/gone", "chest", 64, 64, /*missing=*/true}};
    std::string error;
    EXPECT_TRUE(web_.Start(options, &error)) << error;
  }
  ~WebImagesE2eTest() override {
    web_.Stop();
    std::filesystem::remove_all(folder_);
  }

  // Ticks the loop until done() holds, and returns false once at_most has passed on the real
  // clock. The wait for activity takes up to 5 ms a round, which keeps the loop from spinning. A
  // wait for a timeout needs at_most to be longer than that timeout.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds at_most = 5s) {
    const auto end = std::chrono::steady_clock::now() + at_most;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop_.Tick(engine::Seconds(0.005));
      http_.WaitForActivity(5ms);
    }
    return true;
  }

  std::filesystem::path folder_;
  std::shared_ptr<engine::DiskStorage> storage_;
  stand_in::WebService web_;
  engine::FrameLoop loop_;
  // Built on loop_, so it is declared after it and destroyed before it.
  engine::HttpClient http_{loop_};
  std::shared_ptr<PngSizeCodec> codec_ = std::make_shared<PngSizeCodec>();
  // The fallback picture. Tests compare it by pointer, so they show that this very texture was
  // handed out and not just one of the same size.
  TexturePtr square_ = std::make_shared<const Texture>(Texture{1, 1, {0xff000000u}});
};

TEST_F(WebImagesE2eTest, AnAvatarIsFetchedOnceCachedOnDiskAndFailuresGiveTheFallback) {
  WebImageConfig config;
  config.timeout = 1500ms;
  config.max_bytes = 1024 * 1024;
  ImageLoading loading = MakeImageLoading(
      http_, storage_, codec_, std::make_shared<BuiltInAvatars>(nullptr, square_), config);

  const std::string url = web_.AvatarUrl("player.png");
  AvatarImage first, second;
  // Loads with the flag set, and the check further down shows that this path leaves a file in the
  // disk cache.
  loading.avatars->Load(url, first, true, BuiltInAvatar::kSquare);
  loading.avatars->Load(url, second, true, BuiltInAvatar::kSquare);
  EXPECT_EQ(http_.PendingCount(), 1u);  // the second joined the first download
  ASSERT_TRUE(PumpUntil([&] { return first.Sprite() && second.Sprite(); }));
  EXPECT_EQ(first.Sprite()->width, 96);
  // Equal pointers: the picture was decoded once and the one texture went to both waiters.
  EXPECT_EQ(first.Sprite(), second.Sprite());
  EXPECT_TRUE(storage_->Exists("cache/" + core::utils::GetMd5Hash(url)));

  // A fresh process with a cold memory reads the disk and asks nobody.
  ImageLoading next_run = MakeImageLoading(
      http_, storage_, codec_, std::make_shared<BuiltInAvatars>(nullptr, square_), config);
  AvatarImage cached;
  next_run.avatars->Load(url, cached, false, BuiltInAvatar::kSquare);
  // Checked with no pumping in between, because a disk hit calls back before Enqueue returns.
  ASSERT_TRUE(cached.Sprite());
  EXPECT_EQ(cached.Sprite()->width, 96);
  EXPECT_EQ(http_.PendingCount(), 0u);

  // The four pictures cover different ways to fail in Finish: a reply that is not Ok, an empty
  // body, a timeout at 1.5 s and a body over max_bytes. Each ends as a null texture.
  for (const char* bad : {"missing.png", "empty.png", "stall.png", "oversized.png"}) {
    AvatarImage image;
    bool done = false;
    // Subscribed before Load, so a change made during the call is seen too.
    image.OnChanged([&](const TexturePtr&) { done = true; });
    loading.avatars->Load(web_.AvatarUrl(bad), image, true, BuiltInAvatar::kSquare);
    ASSERT_TRUE(PumpUntil([&] { return done; })) << bad;
    EXPECT_EQ(image.Sprite(), square_) << bad;
    // A null texture is never written, so a failed picture leaves nothing on disk that a later
    // load could mistake for a hit.
    EXPECT_FALSE(storage_->Exists("cache/" + core::utils::GetMd5Hash(web_.AvatarUrl(bad))));
  }
}

TEST_F(WebImagesE2eTest, ARemoteSpriteComesThroughTheCatalogueIntoTheDiskCache) {
  auto catalogue = std::make_shared<AssetCatalogue>(http_, storage_, AssetCatalogueConfig{});
  catalogue->SetRuntimeProperty("LiveRemote", web_.AssetLocation());
  RemoteSpriteProvider sprite(catalogue, codec_);
  TexturePtr loaded;
  // A count rather than a flag, so the second failure below can be told from the first.
  int failures = 0;
  sprite.on_loaded = [&](TexturePtr t) { loaded = std::move(t); };
  sprite.on_failed = [&] { ++failures; };
  sprite.SetAssetName("Tiles/classic");
  ASSERT_TRUE(PumpUntil([&] { return loaded != nullptr; }));
  EXPECT_EQ(loaded->width, 128);
  EXPECT_EQ(loaded->height, 64);
  EXPECT_TRUE(storage_->Exists(AssetCatalogue::CachePath("Tiles/classic")));

  sprite.SetAssetName("Chests/gone");  // listed, but 404
  ASSERT_TRUE(PumpUntil([&] { return failures == 1; }));
  // This name is not among the assets the fixture gave the service, yet it ends in on_failed just
  // like the listed one.
  sprite.SetAssetName("Not/listed");
  ASSERT_TRUE(PumpUntil([&] { return failures == 2; }));
}

TEST_F(WebImagesE2eTest, TheInstalledLoadingFetchesAnAvatarAndALocatedAssetForTheContainer) {
  engine::Container container(&loop_);
  // Bound without ownership because the fixture owns the client and destroys it after the test
  // body.
  container.BindInstance(engine::NonOwning(http_));
  ImageLoadingSetup setup;
  setup.codec = codec_;
  setup.default_avatar = std::make_shared<BuiltInAvatars>(nullptr, square_);
  // The same folder the fixture removes, so the installed loaders' files go with it.
  setup.data_folder = folder_;
  ImageLoadingInstaller(std::move(setup))(container);
  container.Start();

  auto avatars = container.Resolve<IAvatarLoader>();
  AvatarImage image;
  avatars->Load(web_.AvatarUrl("player.png"), image, false, BuiltInAvatar::kSquare);
  ASSERT_TRUE(PumpUntil([&] { return image.Sprite() != nullptr; }));
  EXPECT_EQ(image.Sprite()->width, 96);
  TexturePtr fallback;
  avatars->Load(
      "", [&](TexturePtr t) { fallback = std::move(t); }, false, BuiltInAvatar::kSquare);
  // No pumping comes before this check, so the fallback must have arrived within the Load call.
  EXPECT_EQ(fallback, square_);

  auto assets = container.Resolve<IRemoteAssetSystem>();
  assets->SetRuntimeProperty("LiveRemote", web_.AssetLocation());
  RemoteSpriteProvider sprite(assets, container.Resolve<IImageCodec>());
  TexturePtr loaded;
  sprite.on_loaded = [&](TexturePtr t) { loaded = std::move(t); };
  sprite.SetAssetName("Tiles/classic");
  ASSERT_TRUE(PumpUntil([&] { return loaded != nullptr; }));
  EXPECT_EQ(loaded->width, 128);
  // Checked on the file system directly, which shows that the installer put its cache under
  // data_folder.
  EXPECT_TRUE(std::filesystem::exists(folder_ / AssetCatalogue::CachePath("Tiles/classic")));
  // Disposed while the client and the loop, both owned by the fixture, are still alive.
  container.Dispose();
}

}  // namespace
}  // namespace kit
