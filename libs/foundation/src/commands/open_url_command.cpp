/*
 * Opens an address through the opener only if its scheme is http or https and something other than
 * a slash follows. Run stores the address for Execute to check and use.
 */
#include "core/commands/open_url_command.h"

#include <cctype>

#include "core/log/debug.h"

namespace core {
namespace {

// Lowers only `text`, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // A host must follow, and nothing may be a control character or a space.
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : url) {
    // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
    // negative and refused.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

void OpenURLCommand::Run(std::string url) {
  // Must come before the base Run, which can lead to Execute at once.
  url_ = std::move(url);
  IRunnable::Run();
}

ExecutionResult OpenURLCommand::Execute() {
  if (!IsWebUrl(url_)) {
    Debug::LogWarning("Refused to open an address that is not http or https");
    return ExecutionResult::Failure(FailureReason::ActionIsNotPossible);
  }
  if (opener_) opener_->OpenUrl(url_);
  return ExecutionResult::Success();
}

}  // namespace core
