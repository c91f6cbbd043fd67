#pragma once
// The client's persistent data folder: preferences, logs, caches, analytics.
//
// Main thread, at start-up.

#include <QString>
#include <filesystem>
#include <optional>

namespace app {

// The folder named by the --data-dir option when it is given, else the application's XDG
// data folder ($XDG_DATA_HOME/<application name>, else ~/.local/share/<application name>).
// Created when missing; nothing when it cannot be (error says why).
std::optional<std::filesystem::path> ResolveDataFolder(const QString& data_dir_option,
                                                       QString* error = nullptr);

}  // namespace app
