/*
 * Serves translated texts from one process-wide table guarded by a mutex. The table starts with
 * the built-in terms; LoadJson can merge further texts over them and Reset returns to the initial
 * state. A lookup tries the current language first and then the language at index 0. Results are
 * copied out under the lock, so callers keep valid strings even if another thread changes the
 * table or the language.
 */
#include "core/localization/localization_manager.h"

#include <array>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "core/log/debug.h"
#include "localization/localization_terms.h"

namespace core {
namespace {

// The position here is the index into TermTexts::by_language and the value of Table::language.
// LoadBuiltIn writes English to index 0 and Russian to index 1, and index 0 is also the fallback,
// so changing this order means changing those places too.
constexpr std::array<std::string_view, 2> kLanguages = {LocalizationManager::kEnglish,
                                                        LocalizationManager::kRussian};

// An unset optional means that the language has no text and lets the fallback apply. An empty
// string counts as a text and is returned as it is.
struct TermTexts {
  std::array<std::optional<std::string>, kLanguages.size()> by_language;
};

// The methods do not lock. Callers hold mutex around them, except for the constructor, which runs
// before the table can be shared.
struct Table {
  std::mutex mutex;
  std::unordered_map<std::string, TermTexts> terms;
  // Terms already warned about, so that a text requested again and again, for example on each
  // redraw, does not flood the log.
  std::unordered_set<std::string> reported_missing;
  std::size_t language = 0;

  Table() { LoadBuiltIn(); }

  void LoadBuiltIn() {
    terms.clear();
    for (const detail::TermRow& row : detail::BuiltInTerms()) {
      TermTexts& texts = terms[std::string(row.term)];
      texts.by_language[0] = std::string(row.english);
      texts.by_language[1] = std::string(row.russian);
    }
  }

  std::optional<std::string> Find(std::string_view term) const {
    auto it = terms.find(std::string(term));
    if (it == terms.end()) return std::nullopt;
    // For a term loaded with only a Russian text, this returns it while Russian is current. With
    // English current the line below returns nullopt, and the term counts as missing.
    if (const auto& text = it->second.by_language[language]) return text;
    return it->second.by_language[0];
  }
};

// Built on first use; the language guarantees that concurrent first calls construct it once.
Table& TheTable() {
  static Table table;
  return table;
}

std::optional<std::size_t> LanguageIndex(std::string_view language) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i] == language) return i;
  }
  return std::nullopt;
}

}  // namespace

// Falls back to the term itself, so the caller has something to show when a text is missing.
std::string LocalizationManager::GetTranslation(std::string_view term) {
  Table& table = TheTable();
  bool first_miss = false;
  {
    std::lock_guard lock(table.mutex);
    if (auto text = table.Find(term)) return *text;
    // insert reports true only when the term was not in the set yet, so just the first miss leads
    // to a warning.
    first_miss = table.reported_missing.insert(std::string(term)).second;
  }
  // The warning is written after the lock is released, so logging does not hold up other lookups
  // or run while this non-recursive mutex is held.
  if (first_miss) {
    Debug::LogWarning("Localisation term missing: \"" + std::string(term) + "\"");
  }
  return std::string(term);
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return table.Find(term);
}

// Goes through TryGetTranslation, so asking about an absent term logs nothing. The fallback
// counts: a term without a Russian text is still present if it has an English one.
bool LocalizationManager::HasTerm(std::string_view term) {
  return TryGetTranslation(term).has_value();
}

// Yields one text per term, in the unspecified order of the hash map, with the same fallback to
// index 0. A term with neither text adds an empty string; an unknown language gives an empty list.
std::vector<std::string> LocalizationManager::Texts(std::string_view language) {
  std::vector<std::string> texts;
  const auto index = LanguageIndex(language);
  if (!index) return texts;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (const auto& [term, by_language] : table.terms) {
    const auto& text = by_language.by_language[*index];
    texts.push_back(text ? *text : by_language.by_language[0].value_or(std::string()));
  }
  return texts;
}

// An unknown language returns false and leaves the current one in place. Strings already handed
// out are copies and do not change, so shown texts have to be fetched again.
bool LocalizationManager::SetLanguage(std::string_view language) {
  auto index = LanguageIndex(language);
  if (!index) return false;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.language = *index;
  return true;
}

std::string LocalizationManager::CurrentLanguage() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return std::string(kLanguages[table.language]);
}

// No lock is needed, because the span refers to a constant array.
std::span<const std::string_view> LocalizationManager::Languages() {
  return kLanguages;
}

// Expects an object of terms, each holding an object from language name to text. Everything is
// checked and collected in a local map first, so a false result means the shared table was not
// touched.
bool LocalizationManager::LoadJson(std::string_view json_text) {
  nlohmann::json root = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value. That is not an object either, so
  // this test covers both bad syntax and a wrong top-level type.
  if (!root.is_object()) return false;
  std::unordered_map<std::string, TermTexts> loaded;
  for (const auto& [term, languages] : root.items()) {
    if (!languages.is_object()) return false;
    TermTexts& texts = loaded[term];
    for (const auto& [language, text] : languages.items()) {
      auto index = LanguageIndex(language);
      // One unknown language or non-string text rejects the whole input, including terms that were
      // already read.
      if (!index || !text.is_string()) return false;
      texts.by_language[*index] = text.get<std::string>();
    }
  }
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  for (auto& [term, texts] : loaded) {
    TermTexts& target = table.terms[term];
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
      // Only the languages present in the input are overwritten. Loading just a Russian text for a
      // built-in term keeps its English one.
      if (texts.by_language[i]) target.by_language[i] = std::move(texts.by_language[i]);
    }
    // Forgets the earlier report, so the term is warned about again if a later lookup still fails,
    // for instance when its object held no texts.
    table.reported_missing.erase(term);
  }
  return true;
}

// Terms and texts added by LoadJson are dropped, because LoadBuiltIn clears the map before
// refilling it. The language returns to index 0.
void LocalizationManager::Reset() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.LoadBuiltIn();
  table.reported_missing.clear();
  table.language = 0;
}

}  // namespace core
