/*
 * Reads the quick game settings from JSON and computes a hash of the settings text. Parsing goes
 * through from_json, where some fields may be absent. The hash works on UTF-16 code units, so the
 * UTF-8 input is decoded first, with malformed bytes replaced instead of rejected.
 */
#include "matchmaking/models/quick_game_settings_data.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/records/json_fields.h"

namespace matchmaking {

namespace {

template <class T>
void ReadOptional(const nlohmann::json& j, const char* name, std::optional<T>& out) {
  const auto it = j.find(name);
  // A missing field and an explicit null are treated alike: out keeps what it had. It is assigned
  // only after the read has returned, so a read that throws does not change it.
  if (it == j.end() || it->is_null()) return;
  T value{};
  core::json_fields::Read(j, name, value);
  out = std::move(value);
}

// Decodes UTF-8 into UTF-16 code units, calling `unit` for each.
template <class F>
void ForEachUtf16Unit(std::string_view text, F unit) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  while (i < text.size()) {
    const std::uint8_t lead = byte(i);
    std::uint32_t code = 0;
    std::size_t length = 0;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
    // to 0, which is below 0x80, and is replaced.
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      code = lead;
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      length = 2;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      length = 3;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      length = 4;
      minimum = 0x10000;
    } else {
      if (!unit(kReplacement)) return;
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k < length && i + k < text.size() && (byte(i + k) & 0xC0) == 0x80; ++k) {
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Covers truncated and overlong sequences, values past the Unicode range and encoded
    // surrogates. One replacement stands for the k bytes consumed: E2 82 followed by A gives one
    // replacement, and decoding resumes at A.
    if (k < length || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      if (!unit(kReplacement)) return;
      i += k;
      continue;
    }
    i += length;
    if (code >= 0x10000) {
      // Code points above 0xFFFF become a surrogate pair. U+1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      code -= 0x10000;
      if (!unit(static_cast<char16_t>(0xD800 + (code >> 10)))) return;
      if (!unit(static_cast<char16_t>(0xDC00 + (code & 0x3FF)))) return;
    } else if (!unit(static_cast<char16_t>(code))) {
      return;
    }
  }
}

}  // namespace

void from_json(const nlohmann::json& j, QuickGameSettingResponseData& data) {
  using core::json_fields::Read;
  Read(j, "final_score", data.final_score);
  Read(j, "bets", data.bets);
  ReadOptional(j, "bets_for_ads", data.bets_for_ads);
  Read(j, "bets_vs_friends", data.bets_vs_friends);
  Read(j, "currency", data.currency);
  Read(j, "vs_friends_currency", data.vs_friends_currency);
  Read(j, "rewards", data.rewards);
  ReadOptional(j, "titles", data.titles);
  ReadOptional(j, "logo", data.logo);
}

std::optional<QuickGameSettingResponseData> ParseQuickGameSettings(std::string_view text) {
  return core::json_fields::TryReadJson<QuickGameSettingResponseData>(text);
}

int SettingsTextHash(std::string_view utf8_text) {
  std::uint32_t a = 5381;
  std::uint32_t b = 5381;
  std::size_t position = 0;
  ForEachUtf16Unit(utf8_text, [&](char16_t unit) {
    // A zero unit ends the hash, so text after an embedded null does not affect it.
    if (unit == 0) return false;
    // Units at even positions feed a, those at odd positions feed b. For the text A, a becomes
    // 177573 ^ 65 = 177636 and b stays 5381.
    std::uint32_t& accumulator = (position % 2 == 0) ? a : b;
    accumulator = (accumulator * 33u) ^ static_cast<std::uint32_t>(unit);
    ++position;
    return true;
  });
  // The arithmetic is unsigned, so it wraps without undefined behaviour. The result may be
  // negative once it is read as signed.
  return static_cast<std::int32_t>(a + b * 0x5D588B65u);
}

}  // namespace matchmaking
