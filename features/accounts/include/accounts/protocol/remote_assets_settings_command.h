#pragma once
// The settings reply's remote-asset location (byte key 0, a string): recorded in the
// application state on every settings reply, in any context. Frame loop only.
//
// The location itself is kept here until the asset catalogue can fetch from it.

#include <memory>
#include <string>

#include "core/startup/application_state.h"
#include "engine/container.h"
#include "wire/messaging/handle_response_command.h"

namespace accounts::protocol {

class RemoteAssetsSettingsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, core::ApplicationState>;
  RemoteAssetsSettingsCommand(std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<core::ApplicationState> state)
      : core::HandleResponseCommand(std::move(responses), core::ResponseKey::Settings()),
        state_(std::move(state)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  const std::string& Location() const { return location_; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::string location_;
};

}  // namespace accounts::protocol
