/*
 * Forwards events and commands to client_, drops them silently when there is none, and does not
 * report the client's bool result.
 */
#include "wire/messaging/sender.h"

namespace core {

void Sender::RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable event_content) {
  if (client_) client_->RaiseEvent(event_code, std::move(event_content));
}

void Sender::OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) {
  if (client_) client_->OpCustomCommand(command_code, std::move(content));
}

}  // namespace core
