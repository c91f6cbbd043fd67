/*
 * Passes the remote-asset location of a settings reply on as a runtime property and then marks it
 * as set in the state object.
 */
#include "accounts/protocol/setup_remote_assets_server_command.h"

#include <stdexcept>
#include <string>

#include "ostrin/hashtable.h"
#include "wire/messaging/hashtable_keys.h"

namespace accounts::protocol {

void SetupRemoteAssetsServerCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* value = payload ? payload->Find(core::HashtableKeys::Byte0) : nullptr;
  // Stays empty when the payload, the entry or its value is null; the flag is still set then. Any
  // other non-text value throws before the property or the flag is touched.
  std::string location;
  if (value != nullptr && !value->IsNull()) {
    const auto* text = value->AsString();  // the wire's text type
    if (text == nullptr) {
      throw std::invalid_argument("the remote-asset location of the settings reply is no text");
    }
    location = *text;
  }
  if (assets_) assets_->SetRuntimeProperty(kLocationProperty, location);
  state_->SetDidSetRemoteAssetsLocation(true);
}

}  // namespace accounts::protocol
