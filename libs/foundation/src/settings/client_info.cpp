/*
 * Supplies facts about the client: a lasting user id, the platform, currency and culture by
 * language, and an e-mail stored per user. GetUserId takes the id from the cache, then from
 * preferences, and failing both hashes the device facts and saves the result. The e-mail methods
 * call it to build their key, so they too may create and save an id. Currency and culture depend
 * only on whether the system language is Russian.
 */
#include "core/settings/client_info.h"

#include <array>
#include <cstdlib>
#include <random>

#include "core/utils/md5.h"

namespace core {

DeviceFacts MakeDesktopDeviceFacts(std::string model, std::string name) {
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string identifier;
  // Eight 32-bit words, each written highest four bits first, give 64 digits; the word 0x1A2B3C4D
  // becomes 1a2b3c4d. Each call draws new digits, so the device stays recognizable only through
  // the id that GetUserId saves.
  for (int i = 0; i < 8; ++i) {
    const auto word = random();
    for (int shift = 28; shift >= 0; shift -= 4) identifier += kHex[(word >> shift) & 0xF];
  }
  return DeviceFacts{std::move(identifier), std::move(model), std::move(name), {}};
}

std::string SystemLanguageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first non-empty one decides even if it is C, so
    // LC_ALL=C with LANG=ru_RU.UTF-8 gives en.
    if (value == nullptr || *value == '\0') continue;
    std::string_view locale(value);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    // Keeps the language part: ru_RU.UTF-8 gives ru, and a value without a separator is kept
    // whole.
    const auto end = locale.find_first_of("_.@-");
    return std::string(locale.substr(0, end));
  }
  return "en";
}

ClientInfo::ClientInfo(std::shared_ptr<engine::Preferences> preferences,
                       ClientEnvironment environment)
    : preferences_(std::move(preferences)), environment_(std::move(environment)) {}

ClientInfo::ClientInfo(engine::Preferences& preferences, ClientEnvironment environment)
    : ClientInfo(engine::NonOwning(preferences), std::move(environment)) {}

std::string ClientInfo::GetUserId() {
  if (!user_id_cache_.empty()) return user_id_cache_;
  std::string stored = preferences_->GetString(kUserIdKey);
  if (IsWellFormedUserId(stored)) {
    user_id_cache_ = std::move(stored);
    return user_id_cache_;
  }
  const DeviceFacts facts =
      environment_.read_device_facts ? environment_.read_device_facts() : DeviceFacts{};
  user_id_cache_ = UserIdFrom(facts);
  preferences_->SetString(kUserIdKey, user_id_cache_);
  preferences_->Save();  // the identity must survive a crash right after sign-in
  return user_id_cache_;
}

std::string ClientInfo::UserIdFrom(const DeviceFacts& facts) {
  // The order of the parts matters: joining them differently would give the same device another id
  // wherever none is saved.
  std::string id = GetMD5(facts.unique_identifier + facts.model + facts.name);
  if (!facts.secure_id.empty()) id += ":" + facts.secure_id;
  return id;
}

bool ClientInfo::IsWellFormedUserId(std::string_view id) {
  if (id.size() < 32) return false;
  for (std::size_t i = 0; i < 32; ++i) {
    const char c = id[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Either nothing follows the 32 digits, or a colon and at least one more character do; 33
  // characters ending in the colon are refused.
  return id.size() == 32 || (id[32] == ':' && id.size() > 33);
}

std::string ClientInfo::GetPlatformString() const {
  switch (environment_.platform) {
    case ClientPlatform::IPhone:
      return "ios";
    case ClientPlatform::Android:
      return "and";
    case ClientPlatform::Desktop:
      break;
  }
  return "";
}

bool ClientInfo::IsRussian(std::string_view language) {
  if (language == "Russian") return true;
  if (language.size() < 2) return false;
  const bool ru =
      (language[0] == 'r' || language[0] == 'R') && (language[1] == 'u' || language[1] == 'U');
  // The third character must be a separator, so ru, RU and ru_RU match while a longer word such as
  // run does not.
  return ru && (language.size() == 2 || language[2] == '_' || language[2] == '-' ||
                language[2] == '.' || language[2] == '@');
}

std::string ClientInfo::GetCurrencyCode() const {
  return IsRussian(environment_.system_language) ? "rub" : "usd";
}

std::optional<std::string> ClientInfo::CurrencyFormat(std::string_view currency_code) {
  if (currency_code == "usd") return "${0}";
  if (currency_code == "rub") return "{0}\u20BD";
  return std::nullopt;
}

std::string ClientInfo::GetCurrencyFormat() const {
  return CurrencyFormat(GetCurrencyCode()).value_or("{0}");
}

std::string ClientInfo::GetCultureInfo() const {
  return IsRussian(environment_.system_language) ? "ru-RU" : "en-US";
}

std::string ClientInfo::GetUserEmail() {
  return preferences_->GetString(std::string(kEmailKeyPrefix) + GetUserId());
}

void ClientInfo::SetUserEmail(std::string_view email) {
  preferences_->SetString(std::string(kEmailKeyPrefix) + GetUserId(), email);
}

std::string ClientInfo::GetMD5(std::string_view text) {
  return utils::GetMd5Hash(text);
}

}  // namespace core
