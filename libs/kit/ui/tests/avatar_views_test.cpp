// Avatars (initials on a colour, round and square, and a loaded picture), the cross-fader of
// two pictures and the invisible hit area over a card, in both themes at the four sizes; the
// fader hands the pointer only to a fully shown picture, the hit area draws nothing but clicks.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <memory>
#include <string>

#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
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
  grid->setContentsMargins(60, 60, 60, 60);
  grid->setSpacing(40);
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

}  // namespace
}  // namespace kit::ui
