/*
 * Answers a review request with a log line and a notice over a window, and passes feedback
 * addresses to an opener that the caller may supply, with Qt's URL handler as the fallback.
 */
#include "platform_stand_ins/desktop_review.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "core/localization/localization_manager.h"
#include "engine/log.h"
#include "engine/secret.h"
#include "platform_stand_ins/share_notice.h"

namespace app::stand_ins {

void DesktopStoreReview::RequestStoreReview() {
  engine::Log::Channel(engine::log_channels::kApp).Info("In-app review requested");
  QWidget* window = QApplication::activeWindow();
  // Without an active window the last visible top-level widget is taken, as the loop does not stop
  // at a match.
  if (window == nullptr) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible()) window = top;
    }
  }
  if (window == nullptr) return;
  const auto text = core::LocalizationManager::GetTranslation("rateus/review_requested");
  (new ShareNotice(QString::fromStdString(text), window))->Popup();
}

DesktopMailComposer::DesktopMailComposer(std::function<bool(const std::string&)> open)
    : open_(std::move(open)) {
  if (!open_) {
    open_ = [](const std::string& mailto) {
      return QDesktopServices::openUrl(QUrl(QString::fromStdString(mailto)));
    };
  }
}

void DesktopMailComposer::Compose(const std::string& mailto) {
  const auto log = engine::Log::Channel(engine::log_channels::kApp);
  // Searching from position 0 matches only a prefix. The test is case-sensitive, so "MAILTO:" is
  // refused as well, before open_ is reached.
  if (mailto.rfind("mailto:", 0) != 0) {
    log.Warn("Refused to open '{}': not a mail address", engine::Secret::Link(mailto));
    return;
  }
  log.Info("Opening the feedback mail '{}'", engine::Secret::Link(mailto));
  if (!open_(mailto)) log.Warn("The desktop has no mail client for the feedback mail");
}

}  // namespace app::stand_ins
