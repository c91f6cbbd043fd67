#pragma once
// What each chest can give, from the settings reply: its rewards, its guaranteed items and the
// chances of its drops, looked up by the chest's preview. The settings reply's handler replaces
// the list on every reply; a faulty reply leaves it as it was. Frame loop.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "collections/protocol/chest_info/chest_info_reply.h"
#include "engine/container.h"
#include "wire/messaging/handle_response_command.h"

namespace collections {

class ChestInfoList {
 public:
  const std::vector<ChestInfoRecord>& Records() const { return records_; }
  void Replace(std::vector<ChestInfoRecord> records) { records_ = std::move(records); }
  // The first record of that preview; null when there is none.
  const ChestInfoRecord* Find(const std::string& preview) const;

 private:
  std::vector<ChestInfoRecord> records_;
};

// Run on every settings reply; a faulty one is logged and changes nothing.
class HandleChestInfoSettingsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ChestInfoList>;
  HandleChestInfoSettingsCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<ChestInfoList> list);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ChestInfoList> list_;
};

// Binds the list, its handler and the handler's runner on the settings reply, in a container
// that lives from before sign-in.
struct ChestInfoSharedInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace collections
