#pragma once
// The preferences of the quick game: the stored game set-up per player count, the player count
// last chosen and the hash of the last applied server settings. Frame loop only.

#include <optional>
#include <string>
#include <string_view>

#include "core/records/game_creation.h"
#include "engine/preferences.h"

namespace matchmaking {

struct PregameStorageKeys {
  static constexpr std::string_view kServerDataHash = "QuickGame_ServerDataHash";
  static constexpr std::string_view kPlayers = "QuickGame_Players";
  // "QuickGame_{0}_Players" with the player count in place of {0}.
  static std::string GameCreationKey(int players);
};

// The stored set-up of that player count; nothing when absent or not a record.
std::optional<core::GameCreation> ReadStoredGameCreation(const engine::Preferences& preferences,
                                                         int players);
// Stores the record as JSON under the key of `players`, and saves.
void StoreGameCreation(engine::Preferences& preferences, int players,
                       const core::IGameCreation& game);

}  // namespace matchmaking
