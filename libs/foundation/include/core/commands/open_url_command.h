#pragma once
// Opening a web address, and the stock command that does it in every context. Frame loop only.

#include <memory>
#include <string>
#include <string_view>

#include "core/commands/runnable_command.h"

namespace core {

// The platform's way to open an address (the desktop opens the browser).
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

// Whether the address is an absolute http or https URL (the only ones the client opens).
bool IsWebUrl(std::string_view url);

// Opens the last address given to Run(url). Runs in every context, even when none is active.
// Only http and https addresses are opened: anything else (a file, a script, an app scheme
// from server data) is refused with ActionIsNotPossible and a warning.
class OpenURLCommand final : public RunnableCommand {
 public:
  explicit OpenURLCommand(std::shared_ptr<IUrlOpener> opener) : opener_(std::move(opener)) {}

  using IRunnable::Run;
  // Stores the address, then runs (no callback).
  void Run(std::string url);

  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
  const std::string& Url() const { return url_; }

 private:
  std::shared_ptr<IUrlOpener> opener_;
  std::string url_;
};

}  // namespace core
