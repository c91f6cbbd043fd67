/*
 * Painting helpers that draw reward tiles, a progress bar, a gift box, stars and a set's tile
 * straight onto the painter they are given. Sizes come from the rectangle passed in, with a unit
 * factor for margins, line widths and radii, so the same code serves any scale. PaintSetTile and
 * PaintRewardTiles choose a bone skin through the local skin functions and leave the bone itself
 * to the kit's painter. Pens, brushes and fonts are left changed on return, so a caller that needs
 * its own back must save and restore the painter.
 */
#include "box/box_painting.h"

#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "kit/bones/default_bone_skins.h"
#include "kit/ui/bones/bone_painter.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"

namespace collections::ui {
namespace {

// A bone that is not collected: a plain face in the theme's muted colours, its pips as faint
// dots, no back.
class LockedBoneSkin final : public kit::bones::IBoneViewResources {
 public:
  // Both sprites are made once for the theme and then handed out by the getters, so painting a
  // locked bone allocates no new ones.
  explicit LockedBoneSkin(kit::ui::Theme theme) {
    const bool dark = theme == kit::ui::Theme::Black;
    face_ = std::make_shared<kit::bones::BoneSprite>(
        kit::bones::BoneSprite{"Locked", dark ? 0x4a4f5cu : 0xc9ccd3u, dark ? 0x363a44u : 0xa9adb6u,
                               dark ? 0x363a44u : 0xa9adb6u});
    dot_ = std::make_shared<kit::bones::BoneSprite>(
        kit::bones::BoneSprite{"Point", dark ? 0x666b78u : 0xb0b4bcu, dark ? 0x5a5f6cu : 0x9ea2aau,
                               dark ? 0x666b78u : 0xb0b4bcu});
  }
  kit::bones::BoneSpritePtr GetFrontVertical() override { return face_; }
  kit::bones::BoneSpritePtr GetFrontHorizontal() override { return face_; }
  kit::bones::BoneSpritePtr GetBack() override { return nullptr; }
  // A blank half has no pip to draw, so 0 gives null; other values share one dot.
  kit::bones::BoneSpritePtr GetDotForValue(int value) override {
    return value == 0 ? nullptr : dot_;
  }

 private:
  kit::bones::BoneSpritePtr face_;
  kit::bones::BoneSpritePtr dot_;
};

// Picks a skin by a word in the address: one containing "marble" gets coloured pips, and any
// other, even an empty one, the classic skin. The match is case-sensitive.
kit::bones::IBoneViewResources& SkinFor(const std::string& address, kit::ui::Theme theme) {
  // Skins live for the program; one per style and theme.
  static auto classic_white = kit::bones::DefaultBoneSkin(kit::ui::Theme::White);
  static auto classic_black = kit::bones::DefaultBoneSkin(kit::ui::Theme::Black);
  static auto coloured_white = kit::bones::ColouredPipsBoneSkin(kit::ui::Theme::White);
  static auto coloured_black = kit::bones::ColouredPipsBoneSkin(kit::ui::Theme::Black);
  const bool dark = theme == kit::ui::Theme::Black;
  if (address.find("marble") != std::string::npos) {
    return dark ? *coloured_black : *coloured_white;
  }
  return dark ? *classic_black : *classic_white;
}

// One locked skin per theme, made on first use and shared by all tiles, so the returned reference
// stays good for later calls.
LockedBoneSkin& LockedSkin(kit::ui::Theme theme) {
  static LockedBoneSkin white(kit::ui::Theme::White);
  static LockedBoneSkin black(kit::ui::Theme::Black);
  return theme == kit::ui::Theme::Black ? black : white;
}

QColor VariantColour(int variant, const kit::ui::Palette& palette) {
  // C++ keeps the sign in %, so the extra + 3 brings negative variants into 0 to 2: -1 becomes 2,
  // and 4 becomes 1.
  switch (((variant % 3) + 3) % 3) {
    case 1:
      // Lightness runs from 0 to 255, so below 128 the theme counts as dark and the colour is
      // shaded the opposite way.
      return kit::ui::Shade(palette.fill, palette.background_top.lightness() < 128 ? -0.55 : 0.7);
    case 2:
      return kit::ui::Shade(palette.accent, palette.background_top.lightness() < 128 ? -0.55 : 0.7);
    default:
      return palette.surface_sunken;
  }
}

// The icon is loaded and parsed on each call. If that fails, nothing is drawn and the tile stays
// without a picture.
void PaintIcon(QPainter& p, const QRectF& rect, const QString& name) {
  QSvgRenderer svg(QStringLiteral(":/kit/icons/%1.svg").arg(name));
  if (svg.isValid()) svg.render(&p, rect);
}

}  // namespace

void PaintStar(QPainter& p, const QPointF& centre, double radius, const QColor& colour) {
  QPainterPath star;
  // Ten corners, 36 degrees apart, take turns between the full radius and 0.45 of it. The first is
  // straight up, since y grows downwards: with a radius of 10 it lies 10 above the centre, and the
  // next is an inner one 2.6 to the right and 3.6 above.
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? radius : radius * 0.45;
    const double a = -M_PI / 2 + i * M_PI / 5;
    const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    if (i == 0) {
      star.moveTo(point);
    } else {
      star.lineTo(point);
    }
  }
  star.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(star);
}

