#pragma once
// The settings reply's remote-asset location (byte key 0, a text or null) becomes the remote
// asset system's "LiveRemote" property, and the application state records that the location
// was set (the table waits for it before it loads skins). Runs on every settings reply, in
// any context. Frame loop only.
//
// A key 0 that holds anything else is a fault of the reply: Handle throws, so the command
// reports a failure and neither the property nor the flag changes. A null location clears
// the remote location (addresses then resolve to shipped files only). Without a remote asset
// system bound (headless hosts) only the flag is set.

#include <memory>

#include "core/startup/application_state.h"
#include "engine/container.h"
#include "kit/assets/remote_asset_system.h"
#include "wire/messaging/handle_response_command.h"

namespace accounts::protocol {

class SetupRemoteAssetsServerCommand final : public core::HandleResponseCommand {
 public:
  static constexpr const char* kLocationProperty = "LiveRemote";

  using Inject = engine::Inject<core::IResponseCache, core::ApplicationState,
                                engine::Optional<kit::IRemoteAssetSystem>>;
  SetupRemoteAssetsServerCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<core::ApplicationState> state,
                                 std::shared_ptr<kit::IRemoteAssetSystem> assets)
      : core::HandleResponseCommand(std::move(responses), core::ResponseKey::Settings()),
        state_(std::move(state)),
        assets_(std::move(assets)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<kit::IRemoteAssetSystem> assets_;
};

}  // namespace accounts::protocol
