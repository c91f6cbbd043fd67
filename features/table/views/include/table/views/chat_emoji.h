#pragma once
// The emoji the views draw for a sticker key, from the colour emoji font. A key is looked up
// in this fixed table only, so a key from another player can never name a file or a link; an
// unknown key has no emoji (its cell keeps loading, its bubble stays empty). Any thread.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace game::views {

inline std::string ChatEmojiGlyph(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kGlyphs{{
      {"smile", "\U0001F60A"},
      {"wink", "\U0001F609"},
      {"laugh", "\U0001F602"},
      {"cool", "\U0001F60E"},
      {"love", "\U0001F60D"},
      {"think", "\U0001F914"},
      {"sad", "\U0001F622"},
      {"angry", "\U0001F620"},
      {"surprise", "\U0001F62E"},
      {"sleep", "\U0001F634"},
      {"thumbs_up", "\U0001F44D"},
      {"clap", "\U0001F44F"},
      {"crown", "\U0001F451"},
      {"fireworks", "\U0001F386"},
      {"fire", "\U0001F525"},
      {"trophy", "\U0001F3C6"},
      {"heart", "\U00002764\U0000FE0F"},
      {"star", "\U00002B50"},
      {"party", "\U0001F389"},
      {"gift", "\U0001F381"},
      {"dice", "\U0001F3B2"},
      {"coin", "\U0001FA99"},
      {"rocket", "\U0001F680"},
      {"ghost", "\U0001F47B"},
  }};
  for (const auto& [name, glyph] : kGlyphs) {
    if (name == key) return std::string(glyph);
  }
  return {};
}

}  // namespace game::views
