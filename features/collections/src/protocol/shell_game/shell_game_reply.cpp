#include "collections/protocol/shell_game/shell_game_reply.h"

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
  if (type == core::RewardType::Packs) name += kShellGamePackPostfix;
  return core::Reward(type, std::move(name), value);
}

const ostrin::OstrinHashtable* ShellGameProgressRecord(const ostrin::OstrinHashtable& reply) {
  const ostrin::Value* field = reply.Find(core::HashtableKeys::Key(2));
  if (field == nullptr) return nullptr;
  return &AsRequiredTable(*field, kShellGameProgress);
}

}  // namespace collections::protocol
