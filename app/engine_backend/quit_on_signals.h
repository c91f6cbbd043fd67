#pragma once
// QuitOnSignals: SIGINT and SIGTERM end the event loop in an orderly way, so the scenes are
// taken down, quit is reported and the preferences are saved as on a normal close.
//
// Main thread; one instance per process. The signal handler only writes a byte to a socket
// pair; the main thread reads it and quits the application.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace app {

class QuitOnSignals final : public QObject {
 public:
  QuitOnSignals();
  ~QuitOnSignals() override;
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

  bool IsInstalled() const { return notifier_ != nullptr; }

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace app
