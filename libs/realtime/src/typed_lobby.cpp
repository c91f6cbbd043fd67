/*
 * Provides one shared default lobby, built on first use, and a lobby's printable form.
 */
#include "ostrin/typed_lobby.h"

namespace ostrin {

const TypedLobby& TypedLobby::Default() {
  static const TypedLobby lobby;
  return lobby;
}

std::string TypedLobby::ToString() const {
  return "lobby '" + name + "'[" + std::string(ostrin::ToString(type)) + "]";
}

}  // namespace ostrin
