/*
 * Binds the advert networks, the consent form and the login's view of advertising consent into the
 * project container. One settings object is shared by the networks and the form, so both follow
 * the same choices. The networks are built when the container first needs them, each wrapped so
 * that its reports go through the frame loop. A network that reports rewards also gets a callback
 * that posts the reward to the web service.
 */
#include "root/advert_services.h"

#include <nlohmann/json.hpp>

#include "accounts/services/advertising_consent.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "store/adverts/adverts_installer.h"
#include "store/adverts/network_wrappers.h"
#include "store/adverts/ump_manager.h"

namespace app::root {
namespace {

// The login's consent flow is the advert layer's: it never waits for the networks.
class AdvertLayerConsent final : public accounts::IAdvertisingConsent {
 public:
  using Inject = engine::Inject<store::UmpManager>;
  explicit AdvertLayerConsent(std::shared_ptr<store::UmpManager> ump) : ump_(std::move(ump)) {}
  void UpdateConsent() override { ump_->UpdateConsent(); }
  engine::Disposable OnConsentUpdated(std::function<void()> handler) override {
    return ump_->OnConsentUpdated(std::move(handler));
  }

 private:
  std::shared_ptr<store::UmpManager> ump_;
};

// What the real network's servers do on a reward: tell the game's server, with the user id the
// client set on the advert.
std::function<void(const std::string&)> RewardCall(engine::Container& from, std::string network,
                                                   const std::string& web_service) {
  auto http = from.Resolve<engine::HttpClient>();
  // The returned callback may live as long as the network that holds it, so it keeps the HTTP
  // client weakly. Once the client is gone a reward is dropped without a message.
  std::weak_ptr<engine::HttpClient> weak = http;
  // The path begins with a slash and is appended as it stands, so web_service must not end in one;
  // WithWebService strips such endings.
  const std::string url = web_service + kAdNetworkRewardPath;
  return [weak, url, network](const std::string& user_id) {
    auto client = weak.lock();
    if (!client) return;
    const std::string body = nlohmann::json{{"network", network}, {"user_id", user_id}}.dump();
    client->Send(engine::HttpRequest::Post(url, body), [](engine::HttpResponse response) {
      // A failed call is only logged and not repeated here. Any status but 200 counts as a
      // failure, even another success code such as 204.
      if (!response.Ok() || response.status != 200) {
        engine::Log::Channel(engine::log_channels::kApp)
            .Warn("Stand-in advert network: the reward call failed ({})", response.status);
      }
    });
  };
}

}  // namespace

engine::Installer AdvertServicesInstaller(
    std::shared_ptr<stand_ins::DesktopAdvertSettings> settings, std::string web_service) {
  // The null case is settled here, before the lambdas copy the pointer, so the code below can rely
  // on having settings.
  if (!settings) {
    settings = std::make_shared<stand_ins::DesktopAdvertSettings>();
    settings->consent = "decline";
  }
  return [settings, web_service](engine::Container& c) {
    c.BindInstance(settings);
    c.Bind<store::AdNetworks>().AsSingle().FromMethod(
        [settings, web_service](engine::Container& from) {
          auto loop = from.Resolve<engine::FrameLoop>();
          auto networks = std::make_shared<store::AdNetworks>();
          // Captures by reference, which holds because make is used only while this factory runs.
          // A network without reward reports gets an empty callback instead of one that posts.
          const auto make = [&](const char* name, bool reports_rewards) {
            auto sdk = std::make_shared<stand_ins::DesktopAdNetwork>(
                name, settings, reports_rewards ? RewardCall(from, name, web_service) : nullptr);
            return std::make_shared<store::MarshalledAdNetwork>(std::move(sdk), loop);
          };
          // The second network leaves its rewards to the client's own receipts.
          networks->applovin = make("applovin", true);
          networks->yandex = make("yandex", false);
          networks->admob = make("admob", true);
          return networks;
        });
    c.Bind<store::IConsentForm>().AsSingle().FromMethod([settings](engine::Container& from) {
      return std::make_shared<stand_ins::DesktopConsentForm>(from.Resolve<engine::Preferences>(),
                                                             settings);
    });
    store::InstallAdverts(c);
    // AdvertLayerConsent gets its UmpManager from the container and forwards to it, so the login
    // and the advert layer share one consent state.
    c.Bind<accounts::IAdvertisingConsent, AdvertLayerConsent>().AsSingle();
  };
}

}  // namespace app::root
