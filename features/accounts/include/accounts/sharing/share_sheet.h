#pragma once
// Sharing a message and a link with the player's apps, the log sharing and the dark-mode
// query: the platform's bridges, one interface each. The desktop implements them in the app.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace accounts {

// A target application; Other lets the player pick in the system's own share sheet.
enum class ShareApp : std::int32_t {
  VK = 0,
  FB = 1,
  OK = 2,
  Twitter = 3,
  WhatsApp = 4,
  Viber = 5,
  Telegram = 6,
  Email = 7,
  SMS = 8,
  Other = 9,
};

// The short name the platform's share plug-in understands ("vk", ..., "other"); nothing for a
// value outside the table.
std::optional<std::string_view> ShareAppName(ShareApp app);

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  // Frame loop.
  virtual void ShareVia(ShareApp app, const std::string& message, const std::string& url) = 0;
};

class ILogSharing {
 public:
  virtual ~ILogSharing() = default;
  // Frame loop. Hands the application's log to the player's apps.
  virtual void ShareLog() = 0;
};

}  // namespace accounts
