/*
 * Keeps the chest descriptions that arrive with the settings response and finds them by preview
 * name. The handler reads the response and replaces the whole list; the installer binds list and
 * handler once each and connects the handler to network events.
 */
#include "collections/chest_info/chest_info.h"

#include <algorithm>
#include <stdexcept>

#include "collections/protocol/chest_info/chest_info_reply.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/response_key.h"

namespace collections {

// Returns the first match, or null if there is none. The pointer leads into the list itself, so
// use it before the list is next replaced.
const ChestInfoRecord* ChestInfoList::Find(const std::string& preview) const {
  const auto it = std::ranges::find(records_, preview, &ChestInfoRecord::preview);
  return it == records_.end() ? nullptr : &*it;
}

HandleChestInfoSettingsCommand::HandleChestInfoSettingsCommand(
    std::shared_ptr<core::IResponseCache> responses, std::shared_ptr<ChestInfoList> list)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::Settings()),
      list_(std::move(list)) {}

void HandleChestInfoSettingsCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  auto records = ReadChestInfo(payload.get());
  // Thrown before Replace, so an unreadable response leaves the previous list in place.
  if (!records) throw std::invalid_argument("the settings reply holds no list of chest info");
  list_->Replace(std::move(*records));
}

void ChestInfoSharedInstaller::InstallBindings(engine::Container& container) {
  container.Bind<ChestInfoList>().AsSingle();
  container.Bind<HandleChestInfoSettingsCommand>().AsSingle();
  using Runner = core::OnNetworkEventRunnerOf<HandleChestInfoSettingsCommand>;
  container.BindInterfacesTo<Runner>().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(),
                                    c.Resolve<HandleChestInfoSettingsCommand>());
  });
}

}  // namespace collections
