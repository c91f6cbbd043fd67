/*
 * Paints the card face for a rarity and theme, and links those pairs to string addresses.
 * KitPackCardsSettings() hands out the addresses, CardBackgroundFor() turns one back into a style,
 * and PaintCardBackground() and CardRimColour() take their colours from that style through one
 * shared table. Nothing is loaded for an address: it serves as a key. Sizes are in design units
 * multiplied by the scale k.
 */
#include "kit/ui/cards/card_backgrounds.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "kit/ui/look/painting.h"

namespace kit::ui {

using core::RewardType;
using core::cards::CollectionRarity;
using core::theming::Theme;

namespace {

// The colours of one face: top and bottom shade the body, rim is the frame, and line serves both
// the fine inner line and the gems.
struct RarityColours {
  QColor top, bottom, rim, line;
};

// Common green, rare blue, epic violet; the black theme's are deeper.
RarityColours ColoursFor(CollectionRarity rarity, Theme theme) {
  const bool black = theme == Theme::Black;
  switch (rarity) {
    case CollectionRarity::Rare:
      return black ? RarityColours{QColor(0x4a8fe0), QColor(0x1b4594), QColor(0x0f2b63),
                                   QColor(0x9cc6ff)}
                   : RarityColours{QColor(0x74bbff), QColor(0x2d6cd4), QColor(0x1c4799),
                                   QColor(0xdcebff)};
    case CollectionRarity::Epic:
      return black ? RarityColours{QColor(0xa46ae6), QColor(0x4f2390), QColor(0x2e1259),
                                   QColor(0xf5c451)}
                   : RarityColours{QColor(0xc993ff), QColor(0x7a3cd8), QColor(0x4f2196),
                                   QColor(0xffd66b)};
    // Unspecified leaves the switch with Common and takes the green set below, so each of the
    // listed rarities has colours.
    case CollectionRarity::Common:
    case CollectionRarity::Unspecified:
      break;
  }
  return black
             ? RarityColours{QColor(0x4fa083), QColor(0x1f5646), QColor(0x12372c), QColor(0xa9d8c3)}
             : RarityColours{QColor(0x86d2b1), QColor(0x3a9273), QColor(0x276a53),
                             QColor(0xe3f5ec)};
}

const char* RarityName(CollectionRarity rarity) {
  switch (rarity) {
    case CollectionRarity::Rare:
      return "rare";
    case CollectionRarity::Epic:
      return "epic";
    case CollectionRarity::Common:
    case CollectionRarity::Unspecified:
      break;
  }
  return "common";
}

// Draws a diamond of half-height r and half-width 0.8 r. It leaves its own pen and brush set on
// the painter, so the caller has to save and restore them.
void PaintGem(QPainter& painter, QPointF centre, double r, const QColor& colour) {
  QPolygonF gem;
  gem << centre + QPointF(0, -r) << centre + QPointF(r * 0.8, 0) << centre + QPointF(0, r)
      << centre + QPointF(-r * 0.8, 0);
  // The outline is never thinner than one unit, so it stays visible on small cards: at r = 3 the
  // share would be 0.66, and 1.0 is used.
  painter.setPen(QPen(Shade(colour, -0.45), std::max(1.0, r * 0.22)));
  painter.setBrush(colour);
  painter.drawPolygon(gem);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 150));
  QPolygonF lit;
  // The highlight is one triangle in the upper right quarter, from near the top point to the
  // centre.
  lit << centre + QPointF(0, -r * 0.7) << centre + QPointF(r * 0.45, 0) << centre;
  painter.drawPolygon(lit);
}

}  // namespace

// Rare with the black theme gives "cards/rare_black". Themes other than Black get the "_white"
// ending, and Unspecified rarity shares the name of Common. CardBackgroundFor() compares against
// these strings, so both directions follow a change made here.
std::string CardBackgroundAddress(CollectionRarity rarity, Theme theme) {
  return std::string("cards/") + RarityName(rarity) + (theme == Theme::Black ? "_black" : "_white");
}

core::cards::PackCardsSettings KitPackCardsSettings() {
  core::cards::PackCardsSettings settings;
  for (Theme theme : {Theme::White, Theme::Black}) {
    core::cards::CollectionCardTheme themed{theme, {}};
    for (CollectionRarity rarity :
         {CollectionRarity::Common, CollectionRarity::Rare, CollectionRarity::Epic}) {
      // The address comes from the same function that CardBackgroundFor() compares with, so these
      // sprites can be recognised again when the face is painted.
      themed.theme_sprites.push_back({rarity, CardBackgroundAddress(rarity, theme)});
    }
    settings.card_themes.push_back(std::move(themed));
  }
  settings.layout_settings = {{RewardType::Emoji, {0, 18}, {150, 150}, 1.0f},
                              {RewardType::Unspecified, {0, 18}, {124, 124}, 1.0f}};
  return settings;
}