void PaintRewardTiles(QPainter& p, const QRectF& area,
                      const std::vector<views::BoxRewardViewData>& rewards,
                      const kit::ui::Palette& palette, double unit, double tile) {
  // Also keeps n from being 0 in the division below.
  if (rewards.empty()) return;
  const double gap = kit::ui::kSpaceM * unit;
  const int n = static_cast<int>(rewards.size());
  // The side is the smallest of the wanted size, the area's height and an equal share of its
  // width. With 4 rewards in an area 300 wide and gaps of 12, the share is (300 - 36) / 4 = 66, so
  // tiles asked for at 96 shrink to 66 and just fill the row.
  const double side = std::min({tile * unit, area.height(), (area.width() - gap * (n - 1)) / n});
  const double total = n * side + (n - 1) * gap;
  double x = area.center().x() - total / 2;
  const double y = area.center().y() - side / 2;
  for (const auto& reward : rewards) {
    const QRectF face(x, y, side, side);
    kit::ui::PaintSoftShadow(p, face, kit::ui::kRadiusS * unit, 5 * unit, 2 * unit, palette.shadow);
    p.setPen(QPen(palette.outline, std::max(1.0, unit)));
    p.setBrush(palette.surface);
    p.drawRoundedRect(face, kit::ui::kRadiusS * unit, kit::ui::kRadiusS * unit);
    // A currency reward gives up more space at the bottom, 0.35 of the side instead of 0.1, so
    // that its amount fits under the picture.
    const QRectF picture = face.adjusted(side * 0.2, side * 0.1, -side * 0.2,
                                         reward.currency ? -side * 0.35 : -side * 0.1);
    if (reward.reward_type == 0) {
      PaintIcon(p, picture, "coins");
    } else if (reward.reward_type == 1) {
      // Types 0 and 1 have icons of their own. For the rest the name decides: the prefix "Tiles/"
      // means a bone, anything else a star. rfind with position 0 tests only the start of the
      // name.
      PaintIcon(p, picture, "tickets");
    } else if (reward.name.rfind("Tiles/", 0) == 0) {
      const double h = picture.height();
      const QRectF body(picture.center().x() - h / 4, picture.top(), h / 2, h);
      // The white theme's skin is used whatever palette the screen has.
      kit::ui::PaintBone(p, body, SkinFor(reward.name, kit::ui::Theme::White), 6, 6);
    } else {
      PaintIcon(p, picture, "star");
    }
    if (reward.currency) {
      p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, unit));
      p.setPen(palette.text);
      p.drawText(QRectF(face.left(), face.bottom() - side * 0.36, face.width(), side * 0.3),
                 Qt::AlignCenter, Q(reward.amount));
    }
    x += side + gap;
  }
}

void PaintProgressBar(QPainter& p, const QRectF& rect, double fraction,
                      const kit::ui::Palette& palette) {
  const double r = rect.height() / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(palette.surface_sunken);
  p.drawRoundedRect(rect, r, r);
  const double f = std::clamp(fraction, 0.0, 1.0);
  if (f <= 0) return;
  QRectF fill = rect;
  // The fill is never narrower than it is high, so its round ends keep their shape: on a 200 by 20
  // track, 0.05 would give 10 but is drawn as 20. A fraction of 0 or less has already returned
  // with the bare track.
  fill.setWidth(std::max(rect.height(), rect.width() * f));
  p.setBrush(palette.fill);
  p.drawRoundedRect(fill, r, r);
}

