#pragma once
// The shell game's wire records: the reward record of the game-data reply (55) and the star
// progress that the collections reply (49) carries in its key 2. Frame loop.

#include <functional>
#include <memory>
#include <string>

#include "core/records/reward.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace collections::protocol {

// Appended to a pack's name in the game-data reply: the pack the game grants.
inline constexpr const char* kShellGamePackPostfix = "_s";

// {0 type int, 1 name text, 2 value int}; a pack's name gets kShellGamePackPostfix. Throws
// std::runtime_error on anything that is not such a record.
core::Reward ReadShellReward(const ostrin::Value& record);

// Key 2 of the collections reply, the star progress {0 text: the sprite address of the current
// level's gift, 1 int: the player's stars, 2 int: the stars needed to play}, handed to the
// three setters in that order. Throws std::runtime_error when the key is missing or a field is
// faulty; the fields before the fault stay applied.
struct ShellGameProgressSetters {
  std::function<void(std::string)> preview;
  std::function<void(int)> stars;
  std::function<void(int)> required;
};
void ApplyShellGameProgress(const std::shared_ptr<ostrin::OstrinHashtable>& reply,
                            const ShellGameProgressSetters& setters);

}  // namespace collections::protocol
