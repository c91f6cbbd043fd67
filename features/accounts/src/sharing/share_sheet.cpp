/*
 * Maps each listed share target to its short name, and any other value to nullopt.
 */
#include "accounts/sharing/share_sheet.h"

namespace accounts {

std::optional<std::string_view> ShareAppName(ShareApp app) {
  // With no default case, compilers can warn when a new enumerator is left out.
  switch (app) {
    case ShareApp::VK:
      return "vk";
    case ShareApp::FB:
      return "fb";
    case ShareApp::OK:
      return "ok";
    case ShareApp::Twitter:
      return "tw";
    case ShareApp::WhatsApp:
      return "wa";
    case ShareApp::Viber:
      return "vb";
    case ShareApp::Telegram:
      return "tg";
    case ShareApp::Email:
      return "em";
    case ShareApp::SMS:
      return "sms";
    case ShareApp::Other:
      return "other";
  }
  return std::nullopt;
}

}  // namespace accounts