void PaintSeasonBox(QPainter& p, const QRectF& rect, bool enabled,
                    const kit::ui::Palette& palette) {
  const double w = rect.width();
  // All parts are shares of the rectangle: the lid covers 0.24 to 0.42 of the height and the body
  // 0.38 to 0.96. They overlap a little, and the lid is painted second to hide the body's upper
  // edge.
  const QRectF body(rect.left() + w * 0.1, rect.top() + rect.height() * 0.38, w * 0.8,
                    rect.height() * 0.58);
  const QRectF lid(rect.left() + w * 0.04, rect.top() + rect.height() * 0.24, w * 0.92,
                   rect.height() * 0.18);
  const QColor base = enabled ? palette.red.face : palette.outline;
  const QColor ribbon = enabled ? palette.accent : palette.text_muted;
  p.setPen(Qt::NoPen);
  p.setBrush(kit::ui::Shade(base, -0.15));
  p.drawRoundedRect(body, w * 0.05, w * 0.05);
  p.setBrush(base);
  p.drawRoundedRect(lid, w * 0.04, w * 0.04);
  p.setBrush(ribbon);
  p.drawRect(QRectF(rect.center().x() - w * 0.07, lid.top(), w * 0.14, body.bottom() - lid.top()));
  // The bow.
  const double bow = w * 0.16;
  // The two loops stop 0.1 of bow short of the middle on either side and reach a little below the
  // lid's top, so they sit on the ribbon.
  p.drawEllipse(QRectF(rect.center().x() - bow * 1.6, lid.top() - bow * 0.9, bow * 1.5, bow));
  p.drawEllipse(QRectF(rect.center().x() + bow * 0.1, lid.top() - bow * 0.9, bow * 1.5, bow));
  if (enabled) {
    for (int i = 0; i < 3; ++i) {
      // Three small stars stand above the box at 0.2, 0.5 and 0.8 of the width, only when it is
      // enabled.
      PaintStar(p, QPointF(rect.left() + w * (0.2 + 0.3 * i), rect.top() + rect.height() * 0.08),
                w * 0.035, kit::ui::Shade(palette.accent, 0.3));
    }
  }
}

void PaintSetTile(QPainter& p, const QRectF& rect, const views::BoneTileViewData& tile,
                  kit::ui::Theme theme, const kit::ui::Palette& palette, double unit,
                  double angle) {
  const double radius = kit::ui::kRadiusS * unit;
  p.setPen(QPen(palette.outline, std::max(1.0, unit)));
  p.setBrush(VariantColour(tile.background, palette));
  p.drawRoundedRect(rect, radius, radius);
  const double star_r = std::min(rect.width() * 0.07, 9 * unit);
  const double stars_y = rect.top() + star_r * 1.8;
  for (int i = 0; i < tile.stars; ++i) {
    // Centres the row for any number of stars: three stand at -2.3, 0 and 2.3 star radii from the
    // middle, two at -1.15 and 1.15.
    const double x = rect.center().x() + (i - (tile.stars - 1) / 2.0) * star_r * 2.3;
    PaintStar(p, QPointF(x, stars_y), star_r, palette.accent);
  }
  // The space for stars is kept even when there are none, so bones in tiles of one size line up.
  const double top = stars_y + star_r * 1.6;
  // The bone takes the height left above a margin of 6 units, but at most 1.2 times the tile's
  // width. For a tile 104 by 150.8 at a unit of 1, star_r is 7.28, top is 24.8 down and h is about
  // 120.
  const double h = std::min(rect.bottom() - top - 6 * unit, rect.width() * 1.2);
  const QRectF body(rect.center().x() - h / 4, top, h / 2, h);
  switch (tile.look) {
    case views::BoneTileLook::Skin:
      kit::ui::PaintBone(p, body, SkinFor(tile.skin, theme), tile.upper, tile.lower,
                         {kit::ui::BoneOrientation::Vertical, false, 0.0, true});
      break;
    case views::BoneTileLook::Locked:
      kit::ui::PaintBone(p, body, LockedSkin(theme), tile.upper, tile.lower);
      break;
    case views::BoneTileLook::Loading: {
      const double s = std::min(body.width(), body.height()) * 0.8;
      const QRectF ring(body.center().x() - s / 2, body.center().y() - s / 2, s, s);
      p.setPen(QPen(palette.text_muted, std::max(2.0, 3 * unit), Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree, so 270 * 16 is three quarters of a circle.
      // The gap turns as the angle changes from one paint to the next.
      p.drawArc(ring, static_cast<int>(angle * 16), 270 * 16);
      break;
    }
  }
}

}  // namespace collections::ui
