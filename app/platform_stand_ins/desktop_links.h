#pragma once
// The desktop's links: a link given with --link at start, and links handed over by a second
// start of the program ("tessoria --link <url>") through a local socket in the data folder.
// Links are not shortened on the desktop: a short link is the long one. Main thread.

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/links/dynamic_links.h"

class QLocalServer;

namespace app::stand_ins {

class DesktopLinkService final : public accounts::ILinkService {
 public:
  void SetReceivedHandler(std::function<void(std::string)> received) override;
  engine::Task<std::optional<std::string>> Shorten(std::string link, bool) override {
    co_return link;
  }
  // Every link also goes to the payment relay, which looks for its return links among them.
  void SetReturnLinkHandler(std::function<void(std::string)> received);
  // Links that come before a handler is set wait for it.
  void Receive(std::string link);

 private:
  std::function<void(std::string)> received_;
  std::vector<std::string> waiting_;
  std::function<void(std::string)> return_links_;
  std::vector<std::string> waiting_return_;
};

// The local socket of the data folder.
std::filesystem::path LinkSocketPath(const std::filesystem::path& data_folder);

// Hands `link` to a client already running on `data_folder`; false when none listens.
bool HandLinkToRunningClient(const std::filesystem::path& data_folder, const std::string& link);

// Listens on the data folder's socket while it lives; each connection's text is one link.
class LinkHandOverServer final : public QObject {
 public:
  LinkHandOverServer(const std::filesystem::path& data_folder,
                     std::shared_ptr<DesktopLinkService> links);
  ~LinkHandOverServer() override;

 private:
  QLocalServer* server_ = nullptr;
  std::shared_ptr<DesktopLinkService> links_;
};

}  // namespace app::stand_ins
