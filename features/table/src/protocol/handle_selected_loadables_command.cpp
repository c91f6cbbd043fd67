/*
 * Applies the bone and desk looks named in a response, reading both from one nested table.
 */
#include "table/protocol/handle_selected_loadables_command.h"

#include <string>

#include "ostrin/hashtable.h"
#include "wire/messaging/hashtable_keys.h"

namespace table::protocol {
namespace {

// A missing table, key or text gives an empty string, so Handle calls both Select methods whatever
// the payload holds.
std::string TextAt(const ostrin::OstrinHashtable* table, const ostrin::Value& key) {
  const ostrin::Value* value = table ? table->Find(key) : nullptr;
  const auto* text = value ? value->AsString() : nullptr;
  return text ? std::string(text->View()) : std::string();
}

}  // namespace

core::ExecutionResult HandleSelectedLoadablesCommand::Execute() {
  // Without a remote assets location the response is not processed, and the command still counts
  // as successful.
  if (!state_->DidSetRemoteAssetsLocation()) return core::ExecutionResult::Success();
  return core::HandleResponseCommand::Execute();
}

void HandleSelectedLoadablesCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* selected = payload ? payload->Find(core::HashtableKeys::Byte11) : nullptr;
  const ostrin::OstrinHashtable* table = selected ? selected->AsTable() : nullptr;
  bones_->Select(TextAt(table, core::HashtableKeys::Byte0));
  desk_->Select(TextAt(table, core::HashtableKeys::Byte1));
}

}  // namespace table::protocol
