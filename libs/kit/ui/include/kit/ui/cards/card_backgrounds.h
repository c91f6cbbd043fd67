#pragma once
// The card backgrounds the kit draws itself, one per rarity and theme, and the pack cards'
// settings that name them. A background's address is "cards/<rarity>_<theme>" ("cards/epic_black");
// any other address is drawn as the common card of the widget's theme. Main thread (painting).

#include <QPainter>
#include <QRectF>
#include <string>

#include "kit/cards/pack_cards_settings.h"

namespace kit::ui {

// The address of the kit's background for a rarity and theme.
std::string CardBackgroundAddress(core::cards::CollectionRarity rarity, core::theming::Theme theme);

// Every rarity in both themes, and preview rows for pictures, emojis and the fallback, in the
// face's design units (a face is kCardDesignWidth x kCardDesignHeight, y up from its centre).
core::cards::PackCardsSettings KitPackCardsSettings();

inline constexpr double kCardDesignWidth = 200;
inline constexpr double kCardDesignHeight = 272;

struct CardBackgroundStyle {
  core::cards::CollectionRarity rarity = core::cards::CollectionRarity::Common;
  core::theming::Theme theme = core::theming::Theme::White;
};
// The style an address names; `fallback` is the theme of an address the kit does not know.
CardBackgroundStyle CardBackgroundFor(const std::string& address, core::theming::Theme fallback);

// The background into `face` (the card's rectangle, its shadow outside it); `k` is the scale of
// one design unit.
void PaintCardBackground(QPainter& painter, const QRectF& face, double k,
                         const CardBackgroundStyle& style);
// The rarity's dark rim colour, for the ribbon drawn over the background.
QColor CardRimColour(const CardBackgroundStyle& style);

}  // namespace kit::ui
