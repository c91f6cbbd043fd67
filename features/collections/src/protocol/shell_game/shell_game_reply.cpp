/*
 * Reads shell game data from wire tables into rewards and progress values. Progress goes out
 * through setters instead of a returned object, which lets the mini game and the offer store the
 * same three fields in their own models.
 */
#include "collections/protocol/shell_game/shell_game_reply.h"

#include <stdexcept>

#include "wire/messaging/hashtable_keys.h"
#include "wire/values/required_fields.h"

namespace collections::protocol {

using core::utils::AsRequiredTable;
using core::utils::RequiredInt;
using core::utils::RequiredText;

core::Reward ReadShellReward(const ostrin::Value& record) {
  constexpr const char* kWhere = "shell reward";
  const auto& table = AsRequiredTable(record, kWhere);
  const auto type = static_cast<core::RewardType>(RequiredInt(table, 0, kWhere));
  std::string name = RequiredText(table, 1, kWhere);
  const int value = RequiredInt(table, 2, kWhere);
  // Pack rewards carry a longer name than the one on the wire; other types keep theirs unchanged.
  if (type == core::RewardType::Packs) name += kShellGamePackPostfix;
  return core::Reward(type, std::move(name), value);
}

void ApplyShellGameProgress(const std::shared_ptr<ostrin::OstrinHashtable>& reply,
                            const ShellGameProgressSetters& setters) {
  constexpr const char* kWhere = "shell game progress";
  // A null reply takes the same path as a reply without key 2, and both end in the exception
  // below.
  const ostrin::Value* field = reply ? reply->Find(core::HashtableKeys::Key(2)) : nullptr;
  if (field == nullptr) throw std::runtime_error("collections reply: key 2 is missing");
  const auto& record = AsRequiredTable(*field, kWhere);
  // Every setter is called straight after its field is read, in the order preview, stars,
  // required.
  setters.preview(RequiredText(record, 0, kWhere));
  setters.stars(RequiredInt(record, 1, kWhere));
  setters.required(RequiredInt(record, 2, kWhere));
}

}  // namespace collections::protocol
