#pragma once
// The variant chosen for the next game: one value, so two variants can never be selected at
// once and the pairs choice exists only for kozel. The mode tiles and the wire mode names are
// derived from it. Plain data.

#include <optional>
#include <string_view>

#include "core/records/game_creation.h"

namespace matchmaking {

enum class GameVariant { None, Draw, AllFives, Block, Kozel, KozelPairs };

// The room and record name of a variant ("" for None).
constexpr std::string_view ModeName(GameVariant variant) {
  using core::ModeNames;
  switch (variant) {
    case GameVariant::Draw:
      return ModeNames::Draw;
    case GameVariant::AllFives:
      return ModeNames::AllFives;
    case GameVariant::Block:
      return ModeNames::Block;
    case GameVariant::Kozel:
      return ModeNames::Kozel;
    case GameVariant::KozelPairs:
      return ModeNames::KozelPairs;
    case GameVariant::None:
      break;
  }
  return {};
}

// The variant a mode name stands for; nothing for a name we do not know.
constexpr std::optional<GameVariant> VariantFromModeName(std::string_view mode) {
  for (const auto variant : {GameVariant::Draw, GameVariant::AllFives, GameVariant::Block,
                             GameVariant::Kozel, GameVariant::KozelPairs}) {
    if (ModeName(variant) == mode) return variant;
  }
  return std::nullopt;
}

// Both kozel variants share one tile.
constexpr bool IsKozel(GameVariant variant) {
  return variant == GameVariant::Kozel || variant == GameVariant::KozelPairs;
}

}  // namespace matchmaking
