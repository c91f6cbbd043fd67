#pragma once
// The reply of operation 41 into the friends model, and the chain every reply runs: read the
// reply into the caches, then merge them into the shown lists. Frame loop only.
//
// A reply is read whole before anything changes. A readable one is appended to the caches (two
// overlapping fetches append both replies) and ends the fetch. An unreadable one ends the fetch
// too, so no feature waits on it, but leaves the caches and the lists as they were: the handling
// base logs it once and the chain does not merge.

#include <memory>

#include "core/commands/command_chain.h"
#include "engine/container.h"
#include "friends/api/friends_data.h"
#include "friends/commands/friends_commands.h"
#include "wire/messaging/handle_response_command.h"

namespace friends {

class HandleImportFriendsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<IFriendsData, core::IResponseCache>;
  HandleImportFriendsCommand(std::shared_ptr<IFriendsData> data,
                             std::shared_ptr<core::IResponseCache> responses);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IFriendsData> data_;
};

class UpdateFriendsChain final : public core::CommandChain, public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<HandleImportFriendsCommand, UpdateFriendsCommand>;
  UpdateFriendsChain(std::shared_ptr<HandleImportFriendsCommand> handle,
                     std::shared_ptr<UpdateFriendsCommand> update);
  core::ResponseKey GetResponseKey() const override { return key_; }

 private:
  core::ResponseKey key_;
};

}  // namespace friends
