/*
 * Masks secrets in plain values, e-mail addresses, URLs and JSON while keeping enough of their
 * shape to read a log. MaskUrl() cuts the text into authority, path, query and fragment and passes
 * the parts to MaskPath() and MaskQuery(). Both MaskJson() overloads run the recursive MaskWith()
 * and differ in the test they apply to member names. The functions return new values and share no
 * state beyond constants.
 */
#include "engine/log_mask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kMask = "***";
// From 16 characters on, showing two at each end still hides at least 12; shorter secrets are
// masked whole.
constexpr std::size_t kShortSecret = 16;
// Looked for inside the lower-cased member name, so "auth" also matches "authorization" and
// "author". Entries must be lower case to match.
constexpr std::array<std::string_view, 7> kSecretNameParts = {
    "token", "receipt", "signature", "password", "secret", "mail", "auth"};

std::string Lower(std::string_view text) {
  std::string result(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

template <typename Match>
nlohmann::json MaskWith(const nlohmann::json& value, const Match& is_secret) {
  // Array items have no name of their own, so they are searched for named members but a bare
  // string in the array stays as it is.
  if (value.is_array()) {
    auto result = nlohmann::json::array();
    for (const auto& item : value) result.push_back(MaskWith(item, is_secret));
    return result;
  }
  if (!value.is_object()) return value;
  auto result = nlohmann::json::object();
  for (const auto& [name, member] : value.items()) {
    const std::string lower = Lower(name);
    if (!is_secret(lower)) {
      result[name] = MaskWith(member, is_secret);
    } else if (member.is_string()) {
      const auto& text = member.template get_ref<const std::string&>();
      result[name] = lower.find("mail") != std::string::npos ? MaskEmail(text) : MaskSecret(text);
    } else {
      // A secret that is a number, null, array or object is replaced whole, without looking
      // inside.
      result[name] = kMask;
    }
  }
  return result;
}

// A path segment that reads as a token rather than a word: long, and made of token
// characters with at least one digit (invite codes, session ids, signed paths).
bool LooksLikeToken(std::string_view segment) {
  if (segment.size() < 8) return false;
  bool digit = false;
  for (const char c : segment) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u)) {
      digit = true;
    } else if (!std::isalpha(u) && c != '-' && c != '_' && c != '.' && c != '~' && c != '%') {
      return false;
    }
  }
  // Without a digit it takes 24 characters to count as a token: "settings" stays, "settings1" is
  // masked.
  return digit || segment.size() >= 24;
}

std::string MaskPath(std::string_view path) {
  std::string result;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto segment = path.substr(start, end - start);
    result += LooksLikeToken(segment) ? std::string(kMask) : std::string(segment);
    if (end == path.size()) break;
    result += '/';
    start = end + 1;
  }
  return result;
}

}  // namespace

// "abcdefghijklmnop" (16 characters) becomes "ab***op", and 15 characters give "***". The mask has
// a fixed width, so the length of the secret does not show.
std::string MaskSecret(std::string_view secret) {
  if (secret.empty()) return {};
  if (secret.size() < kShortSecret) return std::string(kMask);
  std::string result(secret.substr(0, 2));
  result += kMask;
  result += secret.substr(secret.size() - 2);
  return result;
}

std::string MaskEmail(std::string_view email) {
  const auto at = email.rfind('@');
  if (at == std::string_view::npos) return email.empty() ? std::string() : std::string(kMask);
  const auto local = email.substr(0, at);
  std::string result;
  // A one-character local part would be shown completely, so it is dropped: "a@host" gives
  // "***@host", "ab@host" gives "a***@host".
  if (local.size() > 1) result += local.front();
  result += kMask;
  result += email.substr(at);
  return result;
}

std::string MaskQuery(std::string_view query) {
  std::string result;
  result.reserve(query.size());
  std::size_t start = 0;
  while (start <= query.size()) {
    const auto end = std::min(query.find('&', start), query.size());
    const auto pair = query.substr(start, end - start);
    const auto eq = pair.find('=');
    // Names and empty values stay visible: "a=1&b=&c" becomes "a=***&b=&c".
    if (eq == std::string_view::npos) {
      result += pair;
    } else {
      result += pair.substr(0, eq + 1);
      if (eq + 1 < pair.size()) result += kMask;
    }
    if (end == query.size()) break;
    result += '&';
    start = end + 1;
  }
  return result;
}

std::string MaskUrl(std::string_view url) {
  std::string result;
  std::size_t rest = 0;
  if (const auto scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
    const auto authority_start = scheme_end + 3;
    // The authority ends at the first of these characters, so an '@' in the path or query is not
    // taken for the end of user information.
    const auto authority_end = std::min(url.find_first_of("/?#", authority_start), url.size());
    const auto authority = url.substr(authority_start, authority_end - authority_start);
    result += url.substr(0, authority_start);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
      result += kMask;
      result += authority.substr(at);
    } else {
      result += authority;
    }
    rest = authority_end;
  }
  // The fragment is found first because a '?' after '#' belongs to it; question then equals hash,
  // which means there is no query.
  const auto hash = std::min(url.find('#', rest), url.size());
  const auto question = std::min(url.find('?', rest), hash);
  result += MaskPath(url.substr(rest, question - rest));
  if (question < hash) {
    result += '?';
    result += MaskQuery(url.substr(question + 1, hash - question - 1));
  }
  if (hash < url.size()) {
    const auto fragment = url.substr(hash + 1);
    result += '#';
    // A fragment shaped like a query keeps its names; other fragments are masked whole.
    if (fragment.find('=') != std::string_view::npos) {
      result += MaskQuery(fragment);
    } else if (!fragment.empty()) {
      result += kMask;
    }
  }
  return result;
}

nlohmann::json MaskJson(const nlohmann::json& value,
                        std::initializer_list<std::string_view> names) {
  std::vector<std::string> lowered;
  for (const auto name : names) lowered.push_back(Lower(name));
  // Here a name must match completely, ignoring case, so "token" does not cover "token_id".
  return MaskWith(value, [&](const std::string& name) {
    return std::find(lowered.begin(), lowered.end(), name) != lowered.end();
  });
}

nlohmann::json MaskJson(const nlohmann::json& value) {
  return MaskWith(value, [](const std::string& name) {
    return std::any_of(kSecretNameParts.begin(), kSecretNameParts.end(),
                       [&](std::string_view part) { return name.find(part) != std::string::npos; });
  });
}

std::string ClipForLog(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Steps back over UTF-8 continuation bytes so that the cut does not split a character. With
  // limit 2 and a two-byte character at offsets 1 and 2, end moves to 1.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  std::string out(text.substr(0, end));
  // The suffix gives the full original size and comes on top of the limit.
  out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
