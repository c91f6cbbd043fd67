/*
 * Saves and restores the last game creation as JSON text in the preferences, with a separate entry
 * for each player count, such as QuickGame_2_Players.
 */
#include "matchmaking/models/pregame_storage.h"

#include <nlohmann/json.hpp>

#include "core/records/json_fields.h"

namespace matchmaking {

std::string PregameStorageKeys::GameCreationKey(int players) {
  return "QuickGame_" + std::to_string(players) + "_Players";
}

std::optional<core::GameCreation> ReadStoredGameCreation(const engine::Preferences& preferences,
                                                         int players) {
  const std::string text = preferences.GetString(PregameStorageKeys::GameCreationKey(players));
  // Empty text means nothing is stored, so it is answered here and not handed to the JSON reader.
  if (text.empty()) return std::nullopt;
  return core::json_fields::TryReadJson<core::GameCreation>(text);
}

void StoreGameCreation(engine::Preferences& preferences, int players,
                       const core::IGameCreation& game) {
  nlohmann::json j;
  core::to_json(j, game);
  preferences.SetString(PregameStorageKeys::GameCreationKey(players), j.dump());
  // Setting the string and saving the preferences are separate steps, and both are done on each
  // store.
  preferences.Save();
}

}  // namespace matchmaking
