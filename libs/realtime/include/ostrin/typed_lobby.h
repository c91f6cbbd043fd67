#pragma once
// A lobby of the master server: its name and type. Only the name travels. A plain value.

#include <string>
#include <utility>

#include "ostrin/codes.h"

namespace ostrin {

struct TypedLobby {
  std::string name;
  LobbyType type = LobbyType::Default;

  TypedLobby() = default;
  TypedLobby(std::string lobby_name, LobbyType lobby_type)
      : name(std::move(lobby_name)), type(lobby_type) {}

  // The unnamed lobby of type Default.
  static const TypedLobby& Default();
  bool IsDefault() const { return type == LobbyType::Default && name.empty(); }
  // "lobby 'tessoria'[SqlLobby]"
  std::string ToString() const;
};

}  // namespace ostrin
