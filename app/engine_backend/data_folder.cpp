/*
 * Takes the option's folder or else the system's, makes it absolute, creates it and returns it
 * only if it is then a directory.
 */
#include "engine_backend/data_folder.h"

#include <QStandardPaths>
#include <system_error>

namespace app {

std::optional<std::filesystem::path> ResolveDataFolder(const QString& data_dir_option,
                                                       QString* error) {
  QString chosen = data_dir_option;
  if (chosen.isEmpty()) chosen = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (chosen.isEmpty()) {
    if (error != nullptr) *error = "the system names no data folder: give --data-dir";
    return std::nullopt;
  }
  std::filesystem::path folder(chosen.toStdString());
  // These overloads report through ec instead of throwing. A failure in the first step skips the
  // second, so ec still holds the first cause for the message.
  std::error_code ec;
  folder = std::filesystem::absolute(folder, ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    if (error != nullptr) {
      *error = QString("cannot use %1 as the data folder: %2")
                   .arg(chosen, QString::fromStdString(ec ? ec.message() : "not a folder"));
    }
    return std::nullopt;
  }
  return folder;
}

}  // namespace app
