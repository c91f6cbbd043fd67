// The three sprite views over a remote asset system the test completes by hand: the 5-frame
// spinner delay, the fall back to the default address, the turning loader sprite and the
// replacer's default sprite.

#include "kit/assets/sprite_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace kit {
namespace {

// Nothing completes by itself. The address and the handle of the i-th request sit at the same
// index, so a test picks a request by its order.
class ManualSystem final : public IRemoteAssetSystem {
 public:
  AssetHandle Load(const std::string& address) override {
    loads.push_back(address);
    // A fresh operation for each call, even for a repeated address, so the length of loads is the
    // number of requests made.
    auto handle = std::make_shared<AssetOperation>();
    handles.push_back(handle);
    return handle;
  }
  // The handle stays in the list after a release, which lets a test complete a request whose view
  // is already gone.
  void Release(const AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
  void Succeed(std::size_t i, const std::string& bytes) {
    handles.at(i)->Succeed(std::make_shared<const std::string>(bytes));
  }

  std::vector<std::string> loads;
  std::vector<AssetHandle> handles;
};

// Any bytes but "bad" decode into a texture as wide as the bytes are long.
struct LengthCodec final : IImageCodec {
  // The width tells the tests which bytes arrived: "abcd" gives 4 and "xy" gives 2.
  std::optional<Texture> Decode(std::string_view bytes) const override {
    if (bytes == "bad") return std::nullopt;
    Texture t;
    t.width = static_cast<int>(bytes.size());
    return t;
  }
  std::string EncodePng(const Texture&) const override { return {}; }
};

struct FakeImage final : ISpriteImage {
  void SetEnabled(bool value) override { enabled = value; }
  void SetSprite(TexturePtr value) override {
    sprite = std::move(value);
    ++sprites_set;
  }
  void SetAngle(double value) override { angle = value; }
  bool enabled = true;
  TexturePtr sprite;
  // Counts assignments, so setting the same sprite again is noticed although the pointer would
  // look unchanged.
  int sprites_set = 0;
  double angle = 0;
};

struct FakeSpinner final : ISpinnerObject {
  void SetActive(bool value) override {
    active = value;
    // Counts calls and not transitions: switching off a spinner that is already off adds one too.
    ++changes;
  }
  bool active = false;
  int changes = 0;
};

class SpriteViewsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.Tick(engine::Seconds(1.0 / 60));
  }
  // Minus one means no sprite at all, which keeps it apart from a decoded texture of width 0.
  int Width() const { return image_.sprite ? image_.sprite->width : -1; }

  // Declared in order of need: the tweens take the loop, the source takes the system and the
  // animator takes the tweens. The loaders are locals of the tests, so they are destroyed before
  // these.
  engine::FrameLoop loop_;
  engine::TweenManager tweens_{loop_};
  std::shared_ptr<ManualSystem> system_ = std::make_shared<ManualSystem>();
  SpriteSource source_{system_, std::make_shared<LengthCodec>(), nullptr};
  FakeImage image_;
  FakeSpinner spinner_;
  double spinner_angle_ = 0;
  LoaderAnimator animator_{tweens_, [this](double a) { spinner_angle_ = a; }};
};

TEST_F(SpriteViewsTest, ASpriteWithinFiveFramesNeverShowsTheSpinnerALateOneDoes) {
  AdvancedSpriteLoader quick(loop_, source_, image_, spinner_, animator_);
  quick.Start();
  quick.SetAssetName("Chests/wood");
  EXPECT_FALSE(image_.enabled);  // hidden while it loads
  // Three frames are inside the five-frame delay, so the sprite arrives before the spinner is due.
  Frames(3);
  system_->Succeed(0, "abcd");
  EXPECT_TRUE(image_.enabled);
  EXPECT_EQ(Width(), 4);
  EXPECT_TRUE(quick.DidLoad());
  // Runs well past the delay of the finished load; its timer must not bring up the spinner over a
  // sprite already shown.
  Frames(10);
  EXPECT_FALSE(spinner_.active);
  EXPECT_FALSE(animator_.IsPlaying());
  EXPECT_TRUE(image_.enabled);

  quick.SetAssetName("Chests/gold");
  EXPECT_FALSE(quick.DidLoad());
  // The spinner is due on the fifth frame exactly, and the image stays hidden behind it until the
  // bytes come.
  Frames(5);
  EXPECT_TRUE(spinner_.active);
  EXPECT_TRUE(animator_.IsPlaying());
  EXPECT_FALSE(image_.enabled);
  system_->Succeed(1, "abcdefg");
  EXPECT_FALSE(spinner_.active);
  EXPECT_FALSE(animator_.IsPlaying());
  EXPECT_TRUE(image_.enabled);
  EXPECT_EQ(Width(), 7);
}

