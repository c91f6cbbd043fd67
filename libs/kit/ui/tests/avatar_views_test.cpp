// Avatars (initials on a colour, round and square, a loaded picture and the drawn built-in
// avatars), the loader of the avatar pictures, the sprite views, the cross-fader of
// two pictures and the invisible hit area over a card, in both themes at the four sizes; the
// fader hands the pointer only to a fully shown picture, the hit area draws nothing but clicks.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/assets/sprite_views.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/built_in_avatar_pictures.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/gradual_sprite_changer.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// A picture as a loaded avatar would bring it: a sunset of two bands.
TexturePtr Picture() {
  QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 96);
  sky.setColorAt(0, QColor(0xff, 0x9a, 0x3c));
  sky.setColorAt(1, QColor(0x7b, 0x2f, 0x8e));
  p.fillRect(image.rect(), sky);
  p.setBrush(QColor(0xff, 0xe0, 0x70));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(48, 60), 22, 22);
  p.end();
  return std::make_shared<const Texture>(FromImage(image));
}

TEST(AvatarViewsTest, AvatarsFaderAndHitAreaInBothThemes) {
  testing::EnsureApplication();
  Backdrop backdrop;
  auto* grid = new QGridLayout(&backdrop);
  grid->setContentsMargins(40, 32, 40, 32);
  grid->setSpacing(24);
  const QStringList names = {"Anna Petrova", "bob", "Ёлка Зимняя", ""};
  int column = 0;
  for (const QString& name : names) {
    for (BuiltInAvatar shape : {BuiltInAvatar::kRound, BuiltInAvatar::kSquare}) {
      auto* avatar = new AvatarView(&backdrop, shape);
      avatar->SetName(name);
      avatar->setMinimumSize(96, 96);
      grid->addWidget(avatar, shape == BuiltInAvatar::kRound ? 0 : 1, column);
    }
    ++column;
  }
  auto* pictured = new AvatarView(&backdrop);
  pictured->SetName("Picture Owner");
  pictured->Image().SetSprite(Picture());
  pictured->setMinimumSize(96, 96);
  grid->addWidget(pictured, 0, column);
  // The drawn built-in avatars: every variant, as the loaders' fallback draws them.
  for (int variant = 0; variant < kBuiltInAvatarVariants; ++variant) {
    for (BuiltInAvatar shape : {BuiltInAvatar::kRound, BuiltInAvatar::kSquare}) {
      auto* built_in = new AvatarView(&backdrop, shape);
      built_in->Image().SetSprite(
          std::make_shared<const Texture>(FromImage(DrawBuiltInAvatar(shape, variant, 192))));
      built_in->setMinimumSize(96, 96);
      grid->addWidget(built_in, shape == BuiltInAvatar::kRound ? 3 : 4, variant);
    }
  }

  auto* first = new Card;
  new QGridLayout(first);
  first->layout()->addWidget(new TextLabel("First", TextStyle::Heading));
  auto* second = new Card;
  new QGridLayout(second);
  second->layout()->addWidget(new TextLabel("Second", TextStyle::Heading));
  auto* fader = new GradualSpriteChanger(first, second, &backdrop);
  fader->setMinimumSize(200, 120);
  fader->SetValue(0.5f);
  grid->addWidget(fader, 2, 0, 1, 2);

  auto* target = new Card(&backdrop);
  target->setMinimumSize(200, 120);
  grid->addWidget(target, 2, 2, 1, 2);
  auto* hit = new HitArea(target);
  int clicks = 0;
  hit->on_clicked = [&] { ++clicks; };

  for (const auto& size : ScreenSizes()) {
    for (Theme theme : {Theme::White, Theme::Black}) {
      SetLookTheme(backdrop, theme);
      const std::string suffix = theme == Theme::White ? "_white" : "_black";
      const QImage shot = Render(backdrop, size);
      EXPECT_FALSE(SaveScreenshot(shot, "avatars" + suffix, size.name).empty());
    }
  }

  // The hit area adds nothing to the picture, and a click on it counts.
  hit->setGeometry(target->rect());
  const QImage with = target->grab().toImage();
  hit->hide();
  const QImage without = target->grab().toImage();
  hit->show();
  EXPECT_EQ(with, without);
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->rect().center());
  EXPECT_EQ(clicks, 1);

  // Half way, neither picture takes the pointer; at the ends only the shown one does.
  EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(second->testAttribute(Qt::WA_TransparentForMouseEvents));
  fader->SetValue(1.0f);
  EXPECT_FALSE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(second->testAttribute(Qt::WA_TransparentForMouseEvents));
  fader->SetValue(0.0f);
  EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(second->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(NearlyEqual(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(NearlyEqual(1.0f, 0.999f));
}

TEST(AvatarViewsTest, InitialsAndColoursAreStable) {
  EXPECT_EQ(AvatarInitials("anna maria petrova"), "AM");
  EXPECT_EQ(AvatarInitials("  bob "), "B");
  EXPECT_EQ(AvatarInitials(""), "?");
  EXPECT_EQ(AvatarColour("Anna"), AvatarColour("Anna"));
  EXPECT_NE(AvatarColour("Anna"), AvatarColour("Boris"));
}

TEST(QtImageCodecTest, DecodesRoundTripsAndRefusesHugeOrBrokenPictures) {
  QtImageCodec codec(64);
  const TexturePtr picture = Picture();  // 96 x 96: larger than this codec accepts
  const std::string png = QtImageCodec().EncodePng(*picture);
  ASSERT_FALSE(png.empty());
  EXPECT_FALSE(codec.Decode(png));
  auto decoded = QtImageCodec().Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, picture->pixels);
  EXPECT_FALSE(codec.Decode("not a picture"));
  EXPECT_FALSE(codec.Decode(png.substr(0, 40)));
}

// Answers each load by hand, as the image chains would later.
class ManualAvatarLoader final : public IAvatarLoader {
 public:
  void Load(const std::string& url, AvatarImage& target, bool, BuiltInAvatar fallback) override {
    urls.push_back(url);
    fallbacks.push_back(fallback);
    targets.push_back(&target);
  }
  void Load(const std::string&, std::function<void(TexturePtr)>, bool, BuiltInAvatar) override {}
  std::vector<std::string> urls;
  std::vector<BuiltInAvatar> fallbacks;
  std::vector<AvatarImage*> targets;
};

TEST(AvatarViewsTest, APictureLoadsOncePerUrlThroughTheProcessLoaderAndInitialsShowMeanwhile) {
  testing::EnsureApplication();
  {
    AvatarPicture nobody([] {});
    nobody.Load("http://127.0.0.1/a.png");  // no loader: the initials stay
    EXPECT_FALSE(nobody.HasPicture());
    nobody.Load("");  // no URL: the built-in avatar, as a loader would answer
    EXPECT_TRUE(nobody.HasPicture());
  }
  auto loader = std::make_shared<ManualAvatarLoader>();
  AvatarPicture::SetLoader(loader);
  int repaints = 0;
  AvatarPicture picture([&] { ++repaints; });
  picture.Load("http://127.0.0.1/a.png");
  picture.Load("http://127.0.0.1/a.png");
  ASSERT_EQ(loader->urls.size(), 1u);
  EXPECT_EQ(loader->fallbacks[0], BuiltInAvatar::kSquare);
  EXPECT_FALSE(picture.HasPicture());
  loader->targets[0]->SetSprite(Picture());
  EXPECT_TRUE(picture.HasPicture());
  EXPECT_GT(repaints, 0);
  // Another player's URL clears the old face at once: never the previous player's picture.
  picture.Load("http://127.0.0.1/b.png");
  EXPECT_FALSE(picture.HasPicture());
  EXPECT_EQ(loader->urls.size(), 2u);
  AvatarPicture::SetLoader(nullptr);
}

// Sprites by address held by the test; one sprite view of each kind, drawn once loaded and
// once late (the spinner, the turning loader sprite, the default sprite).
class ManualAssets final : public IRemoteAssetSystem {
 public:
  AssetHandle Load(const std::string&) override {
    handles.push_back(std::make_shared<AssetOperation>());
    return handles.back();
  }
  void Release(const AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
  std::vector<AssetHandle> handles;
};

TEST(SpriteViewsTest, LoadedAndLateSpritesOfTheThreeViews) {
  testing::EnsureApplication();
  engine::FrameLoop loop;
  engine::TweenManager tweens(loop);
  auto assets = std::make_shared<ManualAssets>();
  auto codec = std::make_shared<QtImageCodec>();
  SpriteSource source{assets, codec, nullptr};
  const std::string png = codec->EncodePng(*Picture());
  const TexturePtr built_in =
      std::make_shared<const Texture>(FromImage(DrawBuiltInAvatar(BuiltInAvatar::kSquare, 2, 96)));

  Backdrop backdrop;
  auto* grid = new QGridLayout(&backdrop);
  grid->setContentsMargins(60, 60, 60, 60);
  grid->setSpacing(40);
  auto* loaded = new AdvancedSpriteView(loop, tweens, source, &backdrop);
  auto* late = new AdvancedSpriteView(loop, tweens, source, &backdrop);
  auto* older = new SpriteLoaderView(loop, tweens, source, built_in, &backdrop);
  auto* replacer = new LoadedSpriteReplacerView(source, built_in, &backdrop);
  int column = 0;
  for (QWidget* view : std::initializer_list<QWidget*>{loaded, late, older, replacer}) {
    view->setMinimumSize(120, 120);
    grid->addWidget(view, 0, column++);
  }
  backdrop.show();
  loaded->Loader().SetAssetName("Packs/sunset");
  late->Loader().SetAssetName("Packs/late");
  older->Loader().SetAssetName("Packs/older");
  replacer->ReplaceWith("Packs/replaced");
  assets->handles[0]->Succeed(std::make_shared<const std::string>(png));
  for (int i = 0; i < 12; ++i) loop.Tick(engine::Seconds(1.0 / 60));
  EXPECT_TRUE(loaded->Image().HasPicture());
  EXPECT_FALSE(loaded->LoaderSpinner().isVisible());
  EXPECT_TRUE(late->LoaderSpinner().isVisible());
  EXPECT_TRUE(replacer->HasPicture());  // the default until its sprite comes

  for (const auto& size : ScreenSizes()) {
    for (Theme theme : {Theme::White, Theme::Black}) {
      SetLookTheme(backdrop, theme);
      const std::string suffix = theme == Theme::White ? "_white" : "_black";
      EXPECT_FALSE(
          SaveScreenshot(Render(backdrop, size), "sprite_views" + suffix, size.name).empty());
    }
  }
}

}  // namespace
}  // namespace kit::ui
