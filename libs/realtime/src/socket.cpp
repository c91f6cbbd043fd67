/*
 * Guards the start of a connection and reports its failure. ConnectBase only reads state_ and
 * stores the parsed address, leaving the move to Connecting to its caller; HandleException claims
 * the atomic state, then queues work on the peer.
 */
#include "ostrin/socket.h"

#include <charconv>

namespace ostrin {

bool ISocket::ConnectBase(std::string_view address) {
  const SocketState state = state_.load();
  if (state != SocketState::Disconnected) {
    DebugReturn(DebugLevel::ERROR, "Connect() failed: connection in State: " + ToString(state));
    return false;
  }
  // For "host: 5055 :x" the host is "host", and the port text is cut at the second colon and
  // trimmed to "5055".
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view port_text = address.substr(colon + 1);
  port_text = port_text.substr(0, port_text.find(':'));
  while (!port_text.empty() && port_text.front() == ' ') port_text.remove_prefix(1);
  while (!port_text.empty() && port_text.back() == ' ') port_text.remove_suffix(1);
  // from_chars rejects a leading plus sign.
  if (!port_text.empty() && port_text.front() == '+') port_text.remove_prefix(1);
  int port = 0;
  const auto [end, ec] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  // Requiring end to reach the last character refuses "80x"; overflow shows up in ec.
  if (port_text.empty() || ec != std::errc() || end != port_text.data() + port_text.size() ||
      port < 1 || port > 65535) {
    return false;
  }
  server_address_ = std::string(address.substr(0, colon));
  server_port_ = port;
  return true;
}

void ISocket::HandleException(StatusCode status) {
  // Only a live connection fails: after a disconnect (ours, or a failure already reported by
  // another thread) nothing more is reported.
  SocketState state = state_.load();
  do {
    // A failed exchange reloads state, so this test runs again on the fresh value.
    if (state != SocketState::Connecting && state != SocketState::Connected) return;
  } while (!state_.compare_exchange_weak(state, SocketState::Disconnecting));
  peer_.EnqueueStatusCallback(connection_, status);
  // Captures the peer, not this socket, which may be gone when the action runs.
  ISocketPeer& peer = peer_;
  peer_.EnqueueActionForDispatch(connection_, [&peer] { peer.Disconnect(); });
}

void ISocket::EnqueueDebugReturn(DebugLevel level, std::string message) {
  peer_.EnqueueDebugReturn(level, std::move(message));
}

void ISocket::DebugReturn(DebugLevel level, std::string_view message) {
  if (IListener* listener = peer_.Listener()) listener->DebugReturn(level, message);
}

}  // namespace ostrin
