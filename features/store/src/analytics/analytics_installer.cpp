/*
 * Registers the analytics controller and the screen reporter as non-lazy bindings, and binds
 * core::IAnalyticEvents to a single aggregator that a factory builds from its providers.
 */
#include "store/analytics/analytics_installer.h"

#include <memory>
#include <vector>

#include "store/analytics/analytic_events_aggregator.h"
#include "store/analytics/analytics_controller.h"
#include "store/analytics/screen_reporter.h"
#include "store/analytics/service_analytic_events.h"

namespace store {

void InstallAnalytics(engine::Container& container) {
  container.BindInterfacesTo<AnalyticsController>().NonLazy();
  container.BindInterfacesTo<ScreenReporter>().NonLazy();
  container.Bind<core::IAnalyticEvents>().AsSingle().FromMethod([](engine::Container& c) {
    // A further provider belongs in this list; the aggregator calls them in list order.
    std::vector<std::shared_ptr<core::IAnalyticEvents>> providers{
        std::make_shared<ServiceAnalyticEvents>(c.Resolve<IAnalyticsService>())};
    return std::make_shared<AnalyticEventsAggregator>(std::move(providers));
  });
}

}  // namespace store
