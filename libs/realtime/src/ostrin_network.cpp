/*
 * Keeps one process-wide client behind a mutex, created by Initialize or, with default settings,
 * by the first call to Client. MessageCenter::Instance goes through Client too, so it can also
 * create it.
 */
#include "ostrin/ostrin_network.h"

#include <mutex>

#include "ostrin/message_center.h"

namespace ostrin {
namespace {

struct DefaultClient {
  std::mutex mutex;
  std::unique_ptr<OstrinClient> client;
};

DefaultClient& Slot() {
  static DefaultClient slot;
  return slot;
}

}  // namespace

bool OstrinNetwork::Initialize(RealtimeConfig config, LogSink log) {
  DefaultClient& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // The first client stays: Initialize must run before anything calls Client, or its settings are
  // refused.
  if (slot.client) return false;
  slot.client = std::make_unique<OstrinClient>(std::move(config), std::move(log));
  return true;
}

OstrinClient& OstrinNetwork::Client() {
  DefaultClient& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.client) slot.client = std::make_unique<OstrinClient>();
  // The lock covers creation only, not use of the returned reference.
  return *slot.client;
}

MessageCenter& MessageCenter::Instance() {
  return OstrinNetwork::Client().Messages();
}

void ServerSettings::UseMyServer(std::string address, int port,
                                 const std::string& /*application*/) {
  server_address = std::move(address);
  server_port = port;
}

std::string ServerSettings::ToString() const {
  return "ServerSettings: " + server_address + ":" + std::to_string(server_port);
}

}  // namespace ostrin
