#pragma once
// Device and locale facts that many features read: the device user id that identifies the
// player to every server, the platform, and the currency and culture of prices. Frame loop.
//
// The user id is made once per installation and kept in the preferences: the MD5 of the
// device's generated identifier, model and name (with ":" and the platform's secure id when
// there is one), so renaming the device later does not change a guest's identity.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/container.h"
#include "engine/preferences.h"

namespace core {

// What the device tells about itself, read at most once per installation.
struct DeviceFacts {
  std::string unique_identifier;  // a random identifier made for this installation
  std::string model;
  std::string name;
  std::string secure_id;  // the platform's secure device id; empty where there is none
};

// Facts of a desktop installation: a fresh random identifier, and the model and name given.
DeviceFacts MakeDesktopDeviceFacts(std::string model, std::string name);

enum class ClientPlatform { Desktop, Android, IPhone };

struct ClientEnvironment {
  ClientPlatform platform = ClientPlatform::Desktop;
  // The system language as a locale or language code ("ru_RU.UTF-8", "ru", "en-US").
  std::string system_language = "en";
  // Called only when no user id is stored yet.
  std::function<DeviceFacts()> read_device_facts = [] { return MakeDesktopDeviceFacts("", ""); };
};

// The language code of the process's locale settings (LC_ALL, LC_MESSAGES, LANG); "en" when
// none is set or it is the "C" / "POSIX" locale.
std::string SystemLanguageFromEnvironment();

class IClientInfo {
 public:
  virtual ~IClientInfo() = default;
  virtual std::string GetUserId() = 0;
  virtual std::string GetPlatformString() const = 0;
  virtual std::string GetCurrencyCode() const = 0;
  virtual std::string GetCurrencyFormat() const = 0;
  virtual std::string GetCultureInfo() const = 0;
  virtual std::string GetUserEmail() = 0;
  virtual void SetUserEmail(std::string_view email) = 0;
};

class ClientInfo final : public IClientInfo {
 public:
  using Interfaces = std::tuple<IClientInfo>;

  // The preference that keeps the user id of this installation.
  static constexpr std::string_view kUserIdKey = "ClientInfo_UserId";
  // The e-mail preference is this prefix followed by the user id.
  static constexpr std::string_view kEmailKeyPrefix = "Email_";

  // Bound with the environment as an extra argument.
  using Inject = engine::Inject<engine::Preferences>;
  ClientInfo(std::shared_ptr<engine::Preferences> preferences, ClientEnvironment environment);
  // The preferences must outlive the client info.
  ClientInfo(engine::Preferences& preferences, ClientEnvironment environment);

  // The stored id, or on first use a new one, stored (and saved) at once.
  std::string GetUserId() override;
  // "ios" on iPhone and iPad, "and" on Android, otherwise "".
  std::string GetPlatformString() const override;
  // "rub" when the system language is Russian, otherwise "usd".
  std::string GetCurrencyCode() const override;
  // The price format of GetCurrencyCode(): "${0}" or "{0}₽".
  std::string GetCurrencyFormat() const override;
  // "ru-RU" when the system language is Russian, otherwise "en-US".
  std::string GetCultureInfo() const override;
  // The stored e-mail of this user; "" when there is none.
  std::string GetUserEmail() override;
  void SetUserEmail(std::string_view email) override;

  // The price format of a currency code; nothing for a code other than "usd" and "rub".
  static std::optional<std::string> CurrencyFormat(std::string_view currency_code);
  // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string GetMD5(std::string_view text);
  // The user id the device facts give.
  static std::string UserIdFrom(const DeviceFacts& facts);
  static bool IsRussian(std::string_view language);

 private:
  static bool IsWellFormedUserId(std::string_view id);

  std::shared_ptr<engine::Preferences> preferences_;
  ClientEnvironment environment_;
  std::string user_id_cache_;
};

}  // namespace core
