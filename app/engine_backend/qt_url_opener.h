#pragma once
// QtUrlOpener: opens web addresses in the desktop's browser.
//
// Main thread. Only absolute http and https addresses are opened; anything else (a file, a
// script, an application scheme from server data) is refused and logged, with the address's
// query values masked.

#include <QUrl>
#include <functional>
#include <string>

#include "core/commands/open_url_command.h"

namespace app {

class QtUrlOpener final : public core::IUrlOpener {
 public:
  using Open = std::function<bool(const QUrl&)>;
  // `open` hands the address to the system; by default QDesktopServices::openUrl.
  explicit QtUrlOpener(Open open = {});

  void OpenUrl(const std::string& url) override;
  // Hands an address to the system as it stands, for callers that check it themselves (the
  // feedback mail's mailto), so one hand-off serves both.
  bool HandToSystem(const QUrl& url) { return open_(url); }
  // Whether the last call handed its address to the system.
  bool LastOpened() const { return last_opened_; }

 private:
  Open open_;
  bool last_opened_ = false;
};

}  // namespace app
