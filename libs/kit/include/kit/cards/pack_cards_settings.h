#pragma once
// The designer settings of pack cards: a card background per theme and rarity, and where the
// preview of each reward type sits on the face. Read-only after loading; frame loop.

#include <string>
#include <vector>

#include "core/records/reward.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/tween/tween_values.h"
#include "kit/cards/card_from_pack.h"

namespace core::cards {

using theming::Theme;

// Where a preview sits on the face, in the face's units from its centre.
struct CardPreviewLayout {
  RewardType type = RewardType::Unspecified;
  engine::Vec2 anchored_position{0, 0};
  engine::Vec2 size_delta{0, 0};
  float scale_modifier = 0.0f;
  friend bool operator==(const CardPreviewLayout&, const CardPreviewLayout&) = default;
};

struct CollectionCardThemeSprites {
  CollectionRarity rarity;
  std::string common_sprite;  // the background's asset address
};

struct CollectionCardTheme {
  Theme theme = Theme::White;
  std::vector<CollectionCardThemeSprites> theme_sprites;
  // The first entry of the rarity; null when the asset has none (a configuration error).
  const CollectionCardThemeSprites* ForRarity(CollectionRarity rarity) const;
};

struct PackCardsSettings {
  std::vector<CollectionCardTheme> card_themes;
  std::vector<CardPreviewLayout> layout_settings;

  // The first entry of the theme; null when the asset has none (a configuration error).
  const CollectionCardTheme* GetTheme(Theme theme) const;
  // The type's row, else the fallback row (type Unspecified), else all zeros.
  CardPreviewLayout GetSettingsFor(RewardType type) const;
};

}  // namespace core::cards