TEST_F(SpriteViewsTest, AFailedOrUndecodableSpriteFallsBackToTheDefaultAddress) {
  for (bool undecodable : {false, true}) {
    ManualSystem& system = *system_;
    // Both rounds share one system, so the lists are emptied to make the indices start from 0
    // again.
    system.loads.clear();
    system.handles.clear();
    AdvancedSpriteLoader loader(loop_, source_, image_, spinner_, animator_);
    loader.SetDefaultAssetName("Chests/default");
    loader.SetAssetName("Chests/broken");
    if (undecodable) {
      system.Succeed(0, "bad");
    } else {
      system.handles[0]->Fail();
    }
    // Stops the test here if the default was not asked for, because the next step completes
    // request 1.
    ASSERT_EQ(system.loads, (std::vector<std::string>{"Chests/broken", "Chests/default"}))
        << undecodable;
    system.Succeed(1, "xy");
    EXPECT_EQ(Width(), 2) << undecodable;
    // Lets the delay of this round run out while its loader is still alive.
    Frames(5);
  }
}

TEST_F(SpriteViewsTest, WithNoDefaultAFailureClearsTheAddressAndTheSpinnerKeepsTurning) {
  AdvancedSpriteLoader loader(loop_, source_, image_, spinner_, animator_);
  loader.SetAssetName("Chests/broken");
  system_->handles[0]->Fail();
  EXPECT_EQ(system_->loads.size(), 1u);
  // The failure does not cancel the delay, so the spinner still appears on the fifth frame with
  // nothing left to end it.
  Frames(5);
  EXPECT_TRUE(spinner_.active);
  EXPECT_TRUE(animator_.IsPlaying());
  EXPECT_FALSE(loader.DidLoad());
  loader.SetAssetName("Chests/broken");  // the address was cleared: it is asked again
  EXPECT_EQ(system_->loads.size(), 2u);
}

TEST_F(SpriteViewsTest, AViewGoneWithinTheDelayOrBeforeItsSpriteIsNeverTouched) {
  {
    AdvancedSpriteLoader loader(loop_, source_, image_, spinner_, animator_);
    loader.SetAssetName("Chests/wood");
  }
  {
    SpriteLoader older(loop_, tweens_, source_, image_, nullptr);
    older.Start();
    older.SetAssetName("Chests/gold");
  }
  // Taken after both loaders are destroyed, so calls made by their destructors do not count
  // against the check.
  const int changes = spinner_.changes;
  Frames(10);
  // Completes both abandoned requests. The callbacks still fire on the operations, but must no
  // longer reach the image or the spinner.
  for (std::size_t i = 0; i < system_->handles.size(); ++i) system_->Succeed(i, "late");
  EXPECT_EQ(spinner_.changes, changes);
  EXPECT_EQ(image_.sprites_set, 0);
  // The loaders hid the image when they asked for their sprites, and nothing has shown it since.
  EXPECT_FALSE(image_.enabled);
}

TEST_F(SpriteViewsTest, TheOlderLoaderTurnsItsLoaderSpriteUntilTheSpriteComesThenStandsStill) {
  auto loader_sprite = std::make_shared<const Texture>(Texture{99, 99, {}});
  SpriteLoader loader(loop_, tweens_, source_, image_, loader_sprite);
  loader.SetDefaultAssetName("Packs/default");
  loader.Start();
  loader.SetAssetName("Packs/summer");
  Frames(5);
  EXPECT_TRUE(image_.enabled);
  // This loader has no separate spinner object: after the delay the image itself shows the loader
  // sprite and turns.
  EXPECT_EQ(image_.sprite, loader_sprite);
  EXPECT_TRUE(loader.IsTurning());
  Frames(20);
  // The turning runs towards negative angles.
  EXPECT_LT(image_.angle, 0);
  system_->Succeed(0, "bad");  // like a failure: the default is asked
  ASSERT_EQ(system_->loads.size(), 2u);
  system_->Succeed(1, "abc");
  EXPECT_FALSE(loader.IsTurning());
  // The angle goes back to zero along with the stop, otherwise the new sprite would be left
  // tilted.
  EXPECT_EQ(image_.angle, 0);
  EXPECT_EQ(Width(), 3);
  Frames(10);
  EXPECT_EQ(Width(), 3);  // a later delay finds it loaded and leaves it
}

TEST_F(SpriteViewsTest, TheReplacerShowsItsDefaultUntilANewSpriteArrivesAndKeepsALoadedOne) {
  auto default_sprite = std::make_shared<const Texture>(Texture{1, 1, {}});
  LoadedSpriteReplacer replacer(source_, image_, default_sprite);
  replacer.ReplaceWith("Offers/a");
  EXPECT_EQ(image_.sprite, default_sprite);
  system_->Succeed(0, "aaaa");
  EXPECT_EQ(Width(), 4);
  const int set = image_.sprites_set;
  replacer.ReplaceWith("Offers/a");
  // Asking for the loaded address again neither puts the default back nor sends a request, so the
  // image does not flicker.
  EXPECT_EQ(image_.sprites_set, set);  // already shown
  EXPECT_EQ(system_->loads.size(), 1u);

  replacer.ReplaceWith("Offers/b");
  // A different address puts the default back at once, so the old sprite is not left up for the
  // new address.
  EXPECT_EQ(image_.sprite, default_sprite);
  system_->handles[1]->Fail();
  // The replacer has no second address to try, so after a failure the default sprite simply stays.
  EXPECT_EQ(image_.sprite, default_sprite);
}

}  // namespace
}  // namespace kit
