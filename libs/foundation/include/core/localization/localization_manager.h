#pragma once
// Translation of localisation terms into the current language. Any thread.
//
// The table holds our own English and Russian texts (built in) and whatever a caller loads on
// top (LoadJson). The current language starts as English.
//
// A term missing from the table: GetTranslation() shows the term itself and writes one warning
// per term to the log, so a gap is visible but never breaks a screen. Code whose behaviour
// depends on a missing text (a format that must give the empty string, a label left unchanged)
// uses TryGetTranslation(). A term missing only in the current language falls back to English.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class LocalizationManager {
 public:
  static constexpr std::string_view kEnglish = "English";
  static constexpr std::string_view kRussian = "Russian";

  // The term's text in the current language, or the term itself when there is none.
  static std::string GetTranslation(std::string_view term);
  // The term's text in the current language (English as fallback); nothing when missing.
  static std::optional<std::string> TryGetTranslation(std::string_view term);
  static bool HasTerm(std::string_view term);
  // Every text the table holds in `language` (English where a term has none there); for
  // checks that a screen shows nothing but the table's texts.
  static std::vector<std::string> Texts(std::string_view language);

  // Languages by the names "English" and "Russian"; any other name is refused with false.
  static bool SetLanguage(std::string_view language);
  static std::string CurrentLanguage();
  static std::span<const std::string_view> Languages();

  // Adds or replaces texts from a JSON object {"term": {"English": "...", "Russian": "..."}}.
  // Returns false (and changes nothing) when the text is not such an object.
  static bool LoadJson(std::string_view json_text);
  // Drops loaded texts and the missing-term memory, and returns to English (tests).
  static void Reset();
};

// Terms that code names directly.
struct ScriptTerms {
  static constexpr std::string_view top_bar_game_mod = "top_bar_game_mod";
  static constexpr std::string_view challenge_bet = "challenge bet";
  static constexpr std::string_view share_url_base = "share url base";
  static constexpr std::string_view invite_url_message = "invite url message";
  static constexpr std::string_view scoreboard_win_condition = "scoreboard_win_condition";
  static constexpr std::string_view win_cond_lose = "win_cond_lose";
  static constexpr std::string_view win_cond_win = "win_cond_win";
  static constexpr std::string_view invitation_game_info = "invitation_game_info";
  static constexpr std::string_view pass = "pass";
  static constexpr std::string_view more_info = "more_info";
  static constexpr std::string_view play = "play";
  static constexpr std::string_view collection_completed = "collection_completed";
  static constexpr std::string_view invite_room_message = "invite_room_message";
};

// Their translations, looked up as GetTranslation() does.
struct ScriptLocalization {
#define TESSORIA_TERM(name)                                        \
  static std::string name() {                                      \
    return LocalizationManager::GetTranslation(ScriptTerms::name); \
  }
  TESSORIA_TERM(top_bar_game_mod)
  TESSORIA_TERM(challenge_bet)
  TESSORIA_TERM(share_url_base)
  TESSORIA_TERM(invite_url_message)
  TESSORIA_TERM(scoreboard_win_condition)
  TESSORIA_TERM(win_cond_lose)
  TESSORIA_TERM(win_cond_win)
  TESSORIA_TERM(invitation_game_info)
  TESSORIA_TERM(pass)
  TESSORIA_TERM(more_info)
  TESSORIA_TERM(play)
  TESSORIA_TERM(collection_completed)
  TESSORIA_TERM(invite_room_message)
#undef TESSORIA_TERM
};

}  // namespace core
