#include "wire/messaging/messaging_installer.h"

#include <memory>

#include "wire/messaging/realtime_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace core {

void InstallMessagingBindings(engine::Container& container) {
  // The cache keeps the real-time client alive, which it subscribes to, for as long as it lives.
  container.BindInterfacesAndSelfTo<ServerResponseCache, IResponseCache, INetworkEventsHub>()
      .FromMethod([](engine::Container& c) {
        auto client = c.Resolve<IRealtimeMessaging>();
        return std::shared_ptr<ServerResponseCache>(
            new ServerResponseCache(*client),
            [client](ServerResponseCache* cache) { delete cache; });
      })
      // Made when the container starts, so a reply that comes before the first feature asks
      // for it (the player info, a daily-chest push) is kept.
      .NonLazy();
  container.BindInterfacesAndSelfTo<Sender, ISender>().FromMethod([](engine::Container& c) {
    return std::make_shared<Sender>(c.Resolve<IRealtimeMessaging>());
  });
}

}  // namespace core
