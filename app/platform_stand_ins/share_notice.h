#pragma once
// The desktop's share sheet: the message and the link go to the clipboard, and a short notice
// over the window says so. The log sharing opens the log folder. Main thread.

#include <QString>
#include <QWidget>
#include <filesystem>

#include "accounts/sharing/share_sheet.h"

namespace app::stand_ins {

// A rounded note at the bottom of its parent that fades away by itself.
class ShareNotice final : public QWidget {
 public:
  ShareNotice(const QString& text, QWidget* parent);
  // Places the note over `parent` and starts its countdown (2.5 s).
  void Popup();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

class ClipboardShareSheet final : public accounts::IShareSheet {
 public:
  void ShareVia(accounts::ShareApp app, const std::string& message,
                const std::string& url) override;
};

class LogFolderSharing final : public accounts::ILogSharing {
 public:
  explicit LogFolderSharing(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void ShareLog() override;

 private:
  std::filesystem::path folder_;
};

}  // namespace app::stand_ins
