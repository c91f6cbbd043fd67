/*
 * Turns each disconnect callback into one info line on the "analytics" log channel, carrying the
 * event's name and no other data.
 */
#include "root/log_disconnect_analytics.h"

#include "engine/log.h"

namespace app::root {
namespace {

void WriteEvent(const char* name) {
  engine::Log::Channel("analytics").Info("Analytics event: {}", name);
}

}  // namespace

void LogDisconnectAnalytics::InGameDisconnect() {
  WriteEvent(kInGameDisconnect);
}
void LogDisconnectAnalytics::OutOfGameDisconnect() {
  WriteEvent(kOutOfGameDisconnect);
}

}  // namespace app::root
