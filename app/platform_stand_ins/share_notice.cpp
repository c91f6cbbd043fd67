/*
 * Confirms desktop sharing with a short-lived note and opens the log folder on request. ShareVia
 * fills the clipboard, finds a window and creates a ShareNotice on it. Popup then measures, places
 * and shows the note and starts the timer that deletes it, so callers keep no pointer.
 */
#include "platform_stand_ins/share_notice.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "core/localization/localization_manager.h"
#include "engine/log.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace app::stand_ins {

ShareNotice::ShareNotice(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  // Clicks pass through to the widgets underneath while the note is up.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShareNotice::Popup() {
  QWidget* over = parentWidget();
  if (over == nullptr) return;
  const double unit = kit::ui::UnitOf(over);
  const QFont font = kit::ui::LookFont(kit::ui::TextStyle::Label, unit);
  const int width =
      QFontMetrics(font).horizontalAdvance(text_) + static_cast<int>(2 * kit::ui::kSpaceXl * unit);
  const int height = static_cast<int>(kit::ui::kTouchMin * unit);
  // Centred near the bottom edge: in a parent 800 wide, a note of 200 starts at x = 300.
  setGeometry((over->width() - width) / 2,
              over->height() - height - static_cast<int>(kit::ui::kSpaceXxl * unit), width, height);
  show();
  raise();
  // With the note as context object the timer is dropped if the parent destroys the note first.
  QTimer::singleShot(2500, this, &QObject::deleteLater);
}

void ShareNotice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double unit = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.text);
  // A radius of half the height makes the ends full half circles.
  painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  painter.setPen(palette.surface);
  painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit));
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

void ClipboardShareSheet::ShareVia(accounts::ShareApp, const std::string& message,
                                   const std::string& url) {
  // Comes before the window search, so the text is copied even when there is nowhere to show the
  // note.
  QApplication::clipboard()->setText(QString::fromStdString(message + "\n" + url));
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible()) window = top;
    }
  }
  if (window == nullptr) return;
  const auto text = core::LocalizationManager::GetTranslation("share/copied");
  (new ShareNotice(QString::fromStdString(text), window))->Popup();
}

void LogFolderSharing::ShareLog() {
  const QString folder = QString::fromStdString(folder_.string());
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
    engine::Log::Channel(engine::log_channels::kApp).Warn("The log folder could not be opened");
  }
}

}  // namespace app::stand_ins
