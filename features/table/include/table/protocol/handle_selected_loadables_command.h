#pragma once
// The player-info reply's chosen skins reach the table's skin providers: key 11 is a table
// whose key 0 names the bone skin and key 1 the desk skin (a missing or non-text entry, or a
// key 11 that is no table, is the default skin). Does nothing until the remote asset location
// has been set, since names resolve under it. Runs in any context. Frame loop only.

#include <memory>

#include "core/startup/application_state.h"
#include "engine/container.h"
#include "table/skins/skin_providers.h"
#include "wire/messaging/handle_response_command.h"

namespace table::protocol {

class HandleSelectedLoadablesCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, core::ApplicationState, BoneSkinProvider,
                                DeskSkinProvider>;
  HandleSelectedLoadablesCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<core::ApplicationState> state,
                                 std::shared_ptr<BoneSkinProvider> bones,
                                 std::shared_ptr<DeskSkinProvider> desk)
      : core::HandleResponseCommand(std::move(responses), core::ResponseKey::Info()),
        state_(std::move(state)),
        bones_(std::move(bones)),
        desk_(std::move(desk)) {}

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<BoneSkinProvider> bones_;
  std::shared_ptr<DeskSkinProvider> desk_;
};

}  // namespace table::protocol
