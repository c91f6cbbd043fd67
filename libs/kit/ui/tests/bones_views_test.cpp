// The bones drawn from our skins: all 28 standing and lying, backs, a dimmed and a shadowed
// tile, one bone from tiny to large (crisp at every size), and collection tiles set from the
// coloured-pip skin; in both themes at every screen size.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "kit/bones/default_bone_skins.h"
#include "kit/ui/bones/bone_painter.h"
#include "kit/ui/bones/bone_setter_view.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// The values of bone id 0..27 (0-0, 0-1 ... 6-6).
std::pair<int, int> ValuesOf(int id) {
  int first = 0;
  while (id > 6 - first) {
    id -= 7 - first;
    ++first;
  }
  return {first, first + id};
}

// Every bone on the screen's backdrop, laid out in units.
class BoneBoard final : public QWidget {
 public:
  BoneBoard() {
    for (int i = 0; i < 7; ++i) collection.push_back(new BoneSetterView(this));
  }
  std::vector<BoneSetterView*> collection;

 protected:
  void resizeEvent(QResizeEvent*) override {
    const double u = UnitOf(this);
    for (std::size_t i = 0; i < collection.size(); ++i) {
      collection[i]->setGeometry(static_cast<int>((40 + i * 58) * u), static_cast<int>(560 * u),
                                 static_cast<int>(50 * u), static_cast<int>(100 * u));
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = PaletteOf(this);
    PaintBackdrop(p, rect(), palette);
    const double u = UnitOf(this);
    auto skin = bones::DefaultBoneSkin(ThemeOf(this));
    // Standing: two rows of 14.
    for (int id = 0; id < 28; ++id) {
      const auto [a, b] = ValuesOf(id);
      const QRectF body((40 + (id % 14) * 46) * u, (36 + (id / 14) * 90) * u, 34 * u, 68 * u);
      PaintBone(p, body, *skin, a, b, {BoneOrientation::Vertical, false, 0.0, true});
    }
    // Lying: seven rows of four.
    for (int id = 0; id < 28; ++id) {
      const auto [a, b] = ValuesOf(id);
      const QRectF body((720 + (id % 4) * 132) * u, (36 + (id / 4) * 52) * u, 80 * u, 40 * u);
      PaintBone(p, body, *skin, a, b, {BoneOrientation::Horizontal, false, 0.0, true});
    }
    // Backs standing and lying, a dimmed face, a shadowed one and a dimmed back.
    for (int i = 0; i < 4; ++i) {
      const QRectF body((40 + i * 46) * u, 240 * u, 34 * u, 68 * u);
      PaintBone(p, body, *skin, 0, 0, {BoneOrientation::Vertical, true, 0.0, true});
    }
    PaintBone(p, QRectF(230 * u, 254 * u, 80 * u, 40 * u), *skin, 0, 0,
              {BoneOrientation::Horizontal, true, 0.0, true});
    PaintBone(p, QRectF(340 * u, 240 * u, 34 * u, 68 * u), *skin, 5, 6,
              {BoneOrientation::Vertical, false, 0.8, false});
    PaintBone(p, QRectF(390 * u, 240 * u, 34 * u, 68 * u), *skin, 5, 6,
              {BoneOrientation::Vertical, false, 0.0, true});
    PaintBone(p, QRectF(440 * u, 240 * u, 34 * u, 68 * u), *skin, 0, 0,
              {BoneOrientation::Vertical, true, 0.8, false});
    // One bone from 12 to 120 units tall.
    double x = 40;
    for (double height : {12.0, 16.0, 24.0, 36.0, 52.0, 76.0, 120.0}) {
      PaintBone(p, QRectF(x * u, (540 - height) * u, height / 2 * u, height * u), *skin, 6, 4,
                {BoneOrientation::Vertical, false, 0.0, true});
      x += height / 2 + 20;
    }
  }
};

TEST(BonesViewsTest, AllBonesBacksAndSizesInBothThemes) {
  testing::EnsureApplication();
  BoneBoard board;
  const auto coloured = bones::ColouredPipsBoneSkin(Theme::White);
  for (int value = 0; value < 7; ++value) board.collection[value]->SetupBone(coloured, value, 6);
  // The collection tiles show the pips of the table with the skin's sprite of each value.
  const auto& tile = *board.collection[2];
  int shown = 0;
  for (const auto& pip : tile.UpperDots()) shown += pip.shown;
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(tile.UpperDots()[5].sprite, coloured->GetDotForValue(2));
  EXPECT_EQ(tile.LowerDots()[1].sprite, coloured->GetDotForValue(6));
  EXPECT_EQ(tile.Face().sprite, coloured->GetFrontVertical());

  for (Theme theme : {Theme::White, Theme::Black}) {
    SetLookTheme(board, theme);
    const auto back = bones::DefaultBoneSkin(theme)->GetBack();
    for (const auto& size : ScreenSizes()) {
      const QImage shot = Render(board, size);
      const std::string name = std::string("bones_") + (theme == Theme::White ? "white" : "black");
      EXPECT_FALSE(SaveScreenshot(shot, name, size.name).empty());
      // Ivory faces and the backs' colour are on screen in their share.
      const auto face = bones::DefaultBoneSkin(theme)->GetFrontVertical();
      EXPECT_GT(testing::ColourShare(shot, QColor::fromRgb(face->fill), 14), 0.03) << size.name;
      EXPECT_GT(testing::ColourShare(shot, QColor::fromRgb(back->fill), 14), 0.002) << size.name;
    }
  }
}

}  // namespace
}  // namespace kit::ui
