/*
 * Checks an address before handing it to the opener function, and keeps whether the latest call
 * succeeded.
 */
#include "engine_backend/qt_url_opener.h"

#include <QDesktopServices>
#include <utility>

#include "engine/log.h"
#include "engine/secret.h"

namespace app {

QtUrlOpener::QtUrlOpener(Open open) : open_(std::move(open)) {
  if (!open_) open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void QtUrlOpener::OpenUrl(const std::string& url) {
  // Cleared first, so a refused address does not leave the previous call's result standing.
  last_opened_ = false;
  const auto log = engine::Log::Channel(engine::log_channels::kApp);
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  // IsWebUrl judges the raw text and the other tests the strictly parsed address; one without a
  // host is refused even if its scheme is https.
  if (!core::IsWebUrl(url) || !parsed.isValid() || (scheme != "http" && scheme != "https") ||
      parsed.host().isEmpty()) {
    log.Warn("Refused to open '{}': only http and https addresses are opened",
             engine::Secret::Link(url));
    return;
  }
  last_opened_ = open_(parsed);
  if (!last_opened_) log.Warn("The desktop could not open '{}'", engine::Secret::Link(url));
}

}  // namespace app
