// Our built-in emojis drawn from the colour emoji font (resting, mid-animation and tinted) and
// our avatar frames around an avatar, in both themes; the frame image is shown exactly while a
// sprite is set.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "kit/avatar_frames/avatar_frames.h"
#include "kit/emoji/emojis.h"
#include "kit/ui/avatar_frames/avatar_frame_view.h"
#include "kit/ui/emoji/emoji_content_view.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// A plain round avatar for the frames to sit around.
class AvatarDisc final : public QWidget {
 public:
  explicit AvatarDisc(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // The radius follows the shorter side, so the disc stays round and fills 72 percent of it,
    // leaving a margin for the frame.
    const double r = std::min(width(), height()) * 0.36;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0xa8, 0x9b));
    p.drawEllipse(c, r, r);
    QPainterPath round;
    round.addEllipse(c, r, r);
    // The clip trims the shoulders to the disc: their lower corners lie 0.65r across and 0.8r
    // down, about 1.03r from the centre and so just outside it.
    p.setClipPath(round);
    p.setBrush(QColor(0xf1, 0xf4, 0xf2));
    p.drawEllipse(c - QPointF(0, r * 0.25), r * 0.35, r * 0.35);
    // Qt measures these angles in sixteenths of a degree, so this is the upper half of the
    // ellipse, closed by a straight line.
    p.drawChord(QRectF(c.x() - r * 0.65, c.y() + r * 0.2, r * 1.3, r * 1.2), 0, 180 * 16);
  }
};

// The mould is returned as soon as Load comes back, so this relies on the callback running inside
// that call; it writes to a local variable and must not run later.
std::shared_ptr<const core::emoji::EmojiMould> BuiltInMould(const std::string& name) {
  std::shared_ptr<const core::emoji::EmojiMould> mould;
  core::emoji::BuiltInEmojis().Load(core::emoji::EmojisProvider::CacheKey(name),
                                    [&](auto loaded) { mould = std::move(loaded); });
  return mould;
}

TEST(CosmeticsViewsTest, EmojisAndAvatarFramesInBothThemes) {
  testing::EnsureApplication();
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  Backdrop backdrop;
  auto* grid = new QGridLayout(&backdrop);
  const auto names = core::emoji::BuiltInEmojis::Names();
  std::vector<EmojiContentView*> emojis;
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* view = new EmojiContentView(loop, BuiltInMould(names[i]), &backdrop);
    // Emojis fill rows of five, so index 7 goes to row 1, column 2. The frames take row 2, which
    // leaves room for ten emojis.
    grid->addWidget(view, static_cast<int>(i / 5), static_cast<int>(i % 5));
    emojis.push_back(view);
  }
  emojis[1]->SetColor(QColor(255, 120, 120));  // tinted red
  emojis[6]->SetColor(QColor(120, 160, 255, 160));
  std::vector<AvatarFrameView*> frames;
  const auto& sprites = core::avatar_frames::BuiltInAvatarFrames::All();
  // The loop runs one step past the last sprite to make the cell without a frame.
  for (std::size_t i = 0; i <= sprites.size(); ++i) {
    auto* cell = new QWidget(&backdrop);
    auto* avatar = new AvatarDisc(cell);
    auto* frame = new AvatarFrameView(cell);
    auto* layout = new QGridLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(avatar, 0, 0);
    // Both widgets share one grid cell, and the frame was created after the avatar, so it is
    // stacked on top of it.
    layout->addWidget(frame, 0, 0);
    // The last one has no frame: the image is hidden.
    if (i < sprites.size()) {
      frame->SetAvatarFrame(std::make_shared<core::avatar_frames::AvatarFrameSprite>(sprites[i]));
    }
    grid->addWidget(cell, 2, static_cast<int>(i));
    frames.push_back(frame);
  }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // Nothing has been shown yet, so isVisible would be false for every image; isHidden tells
    // whether the image itself was switched off.
    EXPECT_FALSE(frames[i]->FrameImage().isHidden());
  }
  EXPECT_TRUE(frames.back()->FrameImage().isHidden());
  // Setting null takes the frame away again, and the sprite is then put back so that the
  // screenshots include it.
  frames[0]->SetAvatarFrame(nullptr);
  EXPECT_TRUE(frames[0]->FrameImage().isHidden());
  frames[0]->SetAvatarFrame(std::make_shared<core::avatar_frames::AvatarFrameSprite>(sprites[0]));

  const auto& size = ScreenSizes()[0];
  for (Theme theme : {Theme::White, Theme::Black}) {
    SetLookTheme(backdrop, theme);
    const std::string suffix = theme == Theme::White ? "_white" : "_black";
    const QImage resting = Render(backdrop, size);
    EXPECT_FALSE(SaveScreenshot(resting, "cosmetics_resting" + suffix, size.name).empty());
    // The glyph is drawn in colour: a resting emoji's cell holds saturated pixels.
    const QRect cell = emojis[0]->geometry();
    const double ratio = static_cast<double>(resting.width()) / backdrop.width();
    // The first emoji is untinted, so any strong colour found comes from its glyph. The ratio
    // converts widget coordinates to image pixels: at a ratio of 2, widget x = 100 reads pixel
    // 200.
    int coloured = 0;
    for (int y = cell.top(); y < cell.bottom(); y += 2) {
      for (int x = cell.left(); x < cell.right(); x += 2) {
        const QColor c =
            resting.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        // Both limits are on a scale of 255; requiring brightness as well keeps out dark pixels
        // whose saturation is high but hardly seen.
        if (c.hsvSaturation() > 120 && c.value() > 120) ++coloured;
      }
    }
    EXPECT_GT(coloured, 50);
    for (auto* view : emojis) view->ShowAnimationOnce();
    clock.Advance(engine::Seconds(0.25));
    EXPECT_FALSE(
        SaveScreenshot(Render(backdrop, size), "cosmetics_playing" + suffix, size.name).empty());
    // The extra second carries the animation on past the picture, so the next theme's resting shot
    // does not start a quarter of a second into it.
    clock.Advance(engine::Seconds(1));
  }
}

}  // namespace
}  // namespace kit::ui
