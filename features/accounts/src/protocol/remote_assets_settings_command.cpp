/*
 * Takes the remote-asset location from a settings reply, keeps it and then marks it as set in the
 * state object. A null payload, a missing entry or a non-text value logs a warning and changes
 * neither.
 */
#include "accounts/protocol/remote_assets_settings_command.h"

#include "engine/log.h"
#include "ostrin/hashtable.h"
#include "wire/messaging/hashtable_keys.h"

namespace accounts::protocol {

void RemoteAssetsSettingsCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* value = payload ? payload->Find(core::HashtableKeys::Byte0) : nullptr;
  const std::string* text = value != nullptr ? value->AsString() : nullptr;
  if (text == nullptr) {
    engine::Log::Channel("login").Warn("Settings reply without a remote-asset location");
    return;
  }
  location_ = *text;
  state_->SetDidSetRemoteAssetsLocation(true);
}

}  // namespace accounts::protocol
