#pragma once
// Fakes of the advert layer's outside parties: an advert network SDK whose fill, readiness and
// reports a test sets, the device, the connection state, the consent form and the web service.
// Each records what it was asked. Frame loop only.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/client_info.h"
#include "core/web_service/web_service_client.h"
#include "engine/reactive/reactive_property.h"
#include "store/adverts/ad_network.h"
#include "store/adverts/ump_manager.h"
#include "wire/connection/network_state_adapter.h"

namespace store::testing {

class FakeAdNetwork final : public IAdNetwork {
 public:
  // "init", "user:<id>", "load:<unit>", "show:<unit>", "destroy:<unit>", in order.
  std::vector<std::string> calls;
  // Keyed by unit alone, so two formats that share a unit id share its readiness. Show leaves the
  // flag as it is; a test that wants the advert used up clears it here.
  std::map<std::string, bool> ready;  // by unit

  void Initialize(const std::string&) override { calls.push_back("init"); }
  void SetUserId(const std::string& id) override { calls.push_back("user:" + id); }
  void Load(AdFormat, const std::string& unit) override { calls.push_back("load:" + unit); }
  // operator[] enters an unknown unit as false, so a unit reads as not ready until a Loaded report
  // or the test itself says otherwise.
  bool IsReady(AdFormat, const std::string& unit) override { return ready[unit]; }
  void Show(AdFormat, const std::string& unit) override { calls.push_back("show:" + unit); }
  void Destroy(AdFormat, const std::string& unit) override {
    calls.push_back("destroy:" + unit);
    ready[unit] = false;
  }
  engine::Disposable Subscribe(std::function<void(const AdNetworkEvent&)> handler) override {
    handlers_.push_back(std::move(handler));
    const std::size_t index = handlers_.size() - 1;
    // Cancelling empties the slot instead of erasing it, because the other subscriptions hold
    // their own index: erasing slot 0 would make index 1 point at the wrong handler. The lambda
    // keeps a raw this, so the fake has to outlive a subscription that is still to be cancelled.
    return engine::Disposable([this, index] { handlers_[index] = nullptr; });
  }

  void Report(AdNetworkEventKind kind, AdFormat format = AdFormat::Rewarded,
              const std::string& unit = {}) {
    // Readiness changes before the handlers run, so a handler that asks IsReady on Loaded already
    // gets true. Other kinds leave the flag alone.
    if (kind == AdNetworkEventKind::Loaded) ready[unit] = true;
    const AdNetworkEvent event{kind, format, unit, {}};
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      if (handlers_[i]) handlers_[i](event);
    }
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

 private:
  std::vector<std::function<void(const AdNetworkEvent&)>> handlers_;
};

class FakeClientInfo final : public core::IClientInfo {
 public:
  std::string user_id = "dev:1:2";
  std::string GetUserId() override { return user_id; }
  std::string GetPlatformString() const override { return ""; }
  std::string GetCurrencyCode() const override { return "usd"; }
  std::string GetCurrencyFormat() const override { return "${0}"; }
  std::string GetCultureInfo() const override { return "en-US"; }
  std::string GetUserEmail() override { return ""; }
  void SetUserEmail(std::string_view) override {}
};

class FakeNetworkState final : public core::connection::INetworkStateAdapter {
 public:
  engine::Observable<core::connection::ConnectionInternalState> StateObservable() const override {
    return state.Value();
  }
  core::connection::ConnectionInternalState State() const override { return state.Get(); }
  engine::ReactiveProperty<core::connection::ConnectionInternalState> state{
      core::connection::ConnectionInternalState::InLobby};
};

// Answers the update and the form at once, as set.
class FakeConsentForm final : public IConsentForm {
 public:
  std::optional<ConsentError> update_error;
  std::optional<ConsentError> form_error;
  bool can_request_ads = true;
  // Counts requests for the form, those answered with form_error included.
  int forms = 0;

  void RequestInfoUpdate(bool, Done done) override { done(update_error); }
  void LoadAndShowConsentFormIfRequired(Done done) override {
    ++forms;
    done(form_error);
  }
  bool CanRequestAds() override { return can_request_ads; }
};

// Records every post; answers each with `reply` (a failure reply when none is set).
class FakeWebService final : public core::IWebServiceClient {
 public:
  struct Posted {
    std::string path;
    std::string body;
    std::chrono::milliseconds timeout;
  };
  std::vector<Posted> posts;
  std::function<core::WebServiceReply(const std::string& body)> reply;

  engine::Task<core::WebServiceReply> Post(std::string path, std::string body,
                                           core::WebServiceCall call,
                                           engine::CancellationToken) override {
    // Recorded before reply runs, so a reply function that looks at posts finds its own request
    // last.
    posts.push_back({path, body, call.timeout});
    core::WebServiceReply answer;
    if (reply) {
      answer = reply(body);
    } else {
      answer.error = core::WebServiceError::Unreachable;
    }
    return engine::Task<core::WebServiceReply>::FromResult(answer);
  }
  engine::Task<core::WebServiceReply> Get(std::string, core::WebServiceCall,
                                          engine::CancellationToken) override {
    // Not recorded in posts; the answer is a default-built reply.
    return engine::Task<core::WebServiceReply>::FromResult({});
  }
  std::string UrlOf(std::string_view path) const override { return std::string(path); }
};

}  // namespace store::testing
