/*
 * Looks up card settings by linear search, where the first match wins. A missing theme or rarity
 * gives null, which callers must check, while a missing layout falls back to a default.
 */
#include "kit/cards/pack_cards_settings.h"

#include <algorithm>

namespace core::cards {

const CollectionCardThemeSprites* CollectionCardTheme::ForRarity(CollectionRarity rarity) const {
  auto it = std::find_if(theme_sprites.begin(), theme_sprites.end(),
                         [&](const CollectionCardThemeSprites& s) { return s.rarity == rarity; });
  // The pointer refers to the element inside theme_sprites, so it must not outlive the settings.
  return it == theme_sprites.end() ? nullptr : &*it;
}

const CollectionCardTheme* PackCardsSettings::GetTheme(Theme theme) const {
  auto it = std::find_if(card_themes.begin(), card_themes.end(),
                         [&](const CollectionCardTheme& t) { return t.theme == theme; });
  return it == card_themes.end() ? nullptr : &*it;
}

CardPreviewLayout PackCardsSettings::GetSettingsFor(RewardType type) const {
  // The exact type is tried first, then the Unspecified entry as a general layout; a
  // default-constructed layout is the last resort.
  for (RewardType wanted : {type, RewardType::Unspecified}) {
    auto it = std::find_if(layout_settings.begin(), layout_settings.end(),
                           [&](const CardPreviewLayout& l) { return l.type == wanted; });
    if (it != layout_settings.end()) return *it;
  }
  return CardPreviewLayout{};
}

}  // namespace core::cards
