// Translations, the built-in table's completeness, missing terms and positional formats.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/log/debug.h"

namespace core {
namespace {

class LocalizationTest : public testing::Test {
 protected:
  // The manager keeps its language and loaded texts in static state. Resetting before and after
  // each test keeps one test's language or overrides from reaching the next, whatever order they
  // run in.
  void SetUp() override { LocalizationManager::Reset(); }
  void TearDown() override { LocalizationManager::Reset(); }
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationManager::GetTranslation("pass"), "Pass");
  EXPECT_TRUE(LocalizationManager::SetLanguage("Russian"));
  EXPECT_EQ(LocalizationManager::GetTranslation("pass"), "Пас");
  EXPECT_EQ(ScriptLocalization::pass(), "Пас");
  // An unknown language is refused and the current one stays, so a failed switch does not drop
  // back to English.
  EXPECT_FALSE(LocalizationManager::SetLanguage("Klingon"));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
}

// The plain lookup returns the key itself, so a gap shows on screen as readable text, while the
// Try form returns nothing and lets the caller decide. Three lookups of the same key leave one
// warning.
TEST_F(LocalizationTest, MissingTermShowsItselfAndIsLoggedOnce) {
  DebugCapture log;
  EXPECT_EQ(LocalizationManager::GetTranslation("missions/unknown_key"), "missions/unknown_key");
  EXPECT_EQ(LocalizationManager::GetTranslation("missions/unknown_key"), "missions/unknown_key");
  EXPECT_EQ(LocalizationManager::TryGetTranslation("missions/unknown_key"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Localisation term missing"), 1u);
}

TEST_F(LocalizationTest, LoadedTextsOverrideAndFallBackToEnglish) {
  // Each entry gives only one language on purpose. The first has no Russian text, which forces the
  // fallback, and the second replaces just the Russian text of a built-in term.
  ASSERT_TRUE(LocalizationManager::LoadJson(
      R"({"missions/win_games": {"English": "Win {0} games"}, "pass": {"Russian": "Пропуск"}})"));
  LocalizationManager::SetLanguage("Russian");
  // The current language is Russian, so this is the English fallback. The "{0}" comes back
  // unfilled, because a lookup does not format.
  EXPECT_EQ(LocalizationManager::GetTranslation("missions/win_games"), "Win {0} games");
  EXPECT_EQ(LocalizationManager::GetTranslation("pass"), "Пропуск");
  EXPECT_FALSE(LocalizationManager::LoadJson(R"({"x": {"Elvish": "y"}})"));
  EXPECT_FALSE(LocalizationManager::LoadJson("not json"));
  // The refused document named a language that is not known, and its term was not kept either: a
  // failed load leaves no half-added entry.
  EXPECT_FALSE(LocalizationManager::HasTerm("x"));
}

// Every term the code names must have both texts, with the same placeholders in each.
TEST_F(LocalizationTest, BuiltInTermsHaveBothLanguagesAndMatchingPlaceholders) {
  // This list is kept by hand and does not follow the table. A term missing here is not checked,
  // so a new one must be added in both places.
  const char* terms[] = {
      "dh_time",
      "hm_time",
      "ms_time",
      "draw",
      "block",
      "muggins",
      "fives",
      "kozel",
      "pair_kozel",
      "top_bar_game_mod",
      "pass",
      "round",
      "scoreboard_win_condition",
      "win_cond_win",
      "win_cond_lose",
      "u_win",
      "u_lost",
      "u_draw",
      "level",
      "partners",
      "4_players",
      "quick_game/float_score_title",
      "quick_game/watch_ad_counter",
      "free_play_button",
      "invitation_game_info",
      "challenge bet",
      "share url base",
      "invite url message",
      "invite_room_message",
      "tourn_place",
      "end_in",
      "starts_in",
      "free_boost",
      "bonus",
      "buyfor",
      "most_popular",
      "3_days_free",
      "try_fo_free",
      "p_week",
      "p_month",
      "p_year",
      "vip/adv_2.0_0",
      "daily_chest/daily_chest_score",
      "missions/popup_skip_mission_ad_btn",
      "roulette/lobby_spin_free_caption",
      "roulette/lobby_spin_available_caption",
      "roulette/spin_for_free_btn",
      "openings/t_open",
      "openings/t_continue",
      "rar_Common",
      "rar_Rare",
      "rar_Epic",
      "play",
      "more_info",
      "collection_completed",
      "rules/c_t1",
      "rules/c_d5",
      "rules/trn_t1",
      "rules/trn_d5",
      "rateus/dontlike",
      "rateus/neutral",
      "rateus/send",
      "rateus/rate us",
      "rateus/wehappyrateusmore",
      "auth_code_btn_caption",
      "chat/category_",
      "system/update_title",
      "system/update_msg",
      "system/update_button_g",
      "system/leave_title",
      "system/leave_msg",
      "system/leave_button_w",
      "system/error_title",
      "system/error_msg",
      "system/error_button_w",
      "system/room_closed_title",
      "system/room_closed_msg",
      "system/pack_warning_title",
      "system/pack_warning_msg",
      "system/room_disconnected_title",
      "system/room_disconnected_msg",
      "system/congrats_title",
      "system/congrats_msg",
      "system/congrats_ok_btn",
      "system/nonet_title",
      "system/nonet_msg",
      "system/nonet_button_w",
      "system/soon_title",
      "system/soon_msg",
      "system/soon_button_w",
      "system/xsolla_title",
      "system/xsolla_msg",
      "system/xsolla_button_g",
      "system/vipcancel_title",
      "system/vipcancel_msg",
      "system/vipcancel_button_r",
      "system/vipcancel_button_g",
      "system/account_deletion_title",
      "system/account_deletion_msg",
      "system/auth_code_confirm_btn",
      "system/auth_code_cancel_btn",
      "system/web_shop_title",
      "system/web_shop_msg",
      "system/web_shop_go_btn",
      "system/insolve_title",
      "system/insolve_msg",
      "system/insolve_type_coins",
      "system/insolve_type_tickets",
      "system/insolve_button_g",
      "system/auth_code_title",
      "system/auth_code_ok_btn",
      "system/free_title",
      "system/free_msg",
      "system/free_button_g",
      "system/unfriend_title",
      "system/unfriend_msg",
      "system/unfriend_button_r",
      "system/unfriend_button_g",
  };
  // The argument numbers of the "{N...}" items.
  auto placeholders = [](const std::string& text) {
    // A set, because only the numbers used matter. A translation may change their order or repeat
    // one: "{0} of {1}" and "{1}: {0}, {0}" both give 0 and 1.
    std::set<std::string> found;
    // The search resumes one character after each brace, so every opening brace is looked at,
    // including the second of a doubled pair.
    for (std::size_t open = text.find('{'); open != std::string::npos;
         open = text.find('{', open + 1)) {
      // Reads digits only and stops at the first other character, so "{0:00}" and "{0}" both give
      // "0". Differences in width or number format between the languages are therefore not
      // compared. The cast is needed because isdigit must not be given a negative char, which
      // bytes of Cyrillic text can be.
      std::size_t end = open + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      // With no digit after the brace, end stays at open + 1 and nothing is added, as for "{x}".
      if (end > open + 1) found.insert(text.substr(open + 1, end - open - 1));
    }
    return found;
  };
  for (const char* term : terms) {
    LocalizationManager::SetLanguage("English");
    // The Try form is used because the plain lookup would return the key for a missing term, and
    // that would pass as text.
    auto english = LocalizationManager::TryGetTranslation(term);
    LocalizationManager::SetLanguage("Russian");
    auto russian = LocalizationManager::TryGetTranslation(term);
    // Stops the whole test at the first missing term, since the lines below dereference both
    // results.
    ASSERT_TRUE(english && russian) << term;
    EXPECT_FALSE(english->empty()) << term;
    EXPECT_FALSE(russian->empty()) << term;
    EXPECT_EQ(placeholders(*english), placeholders(*russian)) << term;
  }
}

// The loop checks only that each format accepts two arguments, because the wording differs by
// language. A format asking for a third argument would be rejected and give no text.
TEST_F(LocalizationTest, TimeFormatsTakeTwoNumbers) {
  for (const char* term : {"dh_time", "hm_time", "ms_time"}) {
    for (const char* language : {"English", "Russian"}) {
      LocalizationManager::SetLanguage(language);
      const std::string args[] = {"1", "5"};
      auto text = TryFormatComposite(LocalizationManager::GetTranslation(term), args);
      ASSERT_TRUE(text) << term << " " << language;
    }
  }
  LocalizationManager::SetLanguage("English");
  const std::string args[] = {"59", "7"};
  // The exact text is checked once. The second number is padded to two digits, so 7 becomes "07".
  EXPECT_EQ(TryFormatComposite(LocalizationManager::GetTranslation("ms_time"), args), "59:07");
}

TEST(CompositeFormatTest, FillsPositionsAndRejectsMalformedFormats) {
  const std::string args[] = {"a", "bc", "7"};
  struct Case {
    const char* format;
    // An empty optional means that the format must be rejected as a whole, with no partly filled
    // text returned.
    std::optional<std::string> expected;
  };
  // Doubled braces stand for one literal brace. In "{1,4}" the width pads "bc" on the left to four
  // characters, and a negative width pads on the right. "000" turns "7" into "007", while a number
  // format on the non-numeric "a" is ignored. Rejected are position 3, as three arguments end at
  // 2, an unclosed item, a stray closing brace, and an item with a letter or nothing in place of
  // its number.
  const Case cases[] = {
      {"{0}-{1}", "a-bc"},
      {"{1}{1}{0}", "bcbca"},
      {"no items", "no items"},
      {"{{0}} {0}", "{0} a"},
      {"[{1,4}] [{1,-4}]", "[  bc] [bc  ]"},
      {"{2:000}", "007"},
      {"{0:N0}", "a"},
      {"{3}", std::nullopt},
      {"{0", std::nullopt},
      {"}", std::nullopt},
      {"{x}", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TryFormatComposite(c.format, args), c.expected) << c.format;
  EXPECT_EQ(FormatArgument(1.5), "1.5");
  // Booleans are written with a capital letter, unlike the "true" of C++ streams.
  EXPECT_EQ(FormatArgument(true), "True");
  // The cast picks a 16-bit type, to show that narrow integers are written as numbers too.
  EXPECT_EQ(FormatArgument(static_cast<std::int16_t>(-3)), "-3");
}

}  // namespace
}  // namespace core
