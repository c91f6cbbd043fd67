/*
 * Passes links from later starts of the program to the running client over a local socket. The
 * sender writes the link and disconnects; LinkHandOverServer gathers the bytes and gives them to
 * DesktopLinkService, which delivers to two independent handlers or queues for them. The hand-over
 * has to be tried before a server is built on the same folder, because building one removes the
 * existing socket file.
 */
#include "platform_stand_ins/desktop_links.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include "engine/log.h"

namespace app::stand_ins {
namespace {

// A link is a short line of text; anything longer is not one.
constexpr qint64 kMaxLinkBytes = 4096;
constexpr int kHandOverTimeoutMs = 1000;

}  // namespace

void DesktopLinkService::SetReceivedHandler(std::function<void(std::string)> received) {
  received_ = std::move(received);
  // Taking the queue out first hands over each waiting link once, in order of arrival.
  for (auto& link : std::exchange(waiting_, {})) received_(std::move(link));
}

void DesktopLinkService::SetReturnLinkHandler(std::function<void(std::string)> received) {
  return_links_ = std::move(received);
  // A null handler leaves the queue untouched, and further links wait again.
  if (!return_links_) return;
  for (auto& link : std::exchange(waiting_return_, {})) return_links_(std::move(link));
}

void DesktopLinkService::Receive(std::string link) {
  // Each side has its own queue, so a link delivered to one handler can still be waiting for the
  // other.
  if (return_links_) {
    return_links_(link);
  } else {
    waiting_return_.push_back(link);
  }
  if (received_) {
    received_(std::move(link));
  } else {
    waiting_.push_back(std::move(link));
  }
}

std::filesystem::path LinkSocketPath(const std::filesystem::path& data_folder) {
  // Socket paths are short (108 bytes): a deep data folder gets a name in the temporary folder
  // made from its path.
  auto path = data_folder / "links.sock";
  // Sender and server both derive the path here, so they agree on it. A path of 99 bytes is used
  // as it is; one of 100 gets the hashed name.
  if (path.string().size() < 100) return path;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(std::filesystem::absolute(data_folder)),
                               QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  return std::filesystem::temp_directory_path() / ("tessoria-links-" + hash.toStdString());
}

bool HandLinkToRunningClient(const std::filesystem::path& data_folder, const std::string& link) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(LinkSocketPath(data_folder).string()));
  if (!socket.waitForConnected(kHandOverTimeoutMs)) return false;
  socket.write(QByteArray::fromStdString(link));
  // True means that bytes were written, not that the other client has handled the link.
  const bool sent = socket.waitForBytesWritten(kHandOverTimeoutMs);
  socket.disconnectFromServer();
  return sent;
}

LinkHandOverServer::LinkHandOverServer(const std::filesystem::path& data_folder,
                                       std::shared_ptr<DesktopLinkService> links)
    : links_(std::move(links)) {
  const QString path = QString::fromStdString(LinkSocketPath(data_folder).string());
  // A socket left by a client that ended without closing it.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  // Limits connections to the same user, and has to be set before listen to take effect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    engine::Log::Channel(engine::log_channels::kApp)
        .Warn("Links from other starts cannot be taken: {}", server_->errorString().toStdString());
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
        // Reads at most one byte past the limit, enough to tell that a link is too long: with 4000
        // bytes held, up to 97 more are taken, and 4097 triggers the abort.
        buffer->append(socket->read(kMaxLinkBytes + 1 - buffer->size()));
        if (buffer->size() > kMaxLinkBytes) socket->abort();
      });
      // Disconnecting marks the end of a link, as the text has no terminator. Bytes not yet read
      // are collected first, and an aborted link fails the size check.
      connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
        buffer->append(socket->readAll().left(kMaxLinkBytes + 1 - buffer->size()));
        if (!buffer->isEmpty() && buffer->size() <= kMaxLinkBytes) {
          links_->Receive(buffer->trimmed().toStdString());
        }
        socket->deleteLater();
      });
    }
  });
}

LinkHandOverServer::~LinkHandOverServer() {
  if (server_ != nullptr) server_->close();
}

}  // namespace app::stand_ins