// Finds the style by building each of the six known addresses and comparing, so there is no
// parsing to keep in step with the format.
CardBackgroundStyle CardBackgroundFor(const std::string& address, Theme fallback) {
  for (Theme theme : {Theme::White, Theme::Black}) {
    for (CollectionRarity rarity :
         {CollectionRarity::Common, CollectionRarity::Rare, CollectionRarity::Epic}) {
      if (address == CardBackgroundAddress(rarity, theme)) return {rarity, theme};
    }
  }
  // An unknown address still gives a paintable card: Common, in the theme the caller passed.
  return {CollectionRarity::Common, fallback};
}

QColor CardRimColour(const CardBackgroundStyle& style) {
  return ColoursFor(style.rarity, style.theme).rim;
}

void PaintCardBackground(QPainter& painter, const QRectF& face, double k,
                         const CardBackgroundStyle& style) {
  const RarityColours c = ColoursFor(style.rarity, style.theme);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = 18 * k;
  // The rim: a darker frame with a lit top edge.
  QLinearGradient rim(face.topLeft(), face.bottomLeft());
  rim.setColorAt(0, Shade(c.rim, 0.25));
  rim.setColorAt(1, Shade(c.rim, -0.2));
  painter.setPen(Qt::NoPen);
  painter.setBrush(rim);
  painter.drawRoundedRect(face, radius, radius);

  // The body is inset by 6 units and its corner radius drops from 18 to 13, which keeps the rim's
  // curve close to even.
  const QRectF inner = face.adjusted(6 * k, 6 * k, -6 * k, -6 * k);
  const double inner_radius = radius - 5 * k;
  QPainterPath inner_path;
  inner_path.addRoundedRect(inner, inner_radius, inner_radius);
  QLinearGradient body(inner.topLeft(), inner.bottomLeft());
  body.setColorAt(0, c.top);
  // The bottom colour is reached at 65% of the height; the rest only darkens a little.
  body.setColorAt(0.65, c.bottom);
  body.setColorAt(1, Shade(c.bottom, -0.15));
  painter.setBrush(body);
  painter.drawPath(inner_path);

  // The rays reach 0.9 of the inner height from the spot, well past the sides, so the clip is what
  // keeps them inside the rounded body.
  painter.setClipPath(inner_path);
  // Soft rays and a light spot behind the picture.
  const QPointF spot(inner.center().x(), inner.top() + inner.height() * 0.42);
  const double reach = inner.height() * 0.9;
  painter.setBrush(QColor(255, 255, 255, style.theme == Theme::Black ? 16 : 26));
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays stand 22.5 degrees apart and each is about 12.9 degrees wide (twice pi / 28).
    // The gaps of about 9.6 degrees keep neighbours from overlapping, which would show as brighter
    // wedges with this translucent brush.
    const double a = i * M_PI / 8.0;
    const double w = M_PI / 28.0;
    QPolygonF ray;
    ray << spot << spot + QPointF(std::cos(a - w) * reach, std::sin(a - w) * reach)
        << spot + QPointF(std::cos(a + w) * reach, std::sin(a + w) * reach);
    painter.drawPolygon(ray);
  }
  QRadialGradient glow(spot, inner.width() * 0.55);
  glow.setColorAt(0, QColor(255, 255, 255, style.theme == Theme::Black ? 90 : 130));
  // The glow fades to clear white exactly at the ellipse's edge, so no border shows.
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(glow);
  painter.drawEllipse(spot, inner.width() * 0.55, inner.width() * 0.55);
  // The gloss on the upper half.
  QLinearGradient gloss(inner.topLeft(), QPointF(inner.left(), inner.center().y()));
  gloss.setColorAt(0, QColor(255, 255, 255, 60));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(gloss);
  painter.drawRect(QRectF(inner.topLeft(), QSizeF(inner.width(), inner.height() / 2)));
  painter.setClipping(false);

  // A fine line inside the rim, gold on epic cards.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(c.line, std::max(1.0, 1.6 * k)));
  // Another 3 units in, with the radius cut by 2 more, so the line's corners follow the body's.
  painter.drawRoundedRect(inner.adjusted(3 * k, 3 * k, -3 * k, -3 * k), inner_radius - 2 * k,
                          inner_radius - 2 * k);

  // One gem per rarity step at the top.
  const int gems = style.rarity == CollectionRarity::Epic   ? 3
                   : style.rarity == CollectionRarity::Rare ? 2
                                                            : 1;
  const double gap = 19 * k;
  // Centres the row on the face: with k = 1, three gems sit at -19, 0 and +19 from the centre, two
  // at -9.5 and +9.5, and one at 0.
  const double first = face.center().x() - gap * (gems - 1) / 2.0;
  for (int i = 0; i < gems; ++i) {
    PaintGem(painter, QPointF(first + gap * i, inner.top() + 15 * k), 7.5 * k, c.line);
  }
  painter.restore();
}

}  // namespace kit::ui
