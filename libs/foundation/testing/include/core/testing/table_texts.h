#pragma once
// Whether a text a player sees comes from the localisation table in one language: it is a
// term's text there, or a term's text whose placeholders hold such texts, or it has no letters
// at all (numbers, signs), or it is one of a few excepted texts (names, the product's name).
// An English text on a Russian screen, or a literal no term holds, fails. For views tests.

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/localization_manager.h"

namespace core::testing_support {

class TableTexts {
 public:
  TableTexts(std::string_view language, std::vector<std::string> excepted) {
    for (std::string& text : LocalizationManager::Texts(language)) {
      if (text.find('{') == std::string::npos) {
        exact_.insert(Trimmed(text));
      } else {
        const std::string trimmed = Trimmed(text);
        patterns_.emplace_back(PatternOf(trimmed));
        leads_.insert(trimmed.substr(0, trimmed.find('{')));
      }
    }
    for (std::string& text : excepted) exact_.insert(Trimmed(text));
  }

  // Whether the whole text passes, else whether each of its lines does.
  bool Holds(std::string_view text) const {
    if (HoldsLine(text, 0)) return true;
    if (text.find('\n') == std::string_view::npos) return false;
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      if (!HoldsLine(text.substr(from, end - from), 0)) return false;
      from = end + 1;
    }
    return true;
  }

 private:
  static std::string Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
  }
  // Latin letters, or the lead byte of a Cyrillic letter in UTF-8.
  static bool HasLetters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
             (byte >= 0xD0 && byte <= 0xD3);
    });
  }
  // The term's text with each placeholder ({0}, {1:00}) a group that holds any text.
  static std::regex PatternOf(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+(:[^}]*)?\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\/])");
    std::string pattern;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
      pattern += std::regex_replace(std::string(from, (*it)[0].first), special, "\\$&");
      pattern += "(.+?)";
      from = (*it)[0].second;
    }
    pattern += std::regex_replace(std::string(from, text.cend()), special, "\\$&");
    return std::regex(pattern);
  }

  // One line of a wrapped text (whole words of it), or the start of a text cut short with "…".
  bool PieceOfExact(const std::string& text) const {
    static const std::string ellipsis = "\u2026";
    if (text.size() > ellipsis.size() && text.ends_with(ellipsis)) {
      const std::string start = Trimmed(text.substr(0, text.size() - ellipsis.size()));
      if (std::any_of(exact_.begin(), exact_.end(),
                      [&](const std::string& whole) { return whole.starts_with(start); })) {
        return true;
      }
      // A text with placeholders cut short: its start is the term's own lead, or past it.
      return std::any_of(leads_.begin(), leads_.end(), [&](const std::string& lead) {
        return lead.size() >= 3 && start.size() >= 3 &&
               (start.starts_with(lead) || lead.starts_with(start));
      });
    }
    const auto word_edge = [](const std::string& whole, std::size_t at) {
      return at == 0 || at >= whole.size() || whole[at] == ' ' || whole[at - 1] == ' ';
    };
    return std::any_of(exact_.begin(), exact_.end(), [&](const std::string& whole) {
      for (std::size_t at = whole.find(text); at != std::string::npos;
           at = whole.find(text, at + 1)) {
        if (word_edge(whole, at) && word_edge(whole, at + text.size())) return true;
      }
      return false;
    });
  }

  bool HoldsLine(std::string_view line, int depth) const {
    const std::string text = Trimmed(line);
    if (text.empty() || !HasLetters(text) || exact_.contains(text)) return true;
    if (PieceOfExact(text)) return true;
    if (depth > 3) return false;
    std::smatch match;
    for (const std::regex& pattern : patterns_) {
      if (!std::regex_match(text, match, pattern)) continue;
      bool parts = true;
      for (std::size_t i = 1; i < match.size() && parts; ++i) {
        parts = HoldsLine(match[i].str(), depth + 1);
      }
      if (parts) return true;
    }
    return false;
  }

  std::set<std::string, std::less<>> exact_;
  std::vector<std::regex> patterns_;
  std::set<std::string, std::less<>> leads_;  // the texts before the first placeholder
};

}  // namespace core::testing_support
