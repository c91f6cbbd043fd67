/*
 * Turns SIGINT and SIGTERM into an ordinary event-loop exit through a socket pair: the handler
 * writes one byte, and a notifier on the other end quits from the Qt thread. The descriptors are
 * file-level because a signal handler receives no object.
 */
#include "engine_backend/quit_on_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>

#include "engine/log.h"

namespace app {

namespace {

std::atomic<int> g_write_end{-1};
int g_read_end = -1;

void OnSignal(int) {
  const int fd = g_write_end.load();
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
  int ends[2];
  // A write end already set means another instance is installed; this one then stays without a
  // notifier.
  if (g_write_end.load() >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    engine::Log::Channel(engine::log_channels::kApp)
        .Warn("SIGINT and SIGTERM will end the client without an orderly shutdown");
    return;
  }
  g_read_end = ends[0];
  // Stored before sigaction, so the first signal already finds a descriptor.
  g_write_end.store(ends[1]);
  notifier_ = std::make_unique<QSocketNotifier>(g_read_end, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [] {
    char byte;
    [[maybe_unused]] const auto got = ::read(g_read_end, &byte, 1);
    engine::Log::Channel(engine::log_channels::kApp).Info("Asked to stop by a signal");
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
  // Without a notifier nothing was installed here, and the handlers in place may belong to another
  // instance.
  if (!notifier_) return;
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  notifier_.reset();
  ::close(g_write_end.exchange(-1));
  ::close(g_read_end);
  g_read_end = -1;
}

}  // namespace app
